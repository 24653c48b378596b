#include "platform/ui/TerminationSignals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace glebar {

namespace {
int pipeSemnale[2] = {-1, -1};

extern "C" void LaSemnal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(pipeSemnale[1], &c, 1);
}
} // namespace

void InstaleazaSemnaleDeOprire()
{
    if (pipeSemnale[0] >= 0 || ::pipe(pipeSemnale) != 0)
        return;
    ::fcntl(pipeSemnale[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(pipeSemnale[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(pipeSemnale[1], F_SETFL, O_NONBLOCK);
    auto *notificator = new QSocketNotifier(pipeSemnale[0], QSocketNotifier::Read, qApp);
    QObject::connect(notificator, &QSocketNotifier::activated, qApp, [] {
        char buffer[16];
        [[maybe_unused]] const ssize_t n = ::read(pipeSemnale[0], buffer, sizeof buffer);
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    struct sigaction sa = {};
    sa.sa_handler = LaSemnal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace glebar
