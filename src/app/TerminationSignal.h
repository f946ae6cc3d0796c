#pragma once

#include <QObject>

class QSocketNotifier;

// Keeps SIGTERM and SIGINT from every thread's signal handlers: call it first in main(),
// before any thread exists, so that every thread inherits the blocked mask. The Firebird
// client installs handlers of its own for both signals that run fb_shutdown on a thread of
// its own, racing the program's exit (a crash inside the client's engine plugin); with the
// signals blocked everywhere no handler runs, and TerminationSignal receives them instead.
void blockTerminationSignals();

// For the command line, which has no event loop to read them: after blockTerminationSignals(),
// a thread waits for SIGTERM or SIGINT and ends the process by the signal's default action,
// so a client library's own handler cannot hold a command past it.
void endOnTerminationSignal();

// Turns SIGTERM and SIGINT into a Qt signal on the user-interface thread: they are read
// from a signalfd in the event loop. Needs blockTerminationSignals() first.
class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

signals:
    void received();

private:
    void readSignal();

    int m_signalFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
