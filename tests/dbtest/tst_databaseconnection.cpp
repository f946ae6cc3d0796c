#include "ClientLibraryNames.h"
#include "ConnectChecks.h"
#include "ConnectionError.h"
#include "DatabaseConnection.h"
#include "SilentServer.h"
#include "TestServers.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Stands for a machine without the client libraries.
class MissingLibraries : public ClientLibraryNames
{
public:
    MissingLibraries() { install(this); }
    ~MissingLibraries() override { install(nullptr); }

    QStringList firebird() const override { return {QStringLiteral("libtavro-no-such-fbclient.so")}; }
    QStringList mysql() const override { return {QStringLiteral("libtavro-no-such-mysql.so")}; }
};

constexpr qint64 kSilentServerBoundMs = 15000;

} // namespace

// The connection component against the real servers.
class DatabaseConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsWithItsCreationValues();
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
    void setFirebird(DatabaseConnection &base, const QString &host, const QString &database) const;
    void setMySql(DatabaseConnection &base) const;

    TestServers m_servers;
};

void DatabaseConnectionTest::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
}

void DatabaseConnectionTest::setFirebird(DatabaseConnection &base, const QString &host,
                                         const QString &database) const
{
    base.Protocol = QStringLiteral("firebird-2.1");
    base.HostName = host;
    base.Database = database;
    base.User = QStringLiteral("SYSDBA");
    base.Password = TestServers::sysdbaPassword();
}

void DatabaseConnectionTest::setMySql(DatabaseConnection &base) const
{
    base.Protocol = QStringLiteral("mysql-5");
    base.LibLocation = QStringLiteral("libmysql");
    base.HostName = QStringLiteral("127.0.0.1");
    base.Port = m_servers.mysqlPort();
    base.Database = m_servers.mysqlDatabase();
    base.User = m_servers.mysqlUser();
    base.Password = m_servers.mysqlPassword();
}

void DatabaseConnectionTest::startsWithItsCreationValues()
{
    const DatabaseConnection base;
    QCOMPARE(base.Protocol, QStringLiteral("firebird-2.1"));
    QCOMPARE(base.HostName, QString());
    QCOMPARE(base.Port, 0);
    QCOMPARE(base.Database, QString());
    QCOMPARE(base.User, QString());
    QCOMPARE(base.Password, QString());
    QCOMPARE(base.LibLocation, QString());
    QCOMPARE(base.Catalog, QString());
    QVERIFY(base.ControlsCodePage == CodePage::cCP_UTF16);
    QVERIFY(!base.LoginPrompt);
    QVERIFY(!base.SQLHourGlass);
    QVERIFY(!base.Connected());
}

void DatabaseConnectionTest::disconnectWithNoneOpenDoesNothing()
{
    DatabaseConnection base;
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
    setFirebird(base, host,
                accented ? m_servers.firebirdAccentedDatabase() : m_servers.firebirdDatabase());
    base.Port = explicitPort ? m_servers.firebirdPort() : 0;
    QVERIFY_CONNECTS(base);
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
    setFirebird(base, QString(), database);
    base.Password = password;
    QVERIFY_CONNECTS(base);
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

    const QString database = m_servers.firebirdDatabase();
    const QString sysdba = QStringLiteral("SYSDBA");
    QTest::newRow("wrong password") << "LOCALHOST" << database << sysdba << "quillwort-errada";
    QTest::newRow("unknown user") << "LOCALHOST" << database << "NINGUEM"
                                  << TestServers::sysdbaPassword();
    QTest::newRow("missing database file")
        << "LOCALHOST" << database + QStringLiteral(".nao-existe") << sysdba
        << TestServers::sysdbaPassword();
    QTest::newRow("empty database") << "LOCALHOST" << "" << sysdba << TestServers::sysdbaPassword();
    QTest::newRow("missing local file")
        << "" << database + QStringLiteral(".nao-existe") << sysdba << TestServers::sysdbaPassword();
    QTest::newRow("unknown host") << "host-que-nao-existe.invalid" << database << sysdba
                                  << TestServers::sysdbaPassword();
}

void DatabaseConnectionTest::firebirdFailuresStayDisconnected()
{
    QFETCH(QString, host);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, password);

    DatabaseConnection base;
    setFirebird(base, host, database);
    base.User = user;
    base.Password = password;
    QVERIFY_THROWS_EXCEPTION(EConnectionError, base.Connect());
    QVERIFY(!base.Connected());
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
    setMySql(base);
    base.HostName = host;
    if (accented)
        base.Database = m_servers.mysqlAccentedDatabase();
    QVERIFY_CONNECTS(base);
    QVERIFY(base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    base.Disconnect();
    QVERIFY(!base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void DatabaseConnectionTest::mysqlFailuresStayDisconnected_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("wrong password") << "password" << "errada";
    QTest::newRow("unknown user") << "user" << "ninguem";
    QTest::newRow("unknown database") << "database" << "nao_existe";
    QTest::newRow("unknown host") << "host" << "host-que-nao-existe.invalid";
    QTest::newRow("port beyond TCP") << "port" << "65536";
    QTest::newRow("negative port") << "port" << "-1";
}

void DatabaseConnectionTest::mysqlFailuresStayDisconnected()
{
    QFETCH(QString, field);
    QFETCH(QString, value);

    DatabaseConnection base;
    setMySql(base);
    if (field == QLatin1String("password"))
        base.Password = value;
    else if (field == QLatin1String("user"))
        base.User = value;
    else if (field == QLatin1String("database"))
        base.Database = value;
    else if (field == QLatin1String("host"))
        base.HostName = value;
    else
        base.Port = value.toInt();
    QVERIFY_THROWS_EXCEPTION(EConnectionError, base.Connect());
    QVERIFY(!base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void DatabaseConnectionTest::silentServerFailsWithinBound_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::newRow("Firebird") << "firebird-2.1";
    QTest::newRow("MySQL") << "mysql-5";
}

void DatabaseConnectionTest::silentServerFailsWithinBound()
{
    QFETCH(QString, protocol);

    SilentServer silent;
    QVERIFY(silent.listening());
    DatabaseConnection base;
    if (protocol == QLatin1String("mysql-5"))
        setMySql(base);
    else
        setFirebird(base, QStringLiteral("127.0.0.1"), m_servers.firebirdDatabase());
    base.Port = silent.port();

    QElapsedTimer clock;
    clock.start();
    QVERIFY_THROWS_EXCEPTION(EConnectionError, base.Connect());
    const qint64 elapsed = clock.elapsed();
    qInfo("gave up after %lld ms", elapsed);
    QVERIFY2(elapsed < kSilentServerBoundMs, qPrintable(QString::number(elapsed)));
    QVERIFY(!base.Connected());
}

void DatabaseConnectionTest::missingClientLibraryFails_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("libLocation");
    QTest::newRow("Firebird") << "firebird-2.1" << "";
    QTest::newRow("MySQL") << "mysql-5" << "libmysql";
}

void DatabaseConnectionTest::missingClientLibraryFails()
{
    QFETCH(QString, protocol);
    QFETCH(QString, libLocation);

    const MissingLibraries missing;
    DatabaseConnection base;
    if (protocol == QLatin1String("mysql-5"))
        setMySql(base);
    else
        setFirebird(base, QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    base.LibLocation = libLocation;
    QVERIFY_THROWS_EXCEPTION(EConnectionError, base.Connect());
    QVERIFY(!base.Connected());
}

void DatabaseConnectionTest::connectWhileConnectedKeepsOneConnection()
{
    DatabaseConnection base;
    setFirebird(base, QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    QVERIFY_CONNECTS(base);
    QVERIFY_CONNECTS(base);
    QVERIFY(base.Connected());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    base.Disconnect();
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
}

void DatabaseConnectionTest::disconnectClosesOnTheServer()
{
    DatabaseConnection base;
    setFirebird(base, QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    QVERIFY_CONNECTS(base);
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    base.Disconnect();
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);

    // The same component opens again with other parameters.
    setMySql(base);
    QVERIFY_CONNECTS(base);
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    base.Disconnect();
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void DatabaseConnectionTest::connectionLostOnTheServerSideStillDisconnects()
{
    DatabaseConnection base;
    setFirebird(base, QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    QVERIFY_CONNECTS(base);
    QVERIFY(m_servers.dropFirebirdAttachmentsOfThisProcess());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);

    // The client may or may not report the lost connection; either way it is given up.
    try {
        base.Disconnect();
    } catch (const EConnectionError &) {
    }
    QVERIFY(!base.Connected());
    base.Disconnect();
    QVERIFY_CONNECTS(base);
    QVERIFY(base.Connected());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
}

void DatabaseConnectionTest::destructionClosesTheConnection()
{
    {
        DatabaseConnection base;
        setFirebird(base, QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
        QVERIFY_CONNECTS(base);
        QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
    }
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
    {
        DatabaseConnection base;
        setMySql(base);
        QVERIFY_CONNECTS(base);
        QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    }
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

QTEST_GUILESS_MAIN(DatabaseConnectionTest)
#include "tst_databaseconnection.moc"
