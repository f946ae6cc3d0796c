/*
 * SIGTERM and SIGINT stay blocked in every thread and are taken synchronously rather than by
 * handlers. The command line waits for them with sigwait on a detached thread and re-raises them
 * with their default action. The window reads them from a signalfd that a QSocketNotifier watches,
 * and emits received() on the event loop's thread. Both paths need blockTerminationSignals() to
 * have run before any other thread exists.
 */
#include "TerminationSignal.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <thread>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t terminationSignals()
{
    sigset_t terminating;
    sigemptyset(&terminating);
    sigaddset(&terminating, SIGTERM);
    sigaddset(&terminating, SIGINT);
    return terminating;
}

} // namespace

void blockTerminationSignals()
{
    const sigset_t terminating = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &terminating, nullptr);
}

void endOnTerminationSignal()
{
    std::thread([] {
        const sigset_t terminating = terminationSignals();
        int received = 0;
        if (sigwait(&terminating, &received) != 0)
            return;
        // The client's handler goes, then the signal comes back to this thread unblocked.
        std::signal(received, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &terminating, nullptr);
        raise(received);
    }).detach();
}

TerminationSignal::TerminationSignal(QObject *parent) : QObject(parent)
{
    const sigset_t terminating = terminationSignals();
    m_signalFd = ::signalfd(-1, &terminating, SFD_NONBLOCK | SFD_CLOEXEC);
    // When signalfd fails, no notifier is made and received() is never emitted.
    if (m_signalFd < 0)
        return;
    m_notifier = new QSocketNotifier(m_signalFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::readSignal);
}

TerminationSignal::~TerminationSignal()
{
    if (m_signalFd >= 0)
        ::close(m_signalFd);
}

void TerminationSignal::readSignal()
{
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so the loop drains every queued signal, emits once per
    // signal and stops when a read comes up short.
    while (::read(m_signalFd, &info, sizeof info) == ssize_t(sizeof info))
        emit received();
}
