// Time from the start of a process to its window shown and filled from a realistic
// com.ini, headless, against a floor: bare_window, a bare Qt window with as many widgets
// of each kind, started the same way; and, for both, the time to their first frame drawn.
// Run without arguments (or with "--runs N"): counts the window's widgets once, then starts
// the window and the floor in turns, N times each, and prints the medians and their ratios.
// Started with "--show <folder>": builds the application and the window as the program
// does, with <folder> as the executable folder, says "shown" once the window's first show
// (which loads the settings) is done, "painted" once its first frame is drawn, and ends.
// With "--census" it prints the window's widgets by kind, as bare_window takes them.
#include "ApplicationSetup.h"
#include "Principal.h"
#include "Platform.h"
#include "RealisticSettings.h"
#include "ShowAndSayShown.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kDefaultRuns = 41;

int showWindow(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    setUpApplication();
    setExecutableFolderOverride(folder);
    Tfrmprincipal window;
    return showAndSayShown(window);
}

// The standard kind a control is made of, as bare_window makes it; most derived first.
QString kindOf(const QWidget *widget)
{
    static const char *const kinds[] = {"QPlainTextEdit", "QLineEdit", "QCheckBox", "QRadioButton",
                                        "QPushButton", "QToolButton", "QGroupBox", "QLabel", "QFrame"};
    for (const char *kind : kinds) {
        if (widget->inherits(kind))
            return QString::fromLatin1(kind);
    }
    return QStringLiteral("QWidget");
}

// A part that a Qt widget makes for itself (a viewport, a scroll bar, a line edit's
// button), which bare_window's widgets make too.
bool isPartOfAQtWidget(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QLineEdit *>(p)
            || qobject_cast<const QComboBox *>(p))
            return true;
    }
    return false;
}

// The window's widgets by kind, shown and hidden after its first show: "<kind>=<shown>,<hidden>".
int census(int argc, char **argv)
{
    QApplication app(argc, argv);
    setUpApplication();
    const SettingsFolder folder;
    setExecutableFolderOverride(folder.folder());
    Tfrmprincipal window;
    window.show();
    QCoreApplication::processEvents();
    std::map<QString, std::pair<int, int>> counts;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (isPartOfAQtWidget(widget, &window))
            continue;
        auto &count = counts[kindOf(widget)];
        ++(widget->isVisibleTo(&window) ? count.first : count.second);
    }
    for (const auto &[kind, count] : counts)
        std::printf("%s=%d,%d\n", qPrintable(kind), count.first, count.second);
    return 0;
}

QStringList censusOfTheWindow()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--census")});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return {};
    return QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Milliseconds from starting the program to its "shown" and to its "painted", or -1 when it
// never said so.
struct StartTimes
{
    double shown = -1;
    double painted = -1;
};

StartTimes startAndWaitForTheWindow(const QString &program, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    StartTimes times;
    const std::pair<double *, QByteArray> moments[] = {{&times.shown, "shown"}, {&times.painted, "painted"}};
    for (const auto &[moment, word] : moments) {
        while (!child.canReadLine() && child.waitForReadyRead(30000)) {
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!child.canReadLine() || child.readLine().trimmed() != word)
            break;
        *moment = ms;
    }
    child.waitForFinished(30000);
    return times;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Prints the medians of one moment for the window and its floor; returns their ratio.
double report(const char *moment, double StartTimes::*field, const std::vector<StartTimes> &window,
              const std::vector<StartTimes> &floor)
{
    const auto column = [field](const std::vector<StartTimes> &runs) {
        std::vector<double> times;
        for (const StartTimes &run : runs)
            times.push_back(run.*field);
        return times;
    };
    const auto row = [](const char *who, const std::vector<double> &times) {
        std::printf("  %-29s median %.1f ms (fastest %.1f, slowest %.1f)\n", who, median(times),
                    *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    };
    const std::vector<double> windowTimes = column(window);
    const std::vector<double> floorTimes = column(floor);
    std::printf("%s:\n", moment);
    row("the window:", windowTimes);
    row("bare Qt window, same widgets:", floorTimes);
    return median(windowTimes) / median(floorTimes);
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--show")
        return showWindow(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && QByteArray(argv[1]) == "--census")
        return census(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc == 3 && QByteArray(argv[1]) == "--runs" ? std::max(1, atoi(argv[2])) : kDefaultRuns;
    const QStringList widgets = censusOfTheWindow();
    if (widgets.isEmpty()) {
        std::fprintf(stderr, "could not count the window's widgets\n");
        return 1;
    }
    const QString floorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_window");
    const SettingsFolder folder;
    const QString loadBefore = loadAverage();
    std::vector<StartTimes> windowTimes;
    std::vector<StartTimes> floorTimes;
    // In turns, each first every other time, so that a change in the machine's load
    // weighs on both alike.
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool window = (run + turn) % 2 == 0;
            const StartTimes times = window ? startAndWaitForTheWindow(QCoreApplication::applicationFilePath(),
                                                                       {QStringLiteral("--show"), folder.folder()})
                                            : startAndWaitForTheWindow(floorProgram, widgets);
            if (times.shown < 0 || times.painted < 0) {
                std::fprintf(stderr, "%s did not show and paint\n", window ? "the window" : "the floor");
                return 1;
            }
            (window ? windowTimes : floorTimes).push_back(times);
        }
    }
    std::printf("widgets: %s\n", qPrintable(widgets.join(QLatin1Char(' '))));
    const double shownRatio = report("process start to window shown and filled", &StartTimes::shown,
                                     windowTimes, floorTimes);
    const double paintedRatio = report("process start to its first frame painted", &StartTimes::painted,
                                       windowTimes, floorTimes);
    std::printf("ratio %.2f shown (%.2f painted), %d runs each, load average %s before, %s after\n",
                shownRatio, paintedRatio, runs, qPrintable(loadBefore), qPrintable(loadAverage()));
    return 0;
}
