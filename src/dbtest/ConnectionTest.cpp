/*
 * Tests a connection by setting the component's protocol, library, port, host and login
 * properties, then calling Connect. It reports one of three texts through the report callback.
 * MySQL needs every field filled and an integer port. Firebird logs in as SYSDBA with the port set
 * to 0 and an empty library location. Any exception gives the same failure text.
 */
#include "ConnectionTest.h"

#include "ConnectionError.h"
#include "DatabaseConnection.h"

namespace {

const QString kCheckSettings = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar as configurações!");
const QString kConnected = QStringLiteral("Conectado com sucesso!");
const QString kCheckPath = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar o caminho informado!");

bool anyEmpty(const ConnectionFields &fields)
{
    for (const QString *field : {&fields.server, &fields.database, &fields.user, &fields.password,
                                 &fields.port}) {
        if (field->isEmpty())
            return true;
    }
    return false;
}

// Disconnect runs before the port is parsed, so a non-numeric port still leaves the component
// disconnected.
void connectMySql(DatabaseConnection &base, const ConnectionFields &fields)
{
    base.Disconnect();
    base.Protocol = QStringLiteral("mysql-5");
    const std::optional<int> port = portFromText(fields.port);
    if (!port)
        throw EConnectionError(QStringLiteral("Port is not an integer"));
    base.Port = *port;
    base.LibLocation = QStringLiteral("libmysql");
    base.Database = fields.database;
    base.HostName = fields.server;
    base.User = fields.user;
    base.Password = fields.password;
    base.Connect();
}

void connectFirebird(DatabaseConnection &base, const ConnectionFields &fields,
                     const PasswordSource &sysdbaPassword)
{
    base.Disconnect();
    base.Protocol = QStringLiteral("firebird-2.1");
    // Port and LibLocation are reset so that values from an earlier MySQL test do not carry over.
    base.Port = 0;
    base.LibLocation.clear();
    base.Database = fields.database;
    base.HostName = fields.server;
    base.User = QStringLiteral("SYSDBA");
    // The password is asked for only after Disconnect, once on each Firebird test.
    base.Password = sysdbaPassword();
    base.Connect();
}

} // namespace

void runConnectionTest(DatabaseConnection &base, DatabaseKind kind, const ConnectionFields &fields,
                       const PasswordSource &sysdbaPassword, const ConnectionReport &report)
{
    // The empty-field stop message is reported without touching the open connection.
    if (kind == DatabaseKind::MySql && anyEmpty(fields)) {
        report(kCheckSettings, IconStop);
        return;
    }
    try {
        if (kind == DatabaseKind::MySql)
            connectMySql(base, fields);
        else
            connectFirebird(base, fields, sysdbaPassword);
        report(kConnected, IconInformation);
    } catch (...) {
        // The cause stays unsaid: the user is only told to check what was entered.
        report(kCheckPath, IconStop);
    }
}

std::optional<int> portFromText(const QString &text)
{
    // Blanks may lead, as in the integer conversion of the platform the settings come from,
    // but not trail.
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    // Empty text fails in toInt first, so back() is never called on it. For example, " 42" gives
    // 42, while "42 " is refused.
    if (!ok || text.back().isSpace())
        return std::nullopt;
    return port;
}
