/*
 * Turns SIGTERM and SIGINT into an orderly exit through a pipe. The handler only stores the
 * signal, arms an alarm and writes one byte. A QSocketNotifier on the read end then runs the
 * shutdown callback inside the event loop and exits with 128 plus the signal number. If the loop
 * does not get there within SecundeLaOprire seconds, SIGALRM exits directly with the same code.
 */
#include "platform/ui/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace glebar {

namespace {
int pipeSemnale[2] = {-1, -1};
volatile sig_atomic_t semnalPrimit = 0;

int CodIesire()
{
    // 128 plus the signal, so SIGINT (2) gives 130; with no signal recorded, SIGTERM's number is
    // used.
    return 128 + (semnalPrimit ? int(semnalPrimit) : SIGTERM);
}

extern "C" void LaSemnal(int semnal)
{
    semnalPrimit = semnal;
    // the event loop ends the program; should it never come round, the alarm does
    ::alarm(SecundeLaOprire);
    const char c = 1;
    // The write end is non-blocking, so the handler cannot block on a full pipe; any byte already
    // waiting is enough to wake the loop.
    [[maybe_unused]] const ssize_t n = ::write(pipeSemnale[1], &c, 1);
}

extern "C" void LaExpirare(int)
{
    ::_exit(CodIesire());
}

void Capteaza(int semnal, void (*handler)(int))
{
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // With SA_RESTART, system calls interrupted by the signal are resumed.
    sa.sa_flags = SA_RESTART;
    ::sigaction(semnal, &sa, nullptr);
}
} // namespace

void InstaleazaSemnaleDeOprire(std::function<void()> laOprire)
{
    // A second install does nothing; if the pipe cannot be made, the signals keep their default
    // action.
    if (pipeSemnale[0] >= 0 || ::pipe(pipeSemnale) != 0)
        return;
    ::fcntl(pipeSemnale[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(pipeSemnale[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(pipeSemnale[1], F_SETFL, O_NONBLOCK);
    auto *notificator = new QSocketNotifier(pipeSemnale[0], QSocketNotifier::Read, qApp);
    QObject::connect(notificator, &QSocketNotifier::activated, qApp, [laOprire = std::move(laOprire)] {
        char buffer[16];
        // Drains the bytes of repeated signals.
        [[maybe_unused]] const ssize_t n = ::read(pipeSemnale[0], buffer, sizeof buffer);
        try {
            if (laOprire)
                laOprire();
        } catch (...) {
            // leaving all the same
        }
        ::_exit(CodIesire());
    });
    ReiaSemnaleleDeOprire();
}

void ReiaSemnaleleDeOprire()
{
    // Does nothing before InstaleazaSemnaleDeOprire has made the pipe.
    if (pipeSemnale[0] < 0)
        return;
    Capteaza(SIGTERM, LaSemnal);
    Capteaza(SIGINT, LaSemnal);
    Capteaza(SIGALRM, LaExpirare);
}

} // namespace glebar
