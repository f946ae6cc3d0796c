// The application around the window: its translations and how it ends.

#include "ApplicationSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <optional>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether the process has taken SIGTERM for itself (blocked, to be read in its event loop),
// as the kernel reports it for the main thread.
bool takesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("SigBlk:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// Xvfb shows nothing by itself: the test reads its windows with these.
bool windowReadersInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty();
}

// An X server of the test's own (Xvfb) on a free display, for what only a real one shows.
class XServer
{
public:
    XServer()
    {
        if (!installed() || !windowReadersInstalled())
            return;
        for (int number = 90; number < 190 && m_display.isEmpty(); ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_server.start(QStringLiteral("/usr/bin/Xvfb"),
                           {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-noreset"), // no reset between probes
                            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
            // Its socket only: with a bare ":N" the X libraries fall back to TCP on localhost
            // while the server is starting.
            const QString display = QStringLiteral("unix:%1").arg(number);
            // Ready once it answers; a socket file alone may be left from an earlier server.
            if (m_server.waitForStarted()
                && QTest::qWaitFor([&] { return answers(display) || m_server.state() != QProcess::Running; }, 10000)
                && m_server.state() == QProcess::Running) {
                m_display = display;
            } else {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
    }
    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

    bool installed() const { return QFileInfo::exists(QStringLiteral("/usr/bin/Xvfb")); }

    static bool answers(const QString &display)
    {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display, QStringLiteral("-root")});
        return xwininfo.waitForFinished(5000) && xwininfo.exitStatus() == QProcess::NormalExit
               && xwininfo.exitCode() == 0;
    }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

struct ShownWindow
{
    QString id;
    QString windowClass; // as xwininfo lists it: "instance" "class"
};

// The window whose caption is exactly `caption`, or nothing while there is none.
std::optional<ShownWindow> windowCaptioned(const QString &display, const QString &caption)
{
    QProcess xwininfo;
    // xwininfo prints names in the locale's character set: without a UTF-8 locale (LANG unset)
    // "Atenção" would come out escaped.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xwininfo.setProcessEnvironment(environment);
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(5000) || xwininfo.exitCode() != 0)
        return std::nullopt;
    const QString listed = QLatin1Char('"') + caption + QStringLiteral("\": (");
    const QStringList lines = QString::fromUtf8(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype at = line.indexOf(listed);
        if (at >= 0)
            return ShownWindow{line.trimmed().section(QLatin1Char(' '), 0, 0),
                               line.mid(at + listed.size()).section(QLatin1Char(')'), 0, 0)};
    }
    return std::nullopt;
}

// The five numbers of the window's _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
QList<uint> motifHintsOf(const QString &display, const QString &id)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-id"), id,
                                          QStringLiteral("_MOTIF_WM_HINTS")});
    if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0)
        return {};
    QList<uint> numbers;
    const QString values = QString::fromUtf8(xprop.readAllStandardOutput()).section(QLatin1Char('='), 1);
    for (const QString &value : values.split(QLatin1Char(','))) {
        bool ok = false;
        numbers.append(value.trimmed().toUInt(&ok, 16));
        if (!ok)
            return {};
    }
    return numbers;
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
    // Under the sanitizers the deliberate SIGSEGV is the kernel's to handle, not a report.
    const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS");
    const QByteArray childSanitizerOptions = sanitizerOptions + ":handle_segv=0";
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit unlimited {RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &unlimited);
        if (::chdir(workingFolder.constData()) == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (!sanitizerOptions.isEmpty())
                ::setenv("ASAN_OPTIONS", childSanitizerOptions.constData(), 1);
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
    void cleanupTestCase() { m_xServer.reset(); }
    void brazilianDesktopSpeaksPortuguese();
    void windowMatchesItsMenuEntry();
    void captionsAreExactlyTheProgramsOwn_data();
    void captionsAreExactlyTheProgramsOwn();
    void terminationEndsWithoutTheQuestion_data();
    void terminationEndsWithoutTheQuestion();
    void crashLeavesNoCoreFile();

private:
    std::unique_ptr<XServer> m_xServer; // started by the first test that needs one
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
    // The folder chooser has the caption Qt gives it (the probe runs in the C locale).
    QTest::newRow("folder chooser") << "folder" << "Find Directory";
    QTest::newRow("main window") << "window" << "Tavro 2018 - Config";
}

// Qt adds the application's display name to every caption on X11; the program's captions
// stay exactly as designed, and the window class still names the program.
void TestApplication::captionsAreExactlyTheProgramsOwn()
{
    QFETCH(QString, shown);
    QFETCH(QString, caption);
    if (!m_xServer)
        m_xServer = std::make_unique<XServer>();
    const XServer &server = *m_xServer;
    if (!server.installed())
        QSKIP("no Xvfb on this machine");
    QVERIFY2(windowReadersInstalled(), "Xvfb is installed but xwininfo or xprop (x11-utils) is not");
    QVERIFY2(!server.display().isEmpty(), "Xvfb did not start");

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(CAPTION_PROBE_PATH), {shown});
    QVERIFY(probe.waitForStarted());
    std::optional<ShownWindow> window;
    const bool found = QTest::qWaitFor([&] {
        window = windowCaptioned(server.display(), caption);
        return window || probe.state() != QProcess::Running;
    }, 15000);
    const QList<uint> hints = window ? motifHintsOf(server.display(), window->id) : QList<uint>();
    probe.kill();
    probe.waitForFinished();
    QVERIFY2(found && window, qPrintable("no window captioned " + caption + ": "
                                         + QString::fromLocal8Bit(probe.readAllStandardError())));
    QVERIFY2(window->windowClass.endsWith(QStringLiteral("\"tavro-config\"")), qPrintable(window->windowClass));
    if (shown != QLatin1String("window"))
        return;
    // The main window's frame: a caption and closing, no minimise or maximise.
    enum : uint { Functions = 1, Decorations = 2, FuncClose = 0x20, FuncMinMax = 0x08 | 0x10,
                  DecorTitle = 0x08, DecorMinMax = 0x20 | 0x40 };
    QCOMPARE(hints.size(), 5);
    QCOMPARE(hints[0] & (Functions | Decorations), uint(Functions | Decorations));
    QCOMPARE(hints[1] & (FuncClose | FuncMinMax), uint(FuncClose));
    QCOMPARE(hints[2] & (DecorTitle | DecorMinMax), uint(DecorTitle));
}

void TestApplication::terminationEndsWithoutTheQuestion_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestApplication::terminationEndsWithoutTheQuestion()
{
    QFETCH(int, signal);

    QProcess program;
    program.setProgram(QStringLiteral(TAVRO_CONF_PATH));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start();
    QVERIFY(program.waitForStarted());
    QVERIFY(QTest::qWaitFor([&] { return takesTermination(program.processId()); }, 10000));

    ::kill(pid_t(program.processId()), signal);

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
                            [](pid_t pid) { return runs(pid, "tavro_conf") && takesTermination(pid); }));
    QVERIFY(QDir(programFolder.path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
