#pragma once

#include "ConnectionError.h"
#include "ConnectionParameters.h"
#include "DatabaseConnection.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// The window's fields that the connection check reads, as texts.
struct ConnectionFields
{
    QString server;
    QString database;
    QString user;
    QString password;
    QString port;
};

enum class CheckOutcome {
    Connected,
    // A MySQL field was empty: nothing was tried.
    SettingsIncomplete,
    Failed,
};

// How a connection check went.
struct ConnectionCheckResult
{
    CheckOutcome outcome = CheckOutcome::Failed;
    // Unless connected: why, and the client library's own words (never a password).
    FailureCause cause = FailureCause::Other;
    QString detail;

    // The text shown to the user: "Conectado com sucesso!" or one of the two failure texts.
    QString message() const;
};

// From the start of a check to its outcome, whatever the server does.
constexpr std::chrono::seconds kConnectionCheckDeadline{15};

// Gives the Firebird administrator's password, asked for when the Firebird check needs it.
using PasswordSource = std::function<QString()>;

// Opens a connection through `base` with the fields of the chosen client and tells how it
// went; no failure escapes. The MySQL check first requires every field non-empty. The
// Firebird check logs in as the administrator "SYSDBA" with the password from
// `sysdbaPassword`. A successful connection stays open until the next check. The opening is
// given up `deadline` after the call, as a TimedOut failure; `wait` passes the time meanwhile.
ConnectionCheckResult checkConnection(DatabaseConnection &base, DatabaseClient client,
                                      const ConnectionFields &fields,
                                      const PasswordSource &sysdbaPassword,
                                      const AttemptWait &wait = {},
                                      AttemptClock::duration deadline = kConnectionCheckDeadline);

// The port field as an integer: leading blanks, an optional sign and decimal digits.
std::optional<int> portFromText(const QString &text);
