/*
 * Runs checkConnection against the live Firebird and MariaDB servers through one
 * DatabaseConnection, m_base, shared by every test function and data row. init() disconnects it
 * before each one, and tests that need an earlier connection open it themselves with a first
 * run(). Data-driven tests pick a field by index in the server, database, user, password, port
 * order of ConnectionFields. Besides outcome, message and cause, tests ask the servers how many
 * connections remain, which shows whether a check closed, kept or replaced what was open. The main
 * from ClientsEndingMain.h ends the client libraries once the test object is gone.
 */
#include "ClientsEndingMain.h"
#include "MissingLibraries.h"
#include "ClientLibraryNames.h"
#include "ConnectionCheck.h"
#include "DatabaseConnection.h"
#include "SilentServer.h"
#include "TestServers.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Expected for SettingsIncomplete, when a field is empty.
const QString kCheckSettings = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar as configurações!");
// Expected only when the outcome is Connected.
const QString kConnected = QStringLiteral("Conectado com sucesso!");
// Expected for every failure, whatever its cause, so tests tell failures apart by cause.
const QString kCheckPath = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar o caminho informado!");

} // namespace

// The connection check's steps, outcomes and messages against the real servers.
class ConnectionCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void mysqlConnects();
    void mysqlEmptyFieldStopsBeforeConnecting_data();
    void mysqlEmptyFieldStopsBeforeConnecting();
    void mysqlFailures_data();
    void mysqlFailures();
    void mysqlPortNotIntegerAfterClosingEarlierConnection();
    void mysqlSilentServerFailsWithinBound();

    void firebirdConnects_data();
    void firebirdConnects();
    void firebirdFailures_data();
    void firebirdFailures();
    void firebirdWithoutClientLibrary();
    void sysdbaPasswordAskedOnlyByFirebird();
    void failingPasswordSourceIsAFailure();

    void twoSuccessfulTestsLeaveOneConnection_data();
    void twoSuccessfulTestsLeaveOneConnection();
    void firebirdAfterMySqlUsesFirebirdSettings();

private:
    ConnectionFields mysqlFields() const;
    ConnectionFields firebirdFields(const QString &server, const QString &database) const;
    ConnectionCheckResult run(DatabaseClient client, const ConnectionFields &fields,
                              const PasswordSource &sysdbaPassword = &TestServers::sysdbaPassword);

    TestServers m_servers;
    // Lives for the whole run; only init() and the checks themselves change its state.
    DatabaseConnection m_base;
};

void ConnectionCheckTest::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
}

void ConnectionCheckTest::init()
{
    m_base.Disconnect();
}

ConnectionFields ConnectionCheckTest::mysqlFields() const
{
    return {QStringLiteral("127.0.0.1"), m_servers.mysqlDatabase(), m_servers.mysqlUser(),
            m_servers.mysqlPassword(), QString::number(m_servers.mysqlPort())};
}

ConnectionFields ConnectionCheckTest::firebirdFields(const QString &server,
                                                     const QString &database) const
{
    // The MySQL fields hold leftovers that the Firebird test must not use.
    return {server, database, QStringLiteral("usuario"), QStringLiteral("senha"),
            QString::number(m_servers.mysqlPort())};
}

ConnectionCheckResult ConnectionCheckTest::run(DatabaseClient client,
                                               const ConnectionFields &fields,
                                               const PasswordSource &sysdbaPassword)
{
    // The default password source is the static TestServers::sysdbaPassword. Tests pass their own
    // source to count calls, give wrong passwords or throw.
    const ConnectionCheckResult result = checkConnection(m_base, client, fields, sysdbaPassword);
    // Logs the cause name and detail of every check, successes included, for reading failed runs.
    qInfo("%s: %s", qPrintable(failureCauseName(result.cause)), qPrintable(result.detail));
    return result;
}

void ConnectionCheckTest::mysqlConnects()
{
    const ConnectionCheckResult result = run(DatabaseClient::MySql, mysqlFields());
    QVERIFY(result.outcome == CheckOutcome::Connected);
    QCOMPARE(result.message(), kConnected);
    QVERIFY(m_base.Connected());
    QVERIFY(!m_base.connectedLibrary().startsWith(QStringLiteral("libfbclient")));
    // Retried until it reads 1 or QTRY_COMPARE's timeout passes.
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
}

void ConnectionCheckTest::mysqlEmptyFieldStopsBeforeConnecting_data()
{
    QTest::addColumn<int>("emptyField");
    QTest::newRow("server") << 0;
    QTest::newRow("database") << 1;
    QTest::newRow("user") << 2;
    QTest::newRow("password") << 3;
    QTest::newRow("port") << 4;
}

void ConnectionCheckTest::mysqlEmptyFieldStopsBeforeConnecting()
{
    QFETCH(int, emptyField);

    // Opens a live session first, so that an early stop shows as the count still reading 1
    // afterwards.
    run(DatabaseClient::MySql, mysqlFields());
    QVERIFY(m_base.Connected());

    ConnectionFields fields = mysqlFields();
    QString *const texts[] = {&fields.server, &fields.database, &fields.user, &fields.password,
                              &fields.port};
    // Clears exactly one field: the port row gives 4, which is fields.port.
    texts[emptyField]->clear();
    const ConnectionCheckResult result = run(DatabaseClient::MySql, fields);

    QVERIFY(result.outcome == CheckOutcome::SettingsIncomplete);
    QCOMPARE(result.message(), kCheckSettings);
    // The earlier connection is left alone.
    QVERIFY(m_base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
}

void ConnectionCheckTest::mysqlFailures_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<FailureCause>("cause");

    QTest::newRow("letters in the port") << 4 << "abc" << FailureCause::PortNotANumber;
    // Three blanks pass the emptiness check but are not an integer, so the check reaches port
    // parsing and fails there.
    QTest::newRow("port of blanks is filled, not an integer")
        << 4 << "   " << FailureCause::PortNotANumber;
    QTest::newRow("wrong password") << 3 << "errada" << FailureCause::LoginRefused;
    // A single blank is a filled password, so the server itself refuses the login.
    QTest::newRow("password of blanks is filled") << 3 << " " << FailureCause::LoginRefused;
    QTest::newRow("unknown database") << 1 << "nao_existe" << FailureCause::DatabaseNotFound;
    QTest::newRow("unknown user") << 2 << "ninguem" << FailureCause::LoginRefused;
    // Port 1 on the loopback host is expected to refuse the connection.
    QTest::newRow("refused port") << 4 << "1" << FailureCause::ServerUnreachable;
}

void ConnectionCheckTest::mysqlFailures()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(FailureCause, cause);

    ConnectionFields fields = mysqlFields();
    QString *const texts[] = {&fields.server, &fields.database, &fields.user, &fields.password,
                              &fields.port};
    *texts[field] = value;
    const ConnectionCheckResult result = run(DatabaseClient::MySql, fields);

    QVERIFY(result.outcome == CheckOutcome::Failed);
    QCOMPARE(result.message(), kCheckPath);
    // Comparing names makes a mismatch print both cause names.
    QCOMPARE(failureCauseName(result.cause), failureCauseName(cause));
    QVERIFY(!m_base.Connected());
    // A failed check leaves no session of the test user behind.
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void ConnectionCheckTest::mysqlPortNotIntegerAfterClosingEarlierConnection()
{
    run(DatabaseClient::Firebird,
        firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()));
    QVERIFY(m_base.Connected());

    ConnectionFields fields = mysqlFields();
    // The letter o in place of a digit makes the port not an integer.
    fields.port = QStringLiteral("33o6");
    const ConnectionCheckResult result = run(DatabaseClient::MySql, fields);

    QCOMPARE(result.message(), kCheckPath);
    QVERIFY(result.cause == FailureCause::PortNotANumber);
    QVERIFY(!m_base.Connected());
    // The Firebird attachment from the first check is gone even though the MySQL check failed
    // early. Firebird counts are read once, without retry.
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
}

void ConnectionCheckTest::mysqlSilentServerFailsWithinBound()
{
    SilentServer silent;
    QVERIFY(silent.listening());
    ConnectionFields fields = mysqlFields();
    // The silent port completes the TCP handshake but never sends the greeting the MySQL client
    // waits for, so the check can end only by giving up waiting.
    fields.port = QString::number(silent.port());

    QElapsedTimer clock;
    clock.start();
    const ConnectionCheckResult result = run(DatabaseClient::MySql, fields);
    const qint64 elapsed = clock.elapsed();
    qInfo("failure shown after %lld ms", elapsed);

    QCOMPARE(result.message(), kCheckPath);
    // The bound is 15 s, and the failure message is the measured time.
    QVERIFY2(elapsed < 15000, qPrintable(QString::number(elapsed)));
}

void ConnectionCheckTest::firebirdConnects_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("database");

    QTest::newRow("LOCALHOST") << "LOCALHOST" << 0;
    QTest::newRow("path with accents") << "LOCALHOST" << 1;
    // An empty server means a local attach, used with the database that only local attaches open.
    QTest::newRow("empty server: local attach") << "" << 2;
}

void ConnectionCheckTest::firebirdConnects()
{
    QFETCH(QString, server);
    QFETCH(int, database);

    // Indexed by the row's database column: 0 is the TCP database, 1 the accented path, 2 the
    // local database.
    const QString databases[] = {m_servers.firebirdDatabase(), m_servers.firebirdAccentedDatabase(),
                                 m_servers.firebirdLocalDatabase()};
    const ConnectionCheckResult result =
        run(DatabaseClient::Firebird, firebirdFields(server, databases[database]));

    QVERIFY(result.outcome == CheckOutcome::Connected);
    QCOMPARE(result.message(), kConnected);
    QVERIFY(m_base.Connected());
    QVERIFY2(m_base.connectedLibrary().startsWith(QStringLiteral("libfbclient")),
             qPrintable(m_base.connectedLibrary()));
    // Only row 0 is counted, since the count queries the database that firebirdDatabase() names.
    if (database == 0)
        QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
}

void ConnectionCheckTest::firebirdFailures_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("sysdbaPassword");
    QTest::addColumn<FailureCause>("cause");

    // The sysdbaPassword column feeds the password source; only the first row gives a wrong one.
    const QString database = m_servers.firebirdDatabase();
    // The MySQL user field holds "usuario": the login is SYSDBA's whatever it says.
    QTest::newRow("wrong SYSDBA password")
        << "LOCALHOST" << database << "quillwort" << FailureCause::LoginRefused;
    QTest::newRow("missing database file")
        << "LOCALHOST" << database + QStringLiteral(".nao-existe") << TestServers::sysdbaPassword()
        << FailureCause::DatabaseNotFound;
    // An empty database field is not reported as incomplete for Firebird. It fails as
    // DatabaseNotFound, with or without a server name.
    QTest::newRow("empty database field")
        << "LOCALHOST" << "" << TestServers::sysdbaPassword() << FailureCause::DatabaseNotFound;
    QTest::newRow("empty fields")
        << "" << "" << TestServers::sysdbaPassword() << FailureCause::DatabaseNotFound;
}

void ConnectionCheckTest::firebirdFailures()
{
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, sysdbaPassword);
    QFETCH(FailureCause, cause);

    // The lambda replaces the default source with the row's password.
    const ConnectionCheckResult result = run(DatabaseClient::Firebird,
                                             firebirdFields(server, database),
                                             [sysdbaPassword] { return sysdbaPassword; });

    QCOMPARE(result.message(), kCheckPath);
    QCOMPARE(failureCauseName(result.cause), failureCauseName(cause));
    QVERIFY(!m_base.Connected());
    // No attachment is left after a failed Firebird check.
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
}

void ConnectionCheckTest::firebirdWithoutClientLibrary()
{
    // Installed only for this function; its destructor uninstalls it at the end of the function.
    const MissingLibraries missing;
    const ConnectionCheckResult result = run(
        DatabaseClient::Firebird, firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()));

    QCOMPARE(result.message(), kCheckPath);
    // The cause tells a missing library apart from the server failures that share the same
    // message.
    QVERIFY(result.cause == FailureCause::ClientLibraryMissing);
    QVERIFY(!m_base.Connected());
}

void ConnectionCheckTest::sysdbaPasswordAskedOnlyByFirebird()
{
    int asked = 0;
    // Counts calls, so the test can show that MySQL never asks and Firebird asks once per check.
    const PasswordSource counting = [&asked] {
        ++asked;
        return TestServers::sysdbaPassword();
    };
    run(DatabaseClient::MySql, mysqlFields(), counting);
    QCOMPARE(asked, 0);
    const ConnectionCheckResult result =
        run(DatabaseClient::Firebird,
            firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()), counting);
    QCOMPARE(asked, 1);
    QCOMPARE(result.message(), kConnected);
}

void ConnectionCheckTest::failingPasswordSourceIsAFailure()
{
    run(DatabaseClient::MySql, mysqlFields());
    QVERIFY(m_base.Connected());

    // The password source throws, and the exception's text becomes the result's detail.
    const ConnectionCheckResult result =
        run(DatabaseClient::Firebird,
            firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()),
            []() -> QString { throw std::runtime_error("settings unreadable"); });

    QCOMPARE(result.message(), kCheckPath);
    QCOMPARE(result.detail, QStringLiteral("settings unreadable"));
    QVERIFY(!m_base.Connected());
    // The MySQL connection opened first does not survive the failed Firebird check.
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void ConnectionCheckTest::twoSuccessfulTestsLeaveOneConnection_data()
{
    QTest::addColumn<bool>("mysql");
    QTest::newRow("Firebird") << false;
    QTest::newRow("MySQL") << true;
}

void ConnectionCheckTest::twoSuccessfulTestsLeaveOneConnection()
{
    QFETCH(bool, mysql);

    const DatabaseClient client = mysql ? DatabaseClient::MySql : DatabaseClient::Firebird;
    const ConnectionFields fields =
        mysql ? mysqlFields()
              : firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    // The first check connects; the second runs with m_base already connected and must still
    // report success.
    run(client, fields);
    QCOMPARE(run(client, fields).message(), kConnected);

    QVERIFY(m_base.Connected());
    // One connection afterwards means the second check replaced the first instead of adding to it.
    if (mysql)
        QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    else
        QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
}

void ConnectionCheckTest::firebirdAfterMySqlUsesFirebirdSettings()
{
    // MySQL first, then Firebird on the same m_base, with the Firebird fields holding leftover
    // user, password and port values.
    QCOMPARE(run(DatabaseClient::MySql, mysqlFields()).message(), kConnected);
    const QString mysqlLibrary = m_base.connectedLibrary();
    QCOMPARE(run(DatabaseClient::Firebird,
                 firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()))
                 .message(),
             kConnected);

    QVERIFY2(m_base.connectedLibrary().startsWith(QStringLiteral("libfbclient")),
             qPrintable(m_base.connectedLibrary()));
    // The connection now comes from a different library than MySQL's.
    QVERIFY(m_base.connectedLibrary() != mysqlLibrary);
    // Switching clients closed the MySQL session and left one Firebird attachment.
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
}

// Builds a main without a GUI application. The client libraries are ended after the test object is
// destroyed, and the exit status passes through endClientLibraries.
TAVRO_CLIENTS_ENDING_GUILESS_MAIN(ConnectionCheckTest)
#include "tst_connectioncheck.moc"
