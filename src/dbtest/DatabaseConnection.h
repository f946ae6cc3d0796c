#pragma once

#include "ConnectionAttempt.h"
#include "ConnectionParameters.h"

#include <QString>
#include <functional>
#include <memory>

class OpenConnection;

// How a caller spends the time while an attempt runs: it returns once the attempt has
// finished, the deadline has passed, or it has stopped waiting for another reason.
using AttemptWait = std::function<void(ConnectionAttempt &attempt, AttemptClock::time_point deadline)>;

// The window's database connection component: at most one open connection.
class DatabaseConnection
{
public:
    DatabaseConnection();
    // Closes an open connection, ignoring errors: there is no one left to tell.
    ~DatabaseConnection();

    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Opens a connection with `parameters`, waiting as long as the client does; does
    // nothing when one is open. Throws EConnectionError on any failure, staying disconnected.
    void Connect(const ConnectionParameters &parameters);
    // The same, given up at `deadline` with a TimedOut failure. The attempt runs on a
    // thread of its own while `wait` passes the time (by default blocking this thread).
    void Connect(const ConnectionParameters &parameters, AttemptClock::time_point deadline,
                 const AttemptWait &wait = {});
    // Closes the open connection, if any. An error while closing is thrown after the
    // component has become disconnected.
    void Disconnect();

    bool Connected() const { return m_open != nullptr; }
    // The name under which the open connection's client library was loaded; empty when disconnected.
    QString connectedLibrary() const;

private:
    std::unique_ptr<OpenConnection> m_open;
};
