// Time from the start of a process to its window shown and filled from a
// realistic com.ini, headless. Run without arguments: starts itself again and
// again and prints the median. Started with "--show <folder>": builds the
// application and the window as the program does, with <folder> as the
// executable folder, says "shown" once the window's first show (which loads
// the settings) is done and painted, and ends.
#include "ApplicationSetup.h"
#include "Principal.h"
#include "Platform.h"
#include "RealisticSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 21;

int showWindow(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    setUpApplication();
    setExecutableFolderOverride(folder);
    Tfrmprincipal window;
    window.show();
    QTimer::singleShot(0, &window, [] {
        std::printf("shown\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

double startAndWaitForTheWindow(const QString &program, const QString &folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--show"), folder});
    while (!child.canReadLine() && child.waitForReadyRead(30000)) {
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    const bool shown = child.readLine().trimmed() == "shown";
    child.waitForFinished(30000);
    return shown ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--show")
        return showWindow(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const SettingsFolder folder;
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = startAndWaitForTheWindow(QCoreApplication::applicationFilePath(), folder.folder());
        if (ms < 0) {
            std::fprintf(stderr, "the window did not show\n");
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("process start to window shown and filled: median %.1f ms, fastest %.1f ms, slowest %.1f ms (%d runs)\n",
                times[times.size() / 2], times.front(), times.back(), kRuns);
    return 0;
}
