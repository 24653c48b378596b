#pragma once

// A thread of its own that runs calls for the thread that made it, one at a
// time, while that thread goes on with its own work: a window whose event
// loop keeps turning (repaints, a "Stop" button) while the server adds up the
// register. Calls made while one runs (from the work done meanwhile) wait
// their turn behind it.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace glebar {

class TFirSeparat
{
public:
    TFirSeparat();
    // Waits for the call that runs, if any, and ends the thread.
    ~TFirSeparat();
    TFirSeparat(const TFirSeparat &) = delete;
    TFirSeparat &operator=(const TFirSeparat &) = delete;

    // How often the work of the calling thread is done while a call runs.
    static constexpr int PasMs = 20;

    // Runs call on the thread and returns when it ended, raising what it
    // raised. While it runs, meanwhile is called on the calling thread every
    // PasMs milliseconds; a call that ends sooner costs no meanwhile at all.
    void Ruleaza(const std::function<void()> &call, const std::function<void()> &meanwhile);

private:
    struct TApel
    {
        const std::function<void()> *call = nullptr;
        std::exception_ptr error;
        bool done = false;
    };
    void bucla();

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<TApel *> apeluri_;
    bool gata_ = false;
    std::thread fir_; // last: started once the rest is set up
};

} // namespace glebar
