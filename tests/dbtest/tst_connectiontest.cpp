/*
 * Drives runConnectionTest against live MySQL and Firebird servers provided by TestServers. Every
 * message the run reports is captured through a callback into m_messages, so each case can check
 * the count, the text and the icon. One DatabaseConnection, m_base, persists across slots. init
 * disconnects it and clears the messages before each slot, and several slots connect first on
 * purpose to see what a later run leaves open or closes. Server-side counters (MySQL sessions of
 * the test user, Firebird attachments of this process) confirm what really stays open. The MySQL
 * session count is polled with QTRY_COMPARE.
 */
#include "ClientLibraryNames.h"
#include "ConnectionTest.h"
#include "DatabaseConnection.h"
#include "SilentServer.h"
#include "TestServers.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Expected when a required field is empty and the run stops before any attempt. kCheckPath is the
// failure text for an attempt that was made, and kConnected is the success text.
const QString kCheckSettings = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar as configurações!");
const QString kConnected = QStringLiteral("Conectado com sucesso!");
const QString kCheckPath = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar o caminho informado!");

// icon holds the MessageIcon converted to int, so the checks compare it with the plain integers 64
// for success and 16 for failure.
struct Message
{
    QString text;
    int icon;
};

// Stands for a machine without the client libraries.
class MissingLibraries : public ClientLibraryNames
{
public:
    // Installing in the constructor and uninstalling in the destructor ties the override to the
    // lifetime of the local object, so later slots see the normal library names again.
    MissingLibraries() { install(this); }
    ~MissingLibraries() override { install(nullptr); }

    // Library names that cannot be found, so loading a client library fails.
    QStringList firebird() const override { return {QStringLiteral("libtavro-no-such-fbclient.so")}; }
    QStringList mysql() const override { return {QStringLiteral("libtavro-no-such-mysql.so")}; }
};

} // namespace

// The connection test's steps and messages against the real servers.
class ConnectionTestTest : public QObject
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
    void run(DatabaseKind kind, const ConnectionFields &fields,
             const PasswordSource &sysdbaPassword = &TestServers::sysdbaPassword);
    void expectOneMessage(const QString &text, int icon) const;

    TestServers m_servers;
    // Shared by every slot. Only init's Disconnect clears what a previous slot left connected.
    DatabaseConnection m_base;
    QList<Message> m_messages;
};

void ConnectionTestTest::initTestCase()
{
    // Stops the whole run when the servers could not be prepared, because every slot needs them.
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
}

void ConnectionTestTest::init()
{
    m_base.Disconnect();
    m_messages.clear();
}

ConnectionFields ConnectionTestTest::mysqlFields() const
{
    // The order is server, database, user, password, port. The pointer arrays in the slots below
    // index the fields in this same order, and the port is passed as text, as a user would type
    // it.
    return {QStringLiteral("127.0.0.1"), m_servers.mysqlDatabase(), m_servers.mysqlUser(),
            m_servers.mysqlPassword(), QString::number(m_servers.mysqlPort())};
}

ConnectionFields ConnectionTestTest::firebirdFields(const QString &server,
                                                     const QString &database) const
{
    // The MySQL fields hold leftovers that the Firebird test must not use.
    return {server, database, QStringLiteral("usuario"), QStringLiteral("senha"),
            QString::number(m_servers.mysqlPort())};
}

// The default password source returns the real SYSDBA password. The callback appends the messages
// in the order they are reported.
void ConnectionTestTest::run(DatabaseKind kind, const ConnectionFields &fields,
                             const PasswordSource &sysdbaPassword)
{
    runConnectionTest(m_base, kind, fields, sysdbaPassword,
                      [this](const QString &text, MessageIcon icon) {
                          m_messages.append({text, int(icon)});
                      });
}

void ConnectionTestTest::expectOneMessage(const QString &text, int icon) const
{
    // Exactly one message is required, so an extra or missing report fails the check even when the
    // text matches.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, text);
    QCOMPARE(m_messages.first().icon, icon);
}

void ConnectionTestTest::mysqlConnects()
{
    run(DatabaseKind::MySql, mysqlFields());
    // A successful MySQL run sets protocol mysql-5, library libmysql and the numeric port, and
    // holds one session on the server.
    expectOneMessage(kConnected, 64);
    QVERIFY(m_base.Connected());
    QCOMPARE(m_base.Protocol, QStringLiteral("mysql-5"));
    QCOMPARE(m_base.LibLocation, QStringLiteral("libmysql"));
    QCOMPARE(m_base.Port, m_servers.mysqlPort());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
}

void ConnectionTestTest::mysqlEmptyFieldStopsBeforeConnecting_data()
{
    QTest::addColumn<int>("emptyField");
    QTest::newRow("server") << 0;
    QTest::newRow("database") << 1;
    QTest::newRow("user") << 2;
    QTest::newRow("password") << 3;
    QTest::newRow("port") << 4;
}

void ConnectionTestTest::mysqlEmptyFieldStopsBeforeConnecting()
{
    QFETCH(int, emptyField);

    // A working connection is opened first, so the check can show that a run stopped by an empty
    // field neither closes nor replaces it.
    run(DatabaseKind::MySql, mysqlFields());
    QVERIFY(m_base.Connected());
    m_messages.clear();

    ConnectionFields fields = mysqlFields();
    // Row values 0 to 4 pick the field to clear, so this array must keep the field order of the
    // _data rows.
    QString *const texts[] = {&fields.server, &fields.database, &fields.user, &fields.password,
                              &fields.port};
    texts[emptyField]->clear();
    run(DatabaseKind::MySql, fields);

    expectOneMessage(kCheckSettings, 16);
    // The earlier connection is left alone.
    QVERIFY(m_base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
}

void ConnectionTestTest::mysqlFailures_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("letters in the port") << 4 << "abc";
    // Blanks count as filled for the emptiness check. These rows therefore reach the attempt and
    // fail with the path message instead of the settings message.
    QTest::newRow("port of blanks is filled, not an integer") << 4 << "   ";
    QTest::newRow("wrong password") << 3 << "errada";
    QTest::newRow("password of blanks is filled") << 3 << " ";
    QTest::newRow("unknown database") << 1 << "nao_existe";
    QTest::newRow("unknown user") << 2 << "ninguem";
    QTest::newRow("refused port") << 4 << "1";
}

void ConnectionTestTest::mysqlFailures()
{
    QFETCH(int, field);
    QFETCH(QString, value);

    ConnectionFields fields = mysqlFields();
    QString *const texts[] = {&fields.server, &fields.database, &fields.user, &fields.password,
                              &fields.port};
    *texts[field] = value;
    run(DatabaseKind::MySql, fields);

    // Every row here passes the emptiness check and fails later, so the text is kCheckPath and no
    // session of the test user remains.
    expectOneMessage(kCheckPath, 16);
    QVERIFY(!m_base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void ConnectionTestTest::mysqlPortNotIntegerAfterClosingEarlierConnection()
{
    // A Firebird connection is opened first. The MySQL run with the port "33o6", which contains a
    // letter, must close that connection even though it fails.
    run(DatabaseKind::Firebird,
        firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()));
    QVERIFY(m_base.Connected());
    m_messages.clear();

    ConnectionFields fields = mysqlFields();
    fields.port = QStringLiteral("33o6");
    run(DatabaseKind::MySql, fields);

    expectOneMessage(kCheckPath, 16);
    QVERIFY(!m_base.Connected());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
    // Steps before the failing one took effect; the later ones did not.
    QCOMPARE(m_base.Protocol, QStringLiteral("mysql-5"));
    // Port stays 0 and LibLocation stays empty, while Database still holds the Firebird path. So
    // protocol setup and closing happen before the port is parsed, and the later steps are
    // skipped.
    QCOMPARE(m_base.Port, 0);
    QCOMPARE(m_base.LibLocation, QString());
    QCOMPARE(m_base.Database, m_servers.firebirdDatabase());
}

void ConnectionTestTest::mysqlSilentServerFailsWithinBound()
{
    SilentServer silent;
    QVERIFY(silent.listening());
    ConnectionFields fields = mysqlFields();
    // The port of a SilentServer replaces the real MySQL port. The run must report the failure in
    // under 15000 ms, and the elapsed time is logged either way.
    fields.port = QString::number(silent.port());

    QElapsedTimer clock;
    clock.start();
    run(DatabaseKind::MySql, fields);
    const qint64 elapsed = clock.elapsed();
    qInfo("failure shown after %lld ms", elapsed);

    expectOneMessage(kCheckPath, 16);
    QVERIFY2(elapsed < 15000, qPrintable(QString::number(elapsed)));
}

void ConnectionTestTest::firebirdConnects_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("database");

    QTest::newRow("LOCALHOST") << "LOCALHOST" << 0;
    QTest::newRow("path with accents") << "LOCALHOST" << 1;
    QTest::newRow("empty server: local attach") << "" << 2;
}

void ConnectionTestTest::firebirdConnects()
{
    QFETCH(QString, server);
    QFETCH(int, database);

    // Column database indexes this array: 0 plain path, 1 accented path, 2 local-attach database.
    const QString databases[] = {m_servers.firebirdDatabase(), m_servers.firebirdAccentedDatabase(),
                                 m_servers.firebirdLocalDatabase()};
    run(DatabaseKind::Firebird, firebirdFields(server, databases[database]));

    expectOneMessage(kConnected, 64);
    QVERIFY(m_base.Connected());
    // A Firebird run uses SYSDBA and the password source, not the user and password fields. Port
    // ends up 0 even though the port field holds the MySQL port.
    QCOMPARE(m_base.Protocol, QStringLiteral("firebird-2.1"));
    QCOMPARE(m_base.Port, 0);
    QCOMPARE(m_base.HostName, server);
    QCOMPARE(m_base.Database, databases[database]);
    QCOMPARE(m_base.User, QStringLiteral("SYSDBA"));
    QCOMPARE(m_base.Password, TestServers::sysdbaPassword());
}

void ConnectionTestTest::firebirdFailures_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("sysdbaPassword");

    const QString database = m_servers.firebirdDatabase();
    // Each row's password goes to a lambda source, so a wrong SYSDBA password can be tried without
    // touching the server.
    QTest::newRow("wrong SYSDBA password") << "LOCALHOST" << database << "quillwort";
    QTest::newRow("missing database file")
        << "LOCALHOST" << database + QStringLiteral(".nao-existe") << TestServers::sysdbaPassword();
    QTest::newRow("empty database field") << "LOCALHOST" << "" << TestServers::sysdbaPassword();
    // Unlike MySQL, empty Firebird fields are not stopped with the settings message. The attempt
    // is made and fails with the path message.
    QTest::newRow("empty fields") << "" << "" << TestServers::sysdbaPassword();
}

void ConnectionTestTest::firebirdFailures()
{
    QFETCH(QString, server);
    QFETCH(QString, database);
    QFETCH(QString, sysdbaPassword);

    run(DatabaseKind::Firebird, firebirdFields(server, database),
        [sysdbaPassword] { return sysdbaPassword; });

    expectOneMessage(kCheckPath, 16);
    QVERIFY(!m_base.Connected());
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 0);
}

void ConnectionTestTest::firebirdWithoutClientLibrary()
{
    // Lives until the end of the slot, so the Firebird client library cannot be loaded for this
    // run.
    const MissingLibraries missing;
    run(DatabaseKind::Firebird,
        firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()));

    expectOneMessage(kCheckPath, 16);
    QVERIFY(!m_base.Connected());
}

void ConnectionTestTest::sysdbaPasswordAskedOnlyByFirebird()
{
    int asked = 0;
    // Counts calls, showing that the source is called once per Firebird run and never for a MySQL
    // run.
    const PasswordSource counting = [&asked] {
        ++asked;
        return TestServers::sysdbaPassword();
    };
    run(DatabaseKind::MySql, mysqlFields(), counting);
    QCOMPARE(asked, 0);
    run(DatabaseKind::Firebird,
        firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()), counting);
    QCOMPARE(asked, 1);
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.at(1).text, kConnected);
}

void ConnectionTestTest::failingPasswordSourceIsAFailure()
{
    run(DatabaseKind::MySql, mysqlFields());
    QVERIFY(m_base.Connected());
    m_messages.clear();

    run(DatabaseKind::Firebird,
        firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()),
        []() -> QString { throw std::runtime_error("settings unreadable"); });

    expectOneMessage(kCheckPath, 16);
    QVERIFY(!m_base.Connected());
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
}

void ConnectionTestTest::twoSuccessfulTestsLeaveOneConnection_data()
{
    QTest::addColumn<bool>("mysql");
    QTest::newRow("Firebird") << false;
    QTest::newRow("MySQL") << true;
}

void ConnectionTestTest::twoSuccessfulTestsLeaveOneConnection()
{
    QFETCH(bool, mysql);

    const DatabaseKind kind = mysql ? DatabaseKind::MySql : DatabaseKind::Firebird;
    const ConnectionFields fields =
        mysql ? mysqlFields()
              : firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase());
    // Running the same successful test twice still leaves exactly one connection on the server
    // side.
    run(kind, fields);
    run(kind, fields);

    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.at(1).text, kConnected);
    QVERIFY(m_base.Connected());
    if (mysql)
        QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 1);
    else
        QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
}

void ConnectionTestTest::firebirdAfterMySqlUsesFirebirdSettings()
{
    run(DatabaseKind::MySql, mysqlFields());
    // Kept so the check can show that the Firebird run loads a different library.
    const QString mysqlLibrary = m_base.connectedLibrary();
    run(DatabaseKind::Firebird,
        firebirdFields(QStringLiteral("LOCALHOST"), m_servers.firebirdDatabase()));

    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages.at(0).text, kConnected);
    QCOMPARE(m_messages.at(1).text, kConnected);
    // Switching from MySQL to Firebird resets Port to 0 and clears LibLocation, loads a
    // libfbclient library and closes the MySQL session.
    QCOMPARE(m_base.Protocol, QStringLiteral("firebird-2.1"));
    QCOMPARE(m_base.Port, 0);
    QCOMPARE(m_base.LibLocation, QString());
    QVERIFY2(m_base.connectedLibrary().startsWith(QStringLiteral("libfbclient")),
             qPrintable(m_base.connectedLibrary()));
    QVERIFY(m_base.connectedLibrary() != mysqlLibrary);
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
    QCOMPARE(m_servers.firebirdAttachmentsOfThisProcess(), 1);
}

QTEST_GUILESS_MAIN(ConnectionTestTest)
#include "tst_connectiontest.moc"
