// `tavro_conf test` as a child process without a display, on settings written by
// `tavro_conf set`, against the real Firebird and MariaDB test servers.

#include "ProgramRun.h"

#include "ConnectionCheck.h"
#include "SilentServer.h"
#include "TestServers.h"
#include "settings_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(TAVRO_CONF_PATH);
const QString kConnected = QStringLiteral("Conectado com sucesso!");
const QString kCheckSettings = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar as configurações!");
const QString kCheckPath = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar o caminho informado!");
const QString kCausePrefix = QStringLiteral("Causa: ");

} // namespace

class TestCommandLineConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testReportsLikeTheWindow_data();
    void testReportsLikeTheWindow();
    void causesTellFailuresApart();
    void silentServerEndsWithinTheDeadline();

private:
    QStringList firebirdPairs() const;
    QStringList mysqlPairs() const;
    ProgramRun testWith(const QStringList &pairs, const QString &sysdbaPassword);

    TestServers m_servers;
    SilentServer m_silent;
    QTemporaryDir m_folder;
    int m_runs = 0;
};

void TestCommandLineConnection::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
    QVERIFY(m_silent.listening());
}

QStringList TestCommandLineConnection::firebirdPairs() const
{
    return {QStringLiteral("BANCO/tipo=Firebird"), QStringLiteral("BANCO/999-002=LOCALHOST"),
            QStringLiteral("BANCO/999-003=") + m_servers.firebirdDatabase()};
}

QStringList TestCommandLineConnection::mysqlPairs() const
{
    // The password goes in clear through `set`, which stores it scrambled.
    return {QStringLiteral("BANCO/tipo=MySQL"), QStringLiteral("BANCO/999-002=127.0.0.1"),
            QStringLiteral("BANCO/999-003=") + m_servers.mysqlDatabase(),
            QStringLiteral("BANCO/usuario=") + m_servers.mysqlUser(),
            QStringLiteral("BANCO/senha=") + m_servers.mysqlPassword(),
            QStringLiteral("BANCO/porta=") + QString::number(m_servers.mysqlPort())};
}

// A fresh settings file holding the pairs and the Firebird administrator's password (none of
// them: no file at all), then `test` on it; the child inherits the servers' environment
// (FIREBIRD and its folders). A failed `set` is given back in place of the test.
ProgramRun TestCommandLineConnection::testWith(const QStringList &pairs, const QString &sysdbaPassword)
{
    const QString folder = m_folder.filePath(QString::number(++m_runs));
    QDir().mkpath(folder);
    const QString settingsFile = folder + QStringLiteral("/com.ini");
    if (!sysdbaPassword.isNull())
        GravaIni(QStringLiteral("BANCO"), QStringLiteral("senha-sysdba"), sysdbaPassword, settingsFile);
    if (!pairs.isEmpty()) {
        const ProgramRun set = runProgram(kProgram, QStringList{"--file", settingsFile, "set"} + pairs,
                                          environmentWithoutDisplay());
        if (set.exitCode != 0)
            return set;
    }
    return runProgram(kProgram, {QStringLiteral("--file"), settingsFile, QStringLiteral("test")},
                      environmentWithoutDisplay());
}

void TestCommandLineConnection::testReportsLikeTheWindow_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("sysdbaPassword");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cause");

    const QString sysdba = TestServers::sysdbaPassword();
    const QString refused = QStringLiteral("usuário ou senha recusados");
    const QString notFound = QStringLiteral("banco de dados não encontrado");
    const QString unreachable = QStringLiteral("servidor inacessível");
    QTest::newRow("Firebird connects") << firebirdPairs() << sysdba << 0 << kConnected << QString();
    QTest::newRow("Firebird wrong SYSDBA password") << firebirdPairs() << "errada" << 1 << kCheckPath << refused;
    QTest::newRow("Firebird database missing")
        << firebirdPairs() + QStringList{"BANCO/999-003=/nao/existe/BASE.FDB"} << sysdba << 1 << kCheckPath
        << notFound;
    QTest::newRow("Firebird server unreachable")
        << firebirdPairs() + QStringList{"BANCO/999-002=127.0.0.2"} << sysdba << 1 << kCheckPath << unreachable;
    // The usual SYSDBA password, which the test server does not have.
    QTest::newRow("no settings file: the defaults") << QStringList{} << QString() << 1 << kCheckPath << refused;

    QTest::newRow("MySQL connects") << mysqlPairs() << sysdba << 0 << kConnected << QString();
    QTest::newRow("MySQL wrong password")
        << mysqlPairs() + QStringList{"BANCO/senha=errada"} << sysdba << 1 << kCheckPath << refused;
    QTest::newRow("MySQL unknown database")
        << mysqlPairs() + QStringList{"BANCO/999-003=nao_existe"} << sysdba << 1 << kCheckPath << notFound;
    QTest::newRow("MySQL port refused")
        << mysqlPairs() + QStringList{"BANCO/porta=1"} << sysdba << 1 << kCheckPath << unreachable;
    QTest::newRow("MySQL port empty")
        << mysqlPairs() + QStringList{"BANCO/porta="} << sysdba << 2 << kCheckSettings << QString();
    QTest::newRow("MySQL password empty")
        << mysqlPairs() + QStringList{"BANCO/senha="} << sysdba << 2 << kCheckSettings << QString();
}

void TestCommandLineConnection::testReportsLikeTheWindow()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, sysdbaPassword);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, cause);

    const ProgramRun run = testWith(pairs, sysdbaPassword);

    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.outLines();
    QVERIFY2(!lines.isEmpty(), "no output");
    QCOMPARE(lines.first(), message);
    if (status == 1) {
        // The cause follows the message, and never carries a password.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(1).startsWith(kCausePrefix + cause + QStringLiteral(" (")), qPrintable(lines.at(1)));
        for (const QString &secret : {m_servers.mysqlPassword(), TestServers::sysdbaPassword()})
            QVERIFY2(!run.out.contains(secret), qPrintable(run.out));
    } else {
        QCOMPARE(lines.size(), 1);
    }
}

void TestCommandLineConnection::causesTellFailuresApart()
{
    const std::pair<QStringList, QString> failures[] = {
        {mysqlPairs() + QStringList{"BANCO/senha=errada"}, TestServers::sysdbaPassword()},
        {mysqlPairs() + QStringList{"BANCO/999-003=nao_existe"}, TestServers::sysdbaPassword()},
        {mysqlPairs() + QStringList{"BANCO/porta=1"}, TestServers::sysdbaPassword()},
        {firebirdPairs(), QStringLiteral("errada")},
        {firebirdPairs() + QStringList{"BANCO/999-003=/nao/existe/BASE.FDB"}, TestServers::sysdbaPassword()},
    };
    QStringList causes;
    for (const auto &[pairs, sysdbaPassword] : failures) {
        const QStringList lines = testWith(pairs, sysdbaPassword).outLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(!causes.contains(lines.at(1)), qPrintable(lines.at(1)));
        causes << lines.at(1);
    }
}

void TestCommandLineConnection::silentServerEndsWithinTheDeadline()
{
    const ProgramRun run = testWith(mysqlPairs() + QStringList{QStringLiteral("BANCO/porta=%1").arg(m_silent.port())},
                                    TestServers::sysdbaPassword());

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outLines().value(0), kCheckPath);
    // The check's own deadline, and a little for the process around it.
    const qint64 boundMs = std::chrono::milliseconds(kConnectionCheckDeadline).count() + 5000;
    QVERIFY2(run.elapsedMs < boundMs, qPrintable(QString::number(run.elapsedMs)));
}

QTEST_GUILESS_MAIN(TestCommandLineConnection)
#include "tst_commandline_connection.moc"
