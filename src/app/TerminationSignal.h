#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM into a Qt signal on the user-interface thread: the handler only writes a
// byte into a socket pair, which a notifier reads in the event loop.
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

    QSocketNotifier *m_notifier = nullptr;
};
