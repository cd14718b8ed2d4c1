#include "platform/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform
{

namespace
{
int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte down the socket pair wakes the event loop.
void onSignal(int)
{
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &b, 1);
}
} // namespace

void handleTerminationSignals(std::function<void()> callback)
{
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
    auto* notifier =
        new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, callback] {
        char b;
        [[maybe_unused]] const ssize_t n = ::read(g_pipe[1], &b, 1);
        notifier->setEnabled(false); // one orderly shutdown is enough
        callback();
    });
    struct sigaction sa {
    };
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigset_t ours;
    sigemptyset(&ours);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(sig, &sa, nullptr);
        sigaddset(&ours, sig);
    }
    // A launcher may have started the program with these signals blocked (the mask survives
    // exec): unblocked, one already pending arrives now, and no later one goes unheard.
    ::pthread_sigmask(SIG_UNBLOCK, &ours, nullptr);
}

} // namespace platform
