#pragma once

// Long work on the register that keeps its window answering: while a
// TServerSeparat lives, the connection's statements (up to their first row)
// and its commits run on a thread of their own (Database::SetServerWaiter)
// while the calling thread turns its event loop; once the clerk asked to
// stop, the server is asked to stop the statement (or commit) that runs.

#include <functional>
#include <memory>

namespace glebar {

class Database;
class TFirSeparat;

class TServerSeparat
{
public:
    // intoarce: the calling thread's work while a statement runs (its event
    // loop), called every few milliseconds. oprireCeruta: asked each time;
    // once true, the server stops the statement that runs, which raises an
    // EDatabaseError of kind Cancelled (the transaction goes on), or what
    // laOprire raises instead. The waiter set before is set again when this
    // one ends; one that no TServerSeparat set (a test's) still runs each
    // statement, on this one's thread.
    TServerSeparat(Database &db, std::function<void()> intoarce, std::function<bool()> oprireCeruta = {},
                   std::function<void()> laOprire = {});
    ~TServerSeparat();
    TServerSeparat(const TServerSeparat &) = delete;
    TServerSeparat &operator=(const TServerSeparat &) = delete;

    // Runs a computation that reads and writes only its own data (a sort) on
    // the same thread, the event loop turning meanwhile.
    void Separat(const std::function<void()> &calcul);

private:
    Database &db_;
    std::function<void()> intoarce_;
    std::function<bool()> oprireCeruta_;
    std::function<void()> laOprire_;
    std::function<void(const std::function<void()> &)> anterior_; // set again at the end
    std::function<void(const std::function<void()> &)> strain_;   // runs each statement
    TServerSeparat *exterior_;                                    // the one made before, still living
    std::unique_ptr<TFirSeparat> fir_;
};

} // namespace glebar
