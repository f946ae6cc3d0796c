// `tavro_conf test` as a child process without a display, on settings written by
// `tavro_conf set`, against the real Firebird and MariaDB test servers.

#include "ProgramRun.h"

#include "ConnectionCheck.h"
#include "SilentServer.h"
#include "TestServers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Path of the program, fixed at build time by TAVRO_CONF_PATH.
const QString kProgram = QStringLiteral(TAVRO_CONF_PATH);
// The first line of output from test is compared exactly with one of these three messages.
const QString kConnected = QStringLiteral("Conectado com sucesso!");
const QString kCheckSettings = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar as configurações!");
const QString kCheckPath = QStringLiteral(
    "Houve falha ao tentar se conectar ao banco de dados! Favor verificar o caminho informado!");
// Starts the second line, which comes only on a failure with exit code 1.
const QString kCausePrefix = QStringLiteral("Causa: ");

} // namespace

// Servers and folder are members, so they are set up once and shared by every case.
class TestCommandLineConnection : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all cases; if the servers did not start, or the silent server is not
    // listening, every case would fail for the same reason.
    void initTestCase();
    void testReportsLikeTheWindow_data();
    void testReportsLikeTheWindow();
    void causesTellFailuresApart();
    void silentServerEndsWithinTheDeadline();
    void terminationEndsTheTestAtOnce_data();
    void terminationEndsTheTestAtOnce();

private:
    QStringList firebirdPairs() const;
    QStringList mysqlPairs() const;
    ProgramRun testWith(const QStringList &pairs);

    TestServers m_servers;
    // Its port is given as the database port in the deadline and termination cases.
    SilentServer m_silent;
    // Holds one numbered subfolder for each settings file.
    QTemporaryDir m_folder;
    // Incremented before use, so the folders are 1, 2, 3 and so on, never reused.
    int m_runs = 0;
};

void TestCommandLineConnection::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
    QVERIFY(m_silent.listening());
}

// No port is set, unlike the MySQL pairs, which give the server's port explicitly.
QStringList TestCommandLineConnection::firebirdPairs() const
{
    return {QStringLiteral("BANCO/tipo=Firebird"), QStringLiteral("BANCO/999-002=LOCALHOST"),
            QStringLiteral("BANCO/999-003=") + m_servers.firebirdDatabase(),
            QStringLiteral("BANCO/senha-sysdba=") + TestServers::sysdbaPassword()};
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

// A fresh settings file holding the pairs (none: no file at all), written by `set`, then
// `test` on it; the child inherits the servers' environment (FIREBIRD and its folders). A
// failed `set` is given back in place of the test.
ProgramRun TestCommandLineConnection::testWith(const QStringList &pairs)
{
    // A new numbered folder for each call, so no case reads a file written by another.
    const QString folder = m_folder.filePath(QString::number(++m_runs));
    QDir().mkpath(folder);
    const QString settingsFile = folder + QStringLiteral("/com.ini");
    // Empty pairs skip set, so the file never exists and test works on the defaults.
    if (!pairs.isEmpty()) {
        const ProgramRun set = runProgram(kProgram, QStringList{"--file", settingsFile, "set"} + pairs,
                                          environmentWithoutDisplay());
        // A set that fails is returned as the run, so the caller's checks of status and message
        // fail with set's output in view.
        if (set.exitCode != 0)
            return set;
    }
    return runProgram(kProgram, {QStringLiteral("--file"), settingsFile, QStringLiteral("test")},
                      environmentWithoutDisplay());
}

// Exit code 0 gives the success message alone; 1 gives the path message and a cause line; 2 gives
// the settings message alone.
void TestCommandLineConnection::testReportsLikeTheWindow_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cause");

    const QString refused = QStringLiteral("usuário ou senha recusados");
    const QString notFound = QStringLiteral("banco de dados não encontrado");
    const QString unreachable = QStringLiteral("servidor inacessível");
    QTest::newRow("Firebird connects") << firebirdPairs() << 0 << kConnected << QString();
    // The pair appended after firebirdPairs sets the same key again; within one set the last value
    // for a key is the one kept.
    QTest::newRow("Firebird wrong SYSDBA password")
        << firebirdPairs() + QStringList{"BANCO/senha-sysdba=errada"} << 1 << kCheckPath << refused;
    QTest::newRow("Firebird database missing")
        << firebirdPairs() + QStringList{"BANCO/999-003=/nao/existe/BASE.FDB"} << 1 << kCheckPath << notFound;
    QTest::newRow("Firebird server unreachable")
        << firebirdPairs() + QStringList{"BANCO/999-002=127.0.0.2"} << 1 << kCheckPath << unreachable;
    // The usual SYSDBA password, which the test server does not have.
    QTest::newRow("no settings file: the defaults") << QStringList{} << 1 << kCheckPath << refused;

    QTest::newRow("MySQL connects") << mysqlPairs() << 0 << kConnected << QString();
    QTest::newRow("MySQL wrong password")
        << mysqlPairs() + QStringList{"BANCO/senha=errada"} << 1 << kCheckPath << refused;
    QTest::newRow("MySQL unknown database")
        << mysqlPairs() + QStringList{"BANCO/999-003=nao_existe"} << 1 << kCheckPath << notFound;
    QTest::newRow("MySQL port refused") << mysqlPairs() + QStringList{"BANCO/porta=1"} << 1 << kCheckPath << unreachable;
    // An empty port or password stops the check before any connection, with status 2 and no cause
    // line.
    QTest::newRow("MySQL port empty") << mysqlPairs() + QStringList{"BANCO/porta="} << 2 << kCheckSettings << QString();
    QTest::newRow("MySQL password empty")
        << mysqlPairs() + QStringList{"BANCO/senha="} << 2 << kCheckSettings << QString();
}

void TestCommandLineConnection::testReportsLikeTheWindow()
{
    QFETCH(QStringList, pairs);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, cause);

    const ProgramRun run = testWith(pairs);

    QCOMPARE(run.exitStatus, QProcess::NormalExit);
    QCOMPARE(run.exitCode, status);
    // Even on failure standard error stays empty: every line goes to standard output.
    QCOMPARE(run.err, QString());
    const QStringList lines = run.outLines();
    QVERIFY2(!lines.isEmpty(), "no output");
    QCOMPARE(lines.first(), message);
    if (status == 1) {
        // The cause follows the message, and never carries a password.
        QCOMPARE(lines.size(), 2);
        // The cause line is the prefix, the cause named in the row, a space and an opening
        // parenthesis, followed by more detail.
        QVERIFY2(lines.at(1).startsWith(kCausePrefix + cause + QStringLiteral(" (")), qPrintable(lines.at(1)));
        // Neither password may appear anywhere in the output.
        for (const QString &secret : {m_servers.mysqlPassword(), TestServers::sysdbaPassword()})
            QVERIFY2(!run.out.contains(secret), qPrintable(run.out));
    } else {
        QCOMPARE(lines.size(), 1);
    }
}

// Five different failures must each give a different cause line, including the detail in
// parentheses.
void TestCommandLineConnection::causesTellFailuresApart()
{
    const QStringList failures[] = {
        mysqlPairs() + QStringList{"BANCO/senha=errada"},
        mysqlPairs() + QStringList{"BANCO/999-003=nao_existe"},
        mysqlPairs() + QStringList{"BANCO/porta=1"},
        firebirdPairs() + QStringList{"BANCO/senha-sysdba=errada"},
        firebirdPairs() + QStringList{"BANCO/999-003=/nao/existe/BASE.FDB"},
    };
    QStringList causes;
    for (const QStringList &pairs : failures) {
        const QStringList lines = testWith(pairs).outLines();
        QCOMPARE(lines.size(), 2);
        // Whole lines are compared, so two failures sharing a cause still differ in their detail.
        QVERIFY2(!causes.contains(lines.at(1)), qPrintable(lines.at(1)));
        causes << lines.at(1);
    }
}

void TestCommandLineConnection::silentServerEndsWithinTheDeadline()
{
    const ProgramRun run = testWith(mysqlPairs() + QStringList{QStringLiteral("BANCO/porta=%1").arg(m_silent.port())});

    // A server that never answers is reported like a failure with a cause, exit code 1.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outLines().value(0), kCheckPath);
    // The check's own deadline, and a little for the process around it.
    const qint64 boundMs = std::chrono::milliseconds(kConnectionCheckDeadline).count() + 5000;
    // elapsedMs is measured around the whole child run.
    QVERIFY2(run.elapsedMs < boundMs, qPrintable(QString::number(run.elapsedMs)));
}

void TestCommandLineConnection::terminationEndsTheTestAtOnce_data()
{
    QTest::addColumn<QStringList>("pairs");
    const QString silentPort = QString::number(m_silent.port());
    // Firebird takes the port as part of the host, after a slash; MySQL takes it through
    // BANCO/porta.
    QTest::newRow("Firebird, silent server")
        << firebirdPairs() + QStringList{"BANCO/999-002=127.0.0.1/" + silentPort};
    QTest::newRow("MySQL, silent server") << mysqlPairs() + QStringList{"BANCO/porta=" + silentPort};
}

// The Firebird client installs SIGTERM and SIGINT handlers of its own once it is loaded;
// an installer's script that stops a hanging `test` must not wait for the check's deadline.
void TestCommandLineConnection::terminationEndsTheTestAtOnce()
{
    QFETCH(QStringList, pairs);
    const QString folder = m_folder.filePath(QString::number(++m_runs));
    QDir().mkpath(folder);
    const QString settingsFile = folder + QStringLiteral("/com.ini");
    // The settings are written first with set, which must succeed.
    QCOMPARE(runProgram(kProgram, QStringList{"--file", settingsFile, "set"} + pairs).exitCode, 0);

    // Started directly so that it can be signalled while still running.
    QProcess program;
    program.setProcessEnvironment(environmentWithoutDisplay());
    program.start(kProgram, {QStringLiteral("--file"), settingsFile, QStringLiteral("test")});
    QVERIFY(program.waitForStarted());
    // Long enough for the client to be loaded and waiting on the silent server.
    QTest::qWait(2000);
    // Still running after the wait shows it is held by the check, not already finished.
    QCOMPARE(program.state(), QProcess::Running);
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    // On Unix terminate sends SIGTERM.
    program.terminate();
    const bool ended = program.waitForFinished(2000);
    const qint64 endedAfterMs = sinceSignal.elapsed();
    // Killed in any case, so no child outlives the test.
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after SIGTERM").arg(endedAfterMs)));
    // Ended by the signal itself rather than by returning an exit code.
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    // Nothing may be printed before the process ends.
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestCommandLineConnection)
#include "tst_commandline_connection.moc"
