#pragma once

// The wait forms of the reports: TVaRogAsteptati, the form of a run over many
// households (progress, status line, "Stop"), and TPasiRaport, the same form
// over the steps of a report that adds up the whole register or prepares its
// pages, with "Stop" heard between steps and pages and by the server.

#include "platform/core/Exceptions.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace glebar {

class TServerSeparat;
namespace reporting {
class Report;
}

// The wait form of the per-household runs.
class TVaRogAsteptati : public QDialog
{
    Q_OBJECT
public:
    explicit TVaRogAsteptati(QWidget *parent = nullptr);

    QLabel *LbMesaj = nullptr; // what is being made
    QProgressBar *PB = nullptr;
    QLabel *LbStatus = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "Stop"

    bool Ocupat = false;
    bool OprireCeruta = false;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// While it lives, the register's statements run, up to their first row, on a
// thread of their own (TServerSeparat) while this thread turns its event loop
// through intoarce (by default: every event, the clerk's too); once "Stop" was
// pressed on the form the server stops the statement that runs, which raises
// ERaportOprit. Without a form the windows only repaint (the
// clerk's keys and clicks wait) and nothing stops the statement: for a window
// that reads the register as it opens. For a few long statements: a
// statement this way costs a switch of threads.
class TAsteptareServer
{
public:
    explicit TAsteptareServer(TVaRogAsteptati *forma = nullptr, std::function<void()> intoarce = {});
    ~TAsteptareServer();
    TAsteptareServer(const TAsteptareServer &) = delete;
    TAsteptareServer &operator=(const TAsteptareServer &) = delete;

    // Runs a computation that reads and writes only its own data (a sort) on
    // the same thread, the event loop turning meanwhile.
    void Separat(const std::function<void()> &calcul);

private:
    std::unique_ptr<TServerSeparat> server_;
};

// A report's steps under the wait form, the wait cursor on while it lasts.
// While it lives, the register's statements run on a thread of their own and
// the windows repaint meanwhile; "Stop" stops the statement that runs, which
// then raises ERaportOprit. The form is modal to the whole program: nothing
// else uses the register's connection meanwhile. One at a time: a report made
// under another's steps uses those (Curent).
class TPasiRaport
{
public:
    enum class TAratare {
        Imediat,        // shown at once: work known to be long
        DupaJumatateSec // shown once the work lasted half a second: a report that may be quick
    };
    TPasiRaport(const QString &ceSeFace, int pasi, TAratare aratare = TAratare::Imediat);
    ~TPasiRaport();
    TPasiRaport(const TPasiRaport &) = delete;
    TPasiRaport &operator=(const TPasiRaport &) = delete;

    // One more step done, the next one named in the status line; lets the
    // windows repaint. False once "Stop" was pressed.
    bool Pas(const QString &urmatorul);
    // A page prepared: counted in the status line, the windows repainted now
    // and then. False once "Stop" was pressed.
    bool Pagina(int pagini);
    // Within a long loop of this thread (rows read, a list built): the
    // windows repainted now and then. False once "Stop" was pressed.
    bool Intoarce();
    // A computation on its own data (a sort) on another thread, the windows
    // repainting meanwhile.
    void Separat(const std::function<void()> &calcul) { server_->Separat(calcul); }
    TVaRogAsteptati &Forma() { return *forma_; }

    // The steps of the report being made, nullptr when none is.
    static TPasiRaport *Curent();

private:
    // Turns the event loop and shows the form when it is due.
    void intoarceEvenimente();

    std::unique_ptr<TVaRogAsteptati> forma_;
    std::unique_ptr<TAsteptareServer> server_;
    TPasiRaport *anterior_ = nullptr;
    qint64 inceput_ = 0;          // ms, when the work started
    qint64 ultimaIntoarcere_ = 0; // ms, when the event loop last turned
    int facuti_ = 0;
};

// Raised when the clerk stopped the report being made ("Stop").
class ERaportOprit : public Exception
{
public:
    ERaportOprit();
};

// Within a long loop of a report being made (rows read into a list): the
// windows repainted now and then under its steps; raises ERaportOprit once
// "Stop" was pressed. Nothing without steps.
void ContinuaSubPasi();
// A computation on its own data (a sort) on the steps' thread while the
// windows repaint; in place without steps.
void CalculeazaSubPasi(const std::function<void()> &calcul);

// Prepares a report's pages (pregateste runs Prepare on raport) under the
// steps of the report being made, or under steps of its own, shown once the
// work lasted half a second, when none is: the statements run while the
// windows repaint, each page counted. False when the clerk stopped it.
bool PregatesteSubPasi(reporting::Report &raport, const std::function<void()> &pregateste);

} // namespace glebar
