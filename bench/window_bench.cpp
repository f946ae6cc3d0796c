// The window's full load (FormShow) and full save (AdvGlowButton2Click, with
// its durable writes) on a realistic com.ini, headless.
#include "Principal.h"
#include "Platform.h"
#include "RealisticSettings.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void fullLoad(benchmark::State &state)
{
    SettingsFolder folder;
    // Makes the temporary folder the executable folder, where the window looks for ini/com.ini; it
    // is cleared at the end so later benchmarks do not inherit it.
    setExecutableFolderOverride(folder.folder());
    Tfrmprincipal window;
    for (auto _ : state)
        window.FormShow(&window);
    setExecutableFolderOverride(QString());
}

void fullSave(benchmark::State &state)
{
    SettingsFolder folder;
    setExecutableFolderOverride(folder.folder());
    Tfrmprincipal window;
    // One load before timing, so each save writes the values the window took from the file.
    window.FormShow(&window);
    int writes = 0;
    // Counts each write the save makes and answers true; the previous interceptor is put back
    // after the loop.
    const auto previous = SettingsFileTesting::setWriteInterceptor(
        [&writes](const QString &, const QString &, const QString &, const QString &) {
            ++writes;
            return true;
        });
    for (auto _ : state)
        window.AdvGlowButton2Click(&window);
    SettingsFileTesting::setWriteInterceptor(previous);
    // kAvgIterations divides the total by the iterations, giving the writes of one save.
    state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
    setExecutableFolderOverride(QString());
}

} // namespace

BENCHMARK(fullLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(fullSave)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the caller chose one, so the benchmarks run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
