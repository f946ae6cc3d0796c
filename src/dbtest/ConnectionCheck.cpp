/*
 * Checks a database connection built from the window's text fields. MySQL needs all five fields
 * non-empty and a numeric port. Firebird logs in as SYSDBA with a password supplied by the caller.
 * checkConnection turns every exception, from building the parameters or from base.Connect, into a
 * ConnectionCheckResult holding a cause and a detail. message() then reduces that result to one of
 * three texts shown to the user.
 */
#include "ConnectionCheck.h"

#include <exception>

namespace {

const QString kCheckSettings = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar as configurações!");
const QString kConnected = QStringLiteral("Conectado com sucesso!");
const QString kCheckPath = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar o caminho informado!");

const QString kSysdba = QStringLiteral("SYSDBA");

// True when any of the five fields has length zero; a field holding only blanks counts as filled.
bool anyEmpty(const ConnectionFields &fields)
{
    for (const QString *field : {&fields.server, &fields.database, &fields.user, &fields.password,
                                 &fields.port}) {
        if (field->isEmpty())
            return true;
    }
    return false;
}

// Port 0 passes here and reaches the client as its default port.
ConnectionParameters mySqlParameters(const ConnectionFields &fields)
{
    const std::optional<int> port = portFromText(fields.port);
    if (!port)
        throw EConnectionError(FailureCause::PortNotANumber, QStringLiteral("Port is not an integer"));
    return {DatabaseClient::MySql, fields.server, *port, fields.database, fields.user, fields.password};
}

ConnectionParameters firebirdParameters(const ConnectionFields &fields,
                                        const PasswordSource &sysdbaPassword)
{
    return {DatabaseClient::Firebird, fields.server, 0, fields.database, kSysdba, sysdbaPassword()};
}

ConnectionCheckResult failed(FailureCause cause, const QString &detail)
{
    return {CheckOutcome::Failed, cause, detail};
}

} // namespace

// Other leaves the switch and shares the fallback name with any value outside the enum.
QString failureCauseName(FailureCause cause)
{
    switch (cause) {
    case FailureCause::IncompleteSettings:
        return QStringLiteral("settings incomplete");
    case FailureCause::PortNotANumber:
        return QStringLiteral("port not a number");
    case FailureCause::ClientLibraryMissing:
        return QStringLiteral("client library missing");
    case FailureCause::ServerUnreachable:
        return QStringLiteral("server unreachable");
    case FailureCause::LoginRefused:
        return QStringLiteral("login refused");
    case FailureCause::DatabaseNotFound:
        return QStringLiteral("database not found");
    case FailureCause::TimedOut:
        return QStringLiteral("time-out");
    case FailureCause::Other:
        break;
    }
    return QStringLiteral("other failure");
}

QString ConnectionCheckResult::message() const
{
    // Failed and any value outside the enum both end on the same failure text.
    switch (outcome) {
    case CheckOutcome::Connected:
        return kConnected;
    case CheckOutcome::SettingsIncomplete:
        return kCheckSettings;
    case CheckOutcome::Failed:
        break;
    }
    // The cause stays unsaid: the user is only told to check what was entered.
    return kCheckPath;
}

ConnectionCheckResult checkConnection(DatabaseConnection &base, DatabaseClient client,
                                      const ConnectionFields &fields,
                                      const PasswordSource &sysdbaPassword,
                                      const AttemptWait &wait, AttemptClock::duration deadline)
{
    // The deadline is fixed before Disconnect, so a slow close of the previous connection uses up
    // time of the new attempt.
    const AttemptClock::time_point giveUpAt = AttemptClock::now() + deadline;
    // Only MySQL is checked for empty fields. A Firebird check goes ahead even when they are
    // empty.
    if (client == DatabaseClient::MySql && anyEmpty(fields))
        return {CheckOutcome::SettingsIncomplete, FailureCause::IncompleteSettings,
                QStringLiteral("A MySQL field is empty")};
    try {
        // The previous connection is closed first because Connect does nothing while one is open.
        // An error while closing becomes this check's failure.
        base.Disconnect();
        const ConnectionParameters parameters = client == DatabaseClient::MySql
                                                    ? mySqlParameters(fields)
                                                    : firebirdParameters(fields, sysdbaPassword);
        base.Connect(parameters, giveUpAt, wait);
        // On success the cause and detail carry nothing; callers go by the outcome.
        return {CheckOutcome::Connected, FailureCause::Other, QString()};
    } catch (const EConnectionError &error) {
        // The thrown cause is kept, for example PortNotANumber from mySqlParameters or TimedOut
        // from Connect.
        return failed(error.cause(), error.detail());
    } catch (const std::exception &error) {
        return failed(FailureCause::Other, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return failed(FailureCause::Other, QStringLiteral("Unknown failure"));
    }
}

std::optional<int> portFromText(const QString &text)
{
    // Blanks may lead, as in the integer conversion of the platform the settings come from,
    // but not trail.
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    // Empty text already fails in toInt, so back() is never reached on an empty string. For
    // example, " 3306" gives 3306, while "3306 " is refused.
    if (!ok || text.back().isSpace())
        return std::nullopt;
    return port;
}
