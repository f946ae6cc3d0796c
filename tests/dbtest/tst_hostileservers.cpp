// The connection check against small hostile servers of our own on loopback, through the
// real client libraries: whatever the server does, the check ends by its deadline, and
// the password never travels in clear.

#include "ClientsEndingMain.h"
#include "ConnectionAttempt.h"
#include "ConnectionCheck.h"
#include "HostileServer.h"
#include "TestServers.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

using Behaviour = HostileServer::Behaviour;
using namespace std::chrono_literals;

const QString kPassword = QStringLiteral("senha-que-nao-pode-vazar");

// Scheduling slack on a shared machine; the check itself gives up at the deadline.
#ifdef TAVRO_SANITIZED
constexpr qint64 kSlackMs = 1500;
#else
constexpr qint64 kSlackMs = 500;
#endif

ConnectionFields fieldsFor(DatabaseClient client, int port)
{
    if (client == DatabaseClient::MySql)
        return {QStringLiteral("127.0.0.1"), QStringLiteral("tavro_teste"),
                QStringLiteral("tavro"), kPassword, QString::number(port)};
    // The Firebird check reads the port from the server field's attach name.
    return {QStringLiteral("127.0.0.1/%1").arg(port), QStringLiteral("/dados/BASE.FDB"),
            QString(), QString(), QString()};
}

} // namespace

class HostileServersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void endsByTheDeadline_data();
    void endsByTheDeadline();
    void clearTextPasswordNeverSent_data();
    void clearTextPasswordNeverSent();
    void tlsWhenTheServerOffersIt();
    void connectionOpenedAfterTheDeadlineIsClosed();

private:
    ConnectionCheckResult check(DatabaseClient client, int port,
                                AttemptClock::duration deadline = kConnectionCheckDeadline);

    TestServers m_servers;
    DatabaseConnection m_base;
};

void HostileServersTest::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
}

void HostileServersTest::cleanup()
{
    // Each server is gone by now, so every given-up attempt ends.
    QVERIFY(ConnectionAttempt::waitForAllToEnd(AttemptClock::now() + 15s));
}

ConnectionCheckResult HostileServersTest::check(DatabaseClient client, int port,
                                                AttemptClock::duration deadline)
{
    const ConnectionCheckResult result =
        checkConnection(m_base, client, fieldsFor(client, port),
                        [] { return kPassword; }, {}, deadline);
    qInfo("%s: %s", qPrintable(failureCauseName(result.cause)), qPrintable(result.detail));
    return result;
}

void HostileServersTest::endsByTheDeadline_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<DatabaseClient>("client");

    QTest::newRow("Firebird keep-alive forever")
        << Behaviour::FirebirdKeepAlive << DatabaseClient::Firebird;
    QTest::newRow("MySQL greeting dripping") << Behaviour::MySqlDrippingGreeting
                                             << DatabaseClient::MySql;
    QTest::newRow("Firebird accept then silent")
        << Behaviour::AcceptThenSilent << DatabaseClient::Firebird;
    QTest::newRow("MySQL accept then silent") << Behaviour::AcceptThenSilent << DatabaseClient::MySql;
}

void HostileServersTest::endsByTheDeadline()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(DatabaseClient, client);

    const HostileServer server(behaviour);
    QVERIFY(server.listening());
    QElapsedTimer clock;
    clock.start();
    const ConnectionCheckResult result = check(client, server.port());
    const qint64 elapsed = clock.elapsed();
    qInfo("outcome after %lld ms", elapsed);

    QVERIFY(result.outcome == CheckOutcome::Failed);
    QCOMPARE(result.message(), QStringLiteral("Houve falha ao tentar se conectar ao banco de dados! "
                                              "Favor verificar o caminho informado!"));
    const qint64 bound = std::chrono::milliseconds(kConnectionCheckDeadline).count() + kSlackMs;
    QVERIFY2(elapsed <= bound, qPrintable(QString::number(elapsed)));
    QVERIFY(!m_base.Connected());
}

void HostileServersTest::clearTextPasswordNeverSent_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    // Whether the client sends its login (user name and scramble) before it is asked.
    QTest::addColumn<bool>("loginSent");
    QTest::newRow("switch to clear text") << Behaviour::MySqlClearTextSwitch << true;
    QTest::newRow("clear text from the greeting") << Behaviour::MySqlClearTextGreeting << false;
}

void HostileServersTest::clearTextPasswordNeverSent()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(bool, loginSent);

    const HostileServer server(behaviour);
    QVERIFY(server.listening());
    const ConnectionCheckResult result = check(DatabaseClient::MySql, server.port(), 5s);

    QVERIFY(!server.received().contains(kPassword.toUtf8()));
    QCOMPARE(server.received().contains("tavro"), loginSent);
    QVERIFY(result.outcome == CheckOutcome::Failed);
    QCOMPARE(failureCauseName(result.cause), failureCauseName(FailureCause::LoginRefused));
}

void HostileServersTest::tlsWhenTheServerOffersIt()
{
    const HostileServer server(Behaviour::MySqlOffersTls);
    QVERIFY(server.listening());
    check(DatabaseClient::MySql, server.port(), 2s);

    // The first answer is the 32-byte TLS request (sequence 1, CLIENT_SSL set), then the
    // TLS handshake; neither the user nor the password goes out before TLS.
    const QByteArray received = server.received();
    QVERIFY2(received.size() > 36, received.toHex().constData());
    QCOMPARE(received.left(4), QByteArray::fromHex("20000001"));
    QVERIFY(received.at(5) & 0x08);
    QCOMPARE(received.at(36), char(0x16));
    QVERIFY(!received.contains("tavro"));
    QVERIFY(!received.contains(kPassword.toUtf8()));
}

void HostileServersTest::connectionOpenedAfterTheDeadlineIsClosed()
{
    // The real server's answers reach the client two seconds late each, so the login
    // completes after a deadline of three seconds.
    const HostileServer slow(Behaviour::SlowForward, m_servers.mysqlPort(), 2000ms);
    QVERIFY(slow.listening());
    ConnectionFields fields{QStringLiteral("127.0.0.1"), m_servers.mysqlDatabase(),
                            m_servers.mysqlUser(), m_servers.mysqlPassword(),
                            QString::number(slow.port())};
    const ConnectionCheckResult result =
        checkConnection(m_base, DatabaseClient::MySql, fields, {}, {}, 3s);

    QVERIFY(result.outcome == CheckOutcome::Failed);
    QVERIFY(result.cause == FailureCause::TimedOut);
    QVERIFY(!m_base.Connected());
    QVERIFY(ConnectionAttempt::waitForAllToEnd(AttemptClock::now() + 15s));
    // The attempt did log in, then said goodbye (COM_QUIT) at once; the relay's thread may
    // still be reading it.
    QTRY_VERIFY2_WITH_TIMEOUT(slow.received().endsWith(QByteArray::fromHex("0100000001")),
                              slow.received().right(8).toHex().constData(), 5000);
    QTRY_COMPARE(m_servers.mysqlSessionsOfTestUser(), 0);
    QVERIFY(!m_base.Connected());
}

TAVRO_CLIENTS_ENDING_GUILESS_MAIN(HostileServersTest)
#include "tst_hostileservers.moc"
