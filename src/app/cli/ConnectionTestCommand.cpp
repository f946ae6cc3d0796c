/*
 * Reads the stored connection fields from the settings file the way the window would load them,
 * then runs the shared connection check. It prints the check's message and, after a failure, a
 * cause line, and maps the outcome to an exit status. The client libraries are shut down before
 * that status is returned.
 */
#include "ConnectionTestCommand.h"

#include "Invocation.h"
#include "Output.h"

#include "ClientShutdown.h"
#include "ConnectionCheck.h"
#include "DatabaseConnection.h"
#include "SettingValues.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

namespace {

// Reads the raw ini value with the schema's default, then converts it as a load into the window
// would.
QString loaded(const QString &path, SettingId key)
{
    const SettingKey &entry = settingKey(key);
    return loadedValue(entry, LeInistr(path, entry.section, entry.key, entry.readDefault));
}

// The cause in the program's language; the client's own words follow it.
QString causeText(FailureCause cause)
{
    switch (cause) {
    case FailureCause::IncompleteSettings:
        return QStringLiteral("configuração incompleta");
    case FailureCause::PortNotANumber:
        return QStringLiteral("a porta não é um número");
    case FailureCause::ClientLibraryMissing:
        return QStringLiteral("biblioteca cliente do banco de dados não encontrada");
    case FailureCause::ServerUnreachable:
        return QStringLiteral("servidor inacessível");
    case FailureCause::LoginRefused:
        return QStringLiteral("usuário ou senha recusados");
    case FailureCause::DatabaseNotFound:
        return QStringLiteral("banco de dados não encontrado");
    case FailureCause::TimedOut:
        return QStringLiteral("tempo esgotado");
    case FailureCause::Other:
        break;
    }
    return QStringLiteral("outra falha");
}

ConnectionCheckResult checkStoredConnection(const QString &path)
{
    // Any stored kind other than the MySQL value, an empty one included, tests the Firebird
    // client.
    const DatabaseClient client = loaded(path, SettingId::DatabaseKind) == SettingValue::MySQL
        ? DatabaseClient::MySql
        : DatabaseClient::Firebird;
    const ConnectionFields fields{loaded(path, SettingId::Server),
                                  loaded(path, SettingId::DatabasePath),
                                  loaded(path, SettingId::DatabaseUser),
                                  loaded(path, SettingId::DatabasePassword),
                                  loaded(path, SettingId::DatabasePort)};
    DatabaseConnection base;
    // The SYSDBA password is passed as a callable, so the file is read for it only when
    // checkConnection asks.
    return checkConnection(base, client, fields, [&path] { return sysdbaPassword(path); });
}

int statusOf(const ConnectionCheckResult &result)
{
    // Connected gives 0, incomplete settings give 2 and a failure gives 1.
    switch (result.outcome) {
    case CheckOutcome::Connected:
        return ExitSuccess;
    case CheckOutcome::SettingsIncomplete:
        return ExitError;
    case CheckOutcome::Failed:
        break;
    }
    return ExitFailure;
}

} // namespace

int testConnection(const QString &path)
{
    const ConnectionCheckResult result = checkStoredConnection(path);
    printLine(result.message());
    if (result.outcome == CheckOutcome::Failed) {
        // The client's detail is added in parentheses only when present: an empty detail prints
        // just "Causa: tempo esgotado".
        const QString detail = result.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(result.detail);
        printLine(QStringLiteral("Causa: %1%2").arg(causeText(result.cause), detail));
    }
    // As at the window's end: the clients end their work before the process does.
    return endClientLibraries(statusOf(result));
}
