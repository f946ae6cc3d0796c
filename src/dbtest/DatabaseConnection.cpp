#include "DatabaseConnection.h"

#include "ConnectionError.h"
#include "OpenConnection.h"

DatabaseConnection::DatabaseConnection() = default;

DatabaseConnection::~DatabaseConnection() = default;

void DatabaseConnection::Connect(const ConnectionParameters &parameters)
{
    if (m_open)
        return;
    m_open = openConnection(parameters);
}

void DatabaseConnection::Connect(const ConnectionParameters &parameters,
                                 AttemptClock::time_point deadline, const AttemptWait &wait)
{
    if (m_open)
        return;
    ConnectionAttempt attempt(parameters);
    if (wait)
        wait(attempt, deadline);
    else
        attempt.waitUntil(deadline);
    if (!attempt.finished())
        throw EConnectionError(FailureCause::TimedOut,
                               QStringLiteral("No connection before the deadline"));
    m_open = attempt.take();
}

void DatabaseConnection::Disconnect()
{
    std::unique_ptr<OpenConnection> closing = std::move(m_open);
    if (closing)
        closing->close();
}

QString DatabaseConnection::connectedLibrary() const
{
    return m_open ? m_open->libraryName() : QString();
}
