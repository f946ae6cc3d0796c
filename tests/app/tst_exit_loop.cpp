// Rounds of start, connection check, SIGTERM: every round ends within two seconds of the
// signal with a normal exit, whether the check succeeded, failed, waits on a silent server,
// or waits on a server that never lets it end. The rounds count is the first argument.

#include "HostileServer.h"
#include "SilentServer.h"
#include "TestServers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Upper bound, in milliseconds, from SIGTERM to the driver's exit. waitForFinished is given
// exactly this long, so a round needing 2001 ms fails.
constexpr int kEndWithinMs = 2000;

// One kind of check the driver is started with: a label for the log, the driver arguments after
// the executable folder, and the latest moment for the signal.
struct Round
{
    const char *name;
    QStringList arguments;
    // The signal comes this long after the press, at most.
    int latestSignalMs;
};

} // namespace

class ExitLoopTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRoundEndsInOrder();

private:
    QList<Round> rounds(int silentPort, int keepAlivePort) const;
    // Fills problem and returns false on the first thing that goes wrong. Each failure path after
    // the start kills and reaps the driver, so no driver outlives its round.
    bool runRound(const Round &round, int delayMs, QString &problem);

    TestServers m_servers;
    QTemporaryDir m_folder;
    // Largest SIGTERM-to-exit time seen in any round, failed ones included, so it can reach just
    // over kEndWithinMs.
    qint64 m_longestEndMs = 0;
};

void ExitLoopTest::initTestCase()
{
    QVERIFY2(m_servers.error().isEmpty(), qPrintable(m_servers.error()));
    QVERIFY(m_folder.isValid());
    // The folder becomes the driver's first argument, its executable folder, and gets ini/com.ini
    // holding the SYSDBA password with CRLF line endings.
    QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("ini")));
    QFile settings(m_folder.filePath(QStringLiteral("ini/com.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[BANCO]\r\nsenha-sysdba=" + TestServers::sysdbaPassword().toUtf8() + "\r\n");
}

QList<Round> ExitLoopTest::rounds(int silentPort, int keepAlivePort) const
{
    const QString firebird = QStringLiteral("firebird");
    const QString database = m_servers.firebirdDatabase();
    return {
        // The Firebird client's threads run for seconds after an attach, failed or not.
        {"Firebird success", {firebird, QStringLiteral("LOCALHOST"), database}, 2500},
        {"Firebird missing database",
         {firebird, QStringLiteral("LOCALHOST"), database + QStringLiteral(".nao-existe")}, 2500},
        {"MySQL success",
         {QStringLiteral("mysql"), QStringLiteral("127.0.0.1"), m_servers.mysqlDatabase(),
          m_servers.mysqlUser(), m_servers.mysqlPassword(), QString::number(m_servers.mysqlPort())},
         400},
        {"silent server", {firebird, QStringLiteral("127.0.0.1/%1").arg(silentPort), database}, 800},
        {"keep-alive server, given up",
         {firebird, QStringLiteral("127.0.0.1/%1").arg(keepAlivePort), database}, 1500},
    };
}

bool ExitLoopTest::runRound(const Round &round, int delayMs, QString &problem)
{
    QProcess program;
    program.setProgram(QStringLiteral(TAVRO_DRIVER_PATH));
    program.setArguments(QStringList{m_folder.path()} + round.arguments);
    program.start();
    if (!program.waitForStarted(10000)) {
        problem = QStringLiteral("did not start");
        return false;
    }
    QElapsedTimer started;
    started.start();
    // readAllStandardOutput drains what has arrived, so each turn looks only at new output;
    // waitForReadyRead wakes the loop at least every 100 ms.
    while (!program.readAllStandardOutput().contains("checking")) {
        if (started.hasExpired(30000) || program.state() != QProcess::Running) {
            problem = QStringLiteral("never pressed the button");
            program.kill();
            program.waitForFinished();
            return false;
        }
        program.waitForReadyRead(100);
    }
    // A random wait inside the round's window places SIGTERM at different points of the check.
    QTest::qSleep(delayMs);
    QElapsedTimer ending;
    // Timed from just before the signal, so tookMs covers the driver's whole reaction.
    ending.start();
    ::kill(pid_t(program.processId()), SIGTERM);
    const bool finished = program.waitForFinished(kEndWithinMs);
    const qint64 tookMs = ending.elapsed();
    m_longestEndMs = std::max(m_longestEndMs, tookMs);
    if (!finished) {
        program.kill();
        program.waitForFinished();
        problem = QStringLiteral("still running %1 ms after SIGTERM").arg(kEndWithinMs);
        return false;
    }
    // A death by the signal itself reports CrashExit, so only a handled exit with code zero
    // passes.
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        // The last 2000 bytes of the driver's standard error are kept for the log.
        problem = QStringLiteral("ended with status %1, code %2 after %3 ms: %4")
                      .arg(int(program.exitStatus()))
                      .arg(program.exitCode())
                      .arg(tookMs)
                      .arg(QString::fromLocal8Bit(program.readAllStandardError().right(2000)));
        return false;
    }
    return true;
}

void ExitLoopTest::everyRoundEndsInOrder()
{
    // value(1) is empty when no count was given, and toInt then yields 0, which the next check
    // rejects.
    const int count = QCoreApplication::arguments().value(1).toInt();
    QVERIFY2(count > 0, "the rounds count is the first argument");

    const SilentServer silent;
    // Both servers stay up for the whole loop, so every round of a kind uses the same ports. The
    // keep-alive one sends a Firebird client a packet every second, so that client's attach never
    // ends by itself.
    const HostileServer keepAlive(HostileServer::Behaviour::FirebirdKeepAlive);
    QVERIFY(silent.listening() && keepAlive.listening());
    const QList<Round> kinds = rounds(silent.port(), keepAlive.port());

    int failures = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        // Kinds repeat in order: with 12 rounds and 5 kinds, round 7 is kind 2, the MySQL success.
        const Round &round = kinds.at(i % kinds.size());
        // bounded excludes its upper limit, hence the + 1: for 2500 the delay is 0 to 2500 ms.
        const int delayMs = QRandomGenerator::global()->bounded(round.latestSignalMs + 1);
        QString problem;
        if (!runRound(round, delayMs, problem)) {
            qWarning("round %d (%s, signal after %d ms): %s", i, round.name, delayMs,
                     qPrintable(problem));
            ++failures;
        }
    }
    qInfo("%d rounds in %lld s; the longest end took %lld ms after SIGTERM", count,
          clock.elapsed() / 1000, m_longestEndMs);
    // Failing only after the loop lets every round run and log its problem.
    QCOMPARE(failures, 0);
}

// The rounds count is not an argument for QTest.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ExitLoopTest test;
    // Only the program name reaches qExec; the count stays readable through
    // QCoreApplication::arguments.
    return QTest::qExec(&test, QStringList{QCoreApplication::arguments().first()});
}
#include "tst_exit_loop.moc"
