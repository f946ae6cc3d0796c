#include "DatabaseConnection.h"

#include "CharacterType.h"
#include "ConnectionError.h"
#include "OpenConnection.h"

namespace {

// The Firebird client converts file names through the C library's character type. It is set
// here, on the caller's thread before an attempt's thread starts, and only once: setlocale()
// is not safe while other threads use the locale.
void prepareClient(const ConnectionParameters &parameters)
{
    if (parameters.client == DatabaseClient::Firebird)
        useUtf8CharacterType();
}

} // namespace

DatabaseConnection::DatabaseConnection() = default;

DatabaseConnection::~DatabaseConnection() = default;

void DatabaseConnection::Connect(const ConnectionParameters &parameters)
{
    if (m_open)
        return;
    prepareClient(parameters);
    m_open = openConnection(parameters);
}

void DatabaseConnection::Connect(const ConnectionParameters &parameters,
                                 AttemptClock::time_point deadline, const AttemptWait &wait)
{
    if (m_open)
        return;
    prepareClient(parameters);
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
