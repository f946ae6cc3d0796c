/*
 * Exercises DatabaseConnection directly with ConnectionParameters against live Firebird and MySQL
 * servers, without the message layer. Successful cases connect through QVERIFY_CONNECTS and then
 * check server-side counts. Failing cases go through expectFailure, which requires an
 * EConnectionError with the expected FailureCause, a non-empty detail that does not contain the
 * password, and a disconnected object afterwards. Each slot builds its own DatabaseConnection, so
 * no connection state carries over between slots. The final slots cover reconnecting, a connection
 * dropped by the server and closing on destruction.
 */
#include "ClientsEndingMain.h"
#include "MissingLibraries.h"
#include "ClientLibraryNames.h"
#include "ConnectChecks.h"
#include "ConnectionError.h"
#include "DatabaseConnection.h"
#include "SilentServer.h"
#include "TestServers.h"
#include "UnresolvableHost.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Upper bound in milliseconds for giving up on a SilentServer. It is the same figure as the bound
// in the connection-test suite.
constexpr qint64 kSilentServerBoundMs = 15000;

} // namespace

// The connection component against the real servers.
class DatabaseConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void disconnectWithNoneOpenDoesNothing();

    void firebirdConnects_data();
    void firebirdConnects();
    void firebirdLocalAttach_data();
    void firebirdLocalAttach();
    void firebirdFailuresStayDisconnected_data();
    void firebirdFailuresStayDisconnected();

    void mysqlConnects_data();
    void mysqlConnects();
    void mysqlFailuresStayDisconnected_data();
    void mysqlFailuresStayDisconnected();

    void silentServerFailsWithinBound_data();
    void silentServerFailsWithinBound();
    void missingClientLibraryFails_data();
    void missingClientLibraryFails();

    void connectWhileConnectedKeepsOneConnection();
    void disconnectClosesOnTheServer();
    void connectionLostOnTheServerSideStillDisconnects();
    void destructionClosesTheConnection();

private:
    ConnectionParameters firebird(const QString &host, const QString &database) const;
    ConnectionParameters mysql() const;
    void expectFailure(DatabaseConnection &base, const ConnectionParameters &parameters,
                       FailureCause cause) const;

    TestServers m_servers;
};

void DatabaseConnectionTest::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
}

ConnectionParameters DatabaseConnectionTest::firebird(const QString &host,
                                                     const QString &database) const
{
    // Port 0 leaves the choice to the client's default. User is always SYSDBA with the real SYSDBA
    // password, and rows override these where needed.
    return {DatabaseClient::Firebird, host, 0, database, QStringLiteral("SYSDBA"),
            TestServers::sysdbaPassword()};
}

ConnectionParameters DatabaseConnectionTest::mysql() const
{
    return {DatabaseClient::MySql, QStringLiteral("127.0.0.1"), m_servers.mysqlPort(),
            m_servers.mysqlDatabase(), m_servers.mysqlUser(), m_servers.mysqlPassword()};
}

void DatabaseConnectionTest::expectFailure(DatabaseConnection &base,
                                           const ConnectionParameters &parameters,
                                           FailureCause cause) const
{
    // When Connect unexpectedly succeeds, QFAIL returns from this helper, so the later checks are
    // skipped. Causes are compared as names so that a mismatch prints readable text. The password
    // check is waived for an empty password, since every string contains the empty string.
    try {
        base.Connect(parameters);
        QFAIL("connected");
    } catch (const EConnectionError &error) {
        qInfo("%s: %s", qPrintable(failureCauseName(error.cause())), error.what());
        QCOMPARE(failureCauseName(error.cause()), failureCauseName(cause));
        QVERIFY(!error.detail().isEmpty());
        QVERIFY(!error.detail().contains(parameters.password) || parameters.password.isEmpty());
    }
    QVERIFY(!base.Connected());
}

void DatabaseConnectionTest::disconnectWithNoneOpenDoesNothing()
{
    // Disconnect with nothing open must not throw and may be repeated. connectedLibrary stays
    // empty while disconnected.
    DatabaseConnection base;
    QVERIFY(!base.Connected());
    base.Disconnect();
    base.Disconnect();
    QVERIFY(!base.Connected());
    QCOMPARE(base.connectedLibrary(), QString());
}

void DatabaseConnectionTest::firebirdConnects_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("explicitPort");
    QTest::addColumn<bool>("accented");

    // The default port of the client is the test server's (its firebird.conf).
    QTest::newRow("LOCALHOST, default port") << "LOCALHOST" << false << false;
    QTest::newRow("address and port") << "127.0.0.1" << true << false;
    QTest::newRow("path with accents") << "LOCALHOST" << false << true;
}

void DatabaseConnectionTest::firebirdConnects()
{
    QFETCH(QString, host);
    QFETCH(bool, explicitPort);
    QFETCH(bool, accented);

    DatabaseConnection base;
    ConnectionParameters parameters = firebird(
        host, accented ? m_servers.firebirdAccentedDatabase() : m_servers.firebirdDatabase());
    parameters.port = explicitPort ? m_servers.firebirdPort() : 0;
    // With port 0 the client's default port is used. Only the address row sends the test server's
    // port explicitly.
    QVERIFY_CONNECTS(base, parameters);
    QVERIFY(base.Connected());
    QVERIFY2(base.connectedLibrary().startsWith(QStringLiteral("libfbclient")),
             qPrintable(base.connectedLibrary()));
    if (!accented)
        QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    base.Disconnect();
    QVERIFY(!base.Connected());
}

void DatabaseConnectionTest::firebirdLocalAttach_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("password");
    QTest::newRow("SYSDBA's password") << m_servers.firebirdLocalDatabase()
                                       << TestServers::sysdbaPassword();
    QTest::newRow("no password") << m_servers.firebirdLocalDatabase() << QString();
    QTest::newRow("path with accents") << m_servers.firebirdLocalAccentedDatabase()
                                       << TestServers::sysdbaPassword();
}

void DatabaseConnectionTest::firebirdLocalAttach()
{
    QFETCH(QString, database);
    QFETCH(QString, password);

    // An empty host opens the file in this process; the engine trusts the local user.
    DatabaseConnection base;
    // firebird() supplies SYSDBA's password, and the row's value replaces it, including the empty
    // one.
    ConnectionParameters parameters = firebird(QString(), database);
    parameters.password = password;
    QVERIFY_CONNECTS(base, parameters);
    QVERIFY(base.Connected());
    base.Disconnect();
    QVERIFY(!base.Connected());
}

void DatabaseConnectionTest::firebirdFailuresStayDisconnected_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<FailureCause>("cause");

    const QString database = m_servers.firebirdDatabase();
    const QString sysdba = QStringLiteral("SYSDBA");
    // Wrong password and unknown user both map to LoginRefused, so the cause does not say which
    // one was wrong.
    QTest::newRow("wrong password")
        << "LOCALHOST" << database << sysdba << "quillwort-errada" << FailureCause::LoginRefused;
    QTest::newRow("unknown user") << "LOCALHOST" << database << "NINGUEM"
                                  << TestServers::sysdbaPassword() << FailureCause::LoginRefused;
    QTest::newRow("missing database file")
        << "LOCALHOST" << database + QStringLiteral(".nao-existe") << sysdba
        << TestServers::sysdbaPassword() << FailureCause::DatabaseNotFound;
    // An empty database on a remote host is reported as DatabaseNotFound, the same as a missing
    // file on a local attach.
    QTest::newRow("empty database") << "LOCALHOST" << "" << sysdba
                                    << TestServers::sysdbaPassword()
                                    << FailureCause::DatabaseNotFound;
    QTest::newRow("missing local file")
        << "" << database + QStringLiteral(".nao-existe") << sysdba
        << TestServers::sysdbaPassword() << FailureCause::DatabaseNotFound;
    QTest::newRow("unknown host") << unresolvableHost() << database << sysdba
                                  << TestServers::sysdbaPassword()
                                  << FailureCause::ServerUnreachable;
    // The host text carries port 1 in host/port form. The refused connection is reported as
    // ServerUnreachable, like a host name that cannot be resolved.
    QTest::newRow("refused port") << "127.0.0.1/1" << database << sysdba
                                  << TestServers::sysdbaPassword()
                                  << FailureCause::ServerUnreachable;
}

void DatabaseConnectionTest::firebirdFailuresStayDisconnected()
{
    QFETCH(QString, host);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(FailureCause, cause);

    DatabaseConnection base;
    ConnectionParameters parameters = firebird(host, database);
    parameters.user = user;
    parameters.password = password;
    expectFailure(base, parameters, cause);
    // A failed attempt must leave no attachment of this process on the server.
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
}

void DatabaseConnectionTest::mysqlConnects_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("accented");

    QTest::newRow("address") << "127.0.0.1" << false;
    // "localhost" would mean the local socket to the library; the port must win.
    QTest::newRow("localhost over TCP") << "localhost" << false;
    QTest::newRow("database name with accents") << "127.0.0.1" << true;
}

void DatabaseConnectionTest::mysqlConnects()
{
    QFETCH(QString, host);
    QFETCH(bool, accented);

    DatabaseConnection base;
    ConnectionParameters parameters = mysql();
    parameters.host = host;
    if (accented)
        parameters.database = m_servers.mysqlAccentedDatabase();
    QVERIFY_CONNECTS(base, parameters);
    QVERIFY(base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    base.Disconnect();
    QVERIFY(!base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void DatabaseConnectionTest::mysqlFailuresStayDisconnected_data()
{
    QTest::addColumn<ConnectionParameters>("parameters");
    QTest::addColumn<FailureCause>("cause");

    // Each helper returns a copy of mysql() with one member replaced, so every row differs from a
    // working set in a single field. with takes a pointer to a QString member, and onPort sets the
    // int port.
    const auto with = [this](QString ConnectionParameters::*field, const QString &value) {
        ConnectionParameters parameters = mysql();
        parameters.*field = value;
        return parameters;
    };
    const auto onPort = [this](int port) {
        ConnectionParameters parameters = mysql();
        parameters.port = port;
        return parameters;
    };
    QTest::newRow("wrong password")
        << with(&ConnectionParameters::password, QStringLiteral("errada")) << FailureCause::LoginRefused;
    QTest::newRow("unknown user")
        << with(&ConnectionParameters::user, QStringLiteral("ninguem")) << FailureCause::LoginRefused;
    QTest::newRow("unknown database")
        << with(&ConnectionParameters::database, QStringLiteral("nao_existe"))
        << FailureCause::DatabaseNotFound;
    QTest::newRow("unknown host")
        << with(&ConnectionParameters::host, unresolvableHost())
        << FailureCause::ServerUnreachable;
    QTest::newRow("refused port") << onPort(1) << FailureCause::ServerUnreachable;
    // 65536 and -1 lie outside the TCP port range and give PortNotANumber. Port 1 is in range and
    // fails at the server instead.
    QTest::newRow("port beyond TCP") << onPort(65536) << FailureCause::PortNotANumber;
    QTest::newRow("negative port") << onPort(-1) << FailureCause::PortNotANumber;
}

void DatabaseConnectionTest::mysqlFailuresStayDisconnected()
{
    QFETCH(ConnectionParameters, parameters);
    QFETCH(FailureCause, cause);

    DatabaseConnection base;
    expectFailure(base, parameters, cause);
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void DatabaseConnectionTest::silentServerFailsWithinBound_data()
{
    QTest::addColumn<DatabaseClient>("client");
    QTest::newRow("Firebird") << DatabaseClient::Firebird;
    QTest::newRow("MySQL") << DatabaseClient::MySql;
}

void DatabaseConnectionTest::silentServerFailsWithinBound()
{
    QFETCH(DatabaseClient, client);

    SilentServer silent;
    QVERIFY(silent.listening());
    DatabaseConnection base;
    ConnectionParameters parameters = client == DatabaseClient::MySql
                                          ? mysql()
                                          : firebird(QStringLiteral("127.0.0.1"),
                                                     m_servers.firebirdDatabase());
    parameters.port = silent.port();

    QElapsedTimer clock;
    clock.start();
    // Any EConnectionError is accepted here. Only the time bound and the disconnected state are
    // checked, not the cause.
    QVERIFY_THROWS_EXCEPTION(EConnectionError, base.Connect(parameters));
    const qint64 elapsed = clock.elapsed();
    qInfo("gave up after %lld ms", elapsed);
    QVERIFY2(elapsed < kSilentServerBoundMs, qPrintable(QString::number(elapsed)));
    QVERIFY(!base.Connected());
}

void DatabaseConnectionTest::missingClientLibraryFails_data()
{
    QTest::addColumn<DatabaseClient>("client");
    QTest::newRow("Firebird") << DatabaseClient::Firebird;
    QTest::newRow("MySQL") << DatabaseClient::MySql;
}

void DatabaseConnectionTest::missingClientLibraryFails()
{
    QFETCH(DatabaseClient, client);

    const MissingLibraries missing;
    DatabaseConnection base;
    // Both clients must report ClientLibraryMissing while the override is installed.
    expectFailure(base,
                  client == DatabaseClient::MySql
                      ? mysql()
                      : firebird(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()),
                  FailureCause::ClientLibraryMissing);
}

void DatabaseConnectionTest::connectWhileConnectedKeepsOneConnection()
{
    DatabaseConnection base;
    const ConnectionParameters parameters =
        firebird(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    // A second Connect while already connected must not add an attachment. The count stays at 1
    // and drops to 0 on Disconnect.
    QVERIFY_CONNECTS(base, parameters);
    QVERIFY_CONNECTS(base, parameters);
    QVERIFY(base.Connected());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    base.Disconnect();
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
}

void DatabaseConnectionTest::disconnectClosesOnTheServer()
{
    DatabaseConnection base;
    // After Disconnect the same object connects to the other server type with other parameters.
    QVERIFY_CONNECTS(base, firebird(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()));
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    base.Disconnect();
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);

    // The same component opens again with other parameters.
    QVERIFY_CONNECTS(base, mysql());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    base.Disconnect();
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void DatabaseConnectionTest::connectionLostOnTheServerSideStillDisconnects()
{
    DatabaseConnection base;
    const ConnectionParameters parameters =
        firebird(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    QVERIFY_CONNECTS(base, parameters);
    // Removes the attachment on the server side while the object still counts itself connected.
    QVERIFY(m_servers.dropFirebirdAttachmentsOfThisProcess());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);

    // The client may or may not report the lost connection; either way it is given up.
    try {
        base.Disconnect();
    } catch (const EConnectionError &) {
    }
    QVERIFY(!base.Connected());
    // Once the connection is given up, another Disconnect must not throw. Connect then works again
    // and opens exactly one new attachment.
    base.Disconnect();
    QVERIFY_CONNECTS(base, parameters);
    QVERIFY(base.Connected());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
}

void DatabaseConnectionTest::destructionClosesTheConnection()
{
    {
        // Leaving each scope destroys the object, which must close its connection. The MySQL count
        // is polled, as it is elsewhere for sessions.
        DatabaseConnection base;
        QVERIFY_CONNECTS(base, firebird(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()));
        QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    }
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
    {
        DatabaseConnection base;
        QVERIFY_CONNECTS(base, mysql());
        QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    }
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

TAVRO_CLIENTS_ENDING_GUILESS_MAIN(DatabaseConnectionTest)
#include "tst_databaseconnection.moc"
