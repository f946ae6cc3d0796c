// The application around the window: its translations and how it ends.

#include "ApplicationSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QTest>

#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// An X server of the test's own (Xvfb) on a free display, for what only a real one shows.
class XServer
{
public:
    XServer()
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/bin/Xvfb")))
            return;
        for (int number = 90; number < 190 && m_display.isEmpty(); ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_server.start(QStringLiteral("/usr/bin/Xvfb"),
                           {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1024x768x24")});
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (m_server.waitForStarted()
                && QTest::qWaitFor([&] { return QFile::exists(socket) || m_server.state() != QProcess::Running; }, 10000)
                && m_server.state() == QProcess::Running)
                m_display = QStringLiteral(":%1").arg(number);
            else
                m_server.kill(), m_server.waitForFinished();
        }
    }
    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

    bool installed() const { return QFileInfo::exists(QStringLiteral("/usr/bin/Xvfb")); }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// The WM_CLASS of the window whose caption is exactly `caption`, as xwininfo lists it
// ("instance" "class"), or nothing while there is none.
QString windowClassOf(const QString &display, const QString &caption)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(5000) || xwininfo.exitCode() != 0)
        return QString();
    const QString listed = QLatin1Char('"') + caption + QStringLiteral("\": (");
    const QStringList lines = QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype at = line.indexOf(listed);
        if (at >= 0)
            return line.mid(at + listed.size()).section(QLatin1Char(')'), 0, 0);
    }
    return QString();
}

// Whether the process runs the program `name` (it has left the fork for it).
bool runs(pid_t pid, const QByteArray &name)
{
    QFile command(QStringLiteral("/proc/%1/comm").arg(pid));
    return command.open(QIODevice::ReadOnly) && command.readAll().trimmed() == name;
}

// Starts `program` in `folder` with core files allowed, crashes it with SIGSEGV once
// `started` says so, and tells whether the kernel reports a core dump.
bool crashDumpsCore(const char *program, const char *argument, const QString &folder,
                    const std::function<bool(pid_t)> &started)
{
    const QByteArray workingFolder = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit unlimited {RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &unlimited);
        if (::chdir(workingFolder.constData()) == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(program, program, argument, static_cast<char *>(nullptr));
        }
        ::_exit(127);
    }
    const bool ready = QTest::qWaitFor([&] { return started(child); }, 10000);
    ::kill(child, SIGSEGV);
    int status = 0;
    ::waitpid(child, &status, 0);
    return ready && WIFSIGNALED(status) && WCOREDUMP(status);
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void brazilianDesktopSpeaksPortuguese();
    void windowMatchesItsMenuEntry();
    void captionsAreExactlyTheProgramsOwn_data();
    void captionsAreExactlyTheProgramsOwn();
    void terminationEndsWithoutTheQuestion();
    void crashLeavesNoCoreFile();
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
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tavro-config"));
}

void TestApplication::captionsAreExactlyTheProgramsOwn_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("caption");
    QTest::newRow("message box") << "message" << QString::fromUtf8("Atenção");
    QTest::newRow("database file chooser") << "file" << "Localizar Banco de Dados SQL";
    QTest::newRow("main window") << "window" << "Tavro 2018 - Config";
}

// Qt adds the application's display name to every caption on X11; the program's captions
// stay exactly as designed, and the window class still names the program.
void TestApplication::captionsAreExactlyTheProgramsOwn()
{
    QFETCH(QString, shown);
    QFETCH(QString, caption);
    static XServer server;
    if (!server.installed())
        QSKIP("no Xvfb on this machine");
    QVERIFY2(!server.display().isEmpty(), "Xvfb did not start");

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(CAPTION_PROBE_PATH), {shown});
    QVERIFY(probe.waitForStarted());
    QString windowClass;
    const bool found = QTest::qWaitFor([&] {
        windowClass = windowClassOf(server.display(), caption);
        return !windowClass.isEmpty() || probe.state() != QProcess::Running;
    }, 15000);
    probe.kill();
    probe.waitForFinished();
    QVERIFY2(found && !windowClass.isEmpty(), qPrintable("no window captioned " + caption));
    QVERIFY2(windowClass.endsWith(QStringLiteral("\"tavro-config\"")), qPrintable(windowClass));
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

// The process holds the passwords of com.ini in memory.
void TestApplication::crashLeavesNoCoreFile()
{
    QTemporaryDir folder;
    // A process that does nothing about it shows that this system writes core files.
    if (!crashDumpsCore("/bin/sleep", "60", folder.path(), [](pid_t pid) { return runs(pid, "sleep"); }))
        QSKIP("this system writes no core files (core_pattern or limits)");

    QTemporaryDir programFolder;
    QVERIFY(!crashDumpsCore(TAVRO_CONF_PATH, nullptr, programFolder.path(),
                            [](pid_t pid) { return runs(pid, "tavro_conf") && catchesTermination(pid); }));
    QVERIFY(QDir(programFolder.path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
