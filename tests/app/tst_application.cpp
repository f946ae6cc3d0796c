// The application around the window: its translations and how it ends.

#include "ApplicationSetup.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// Whether the process has a handler of its own for SIGTERM, as the kernel reports it.
bool catchesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void brazilianDesktopSpeaksPortuguese();
    void windowMatchesItsMenuEntry();
    void terminationEndsWithoutTheQuestion();
};

void TestApplication::brazilianDesktopSpeaksPortuguese()
{
    QVERIFY(installQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Não"));
}

void TestApplication::windowMatchesItsMenuEntry()
{
    setUpApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tavro-config"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Tavro 2018 - Config"));
}

void TestApplication::terminationEndsWithoutTheQuestion()
{
    QProcess program;
    program.setProgram(QStringLiteral(TAVRO_CONF_PATH));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start();
    QVERIFY(program.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return catchesTermination(program.processId()); }, 10000));

    ::kill(pid_t(program.processId()), SIGTERM);

    // The abandon question would keep the program waiting for an answer.
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
