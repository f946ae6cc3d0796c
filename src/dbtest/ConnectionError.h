#pragma once

#include <QString>
#include <stdexcept>

// Why a connection could not be opened, as far as the client library tells.
enum class FailureCause {
    IncompleteSettings,
    PortNotANumber,
    ClientLibraryMissing,
    ServerUnreachable,
    LoginRefused,
    DatabaseNotFound,
    TimedOut,
    Other,
};

// A short English name of the cause ("server unreachable", "login refused", ...).
QString failureCauseName(FailureCause cause);

// A failure of the connection component: library not loadable, server unreachable,
// login refused, database not found, no answer in time, or an error while closing.
class EConnectionError : public std::runtime_error
{
public:
    EConnectionError(FailureCause cause, const QString &detail)
        : std::runtime_error(detail.toStdString()), m_cause(cause)
    {
    }

    FailureCause cause() const { return m_cause; }
    // The client library's own account of the failure, or ours when it gave none.
    QString detail() const { return QString::fromStdString(what()); }

private:
    FailureCause m_cause;
};
