// One read, one write, and the reads of a load and the writes of a save, on a
// settings file holding all 53 keys with realistic values.
#include "RealisticSettings.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kLoadReads = 50;
constexpr int kSaveWrites = 49;

const SettingKey &keyNumber(int i)
{
    const QVector<SettingKey> &schema = settingsSchema();
    return schema[i % schema.size()];
}

void oneRead(benchmark::State &state)
{
    SettingsFolder folder;
    const SettingKey &entry = settingKey(SettingId::PurchaseMailHost);
    for (auto _ : state)
        benchmark::DoNotOptimize(LeInistr(folder.path(), entry.section, entry.key, entry.readDefault));
}

void oneWrite(benchmark::State &state)
{
    SettingsFolder folder;
    int round = 0;
    for (auto _ : state)
        GravaIni(SettingsSection::Email, QStringLiteral("HostCot"), QStringLiteral("smtp%1.exemplo.com.br").arg(++round % 2),
                 folder.path());
}

void loadSizedReads(benchmark::State &state)
{
    SettingsFolder folder;
    for (auto _ : state) {
        for (int i = 0; i < kLoadReads; ++i) {
            const SettingKey &entry = keyNumber(i);
            benchmark::DoNotOptimize(LeInistr(folder.path(), entry.section, entry.key, entry.readDefault));
        }
    }
}

void saveSizedWrites(benchmark::State &state)
{
    SettingsFolder folder;
    for (auto _ : state) {
        for (int i = 0; i < kSaveWrites; ++i) {
            const SettingKey &entry = keyNumber(i);
            GravaIni(entry.section, entry.key, realisticValue(entry), folder.path());
        }
    }
}

// The same writes as one batch: what "&Confirmar" costs now, one replacement.
void saveSizedBatch(benchmark::State &state)
{
    SettingsFolder folder;
    for (auto _ : state) {
        SettingsBatch batch(folder.path());
        for (int i = 0; i < kSaveWrites; ++i) {
            const SettingKey &entry = keyNumber(i);
            batch.write(entry.section, entry.key, realisticValue(entry));
        }
        batch.commit();
    }
}

// The floor a load is measured against: as many plain open-read-close calls
// of the same file, with nothing parsed.
void plainReadsFloor(benchmark::State &state)
{
    SettingsFolder folder;
    const QByteArray path = QFile::encodeName(folder.path());
    char buffer[65536];
    for (auto _ : state) {
        for (int i = 0; i < kLoadReads; ++i) {
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            ::close(fd);
        }
    }
}

// The floor a save is measured against: as many plain writes of a file of the
// same size, each to a new file that is flushed and renamed over the old one.
void plainDurableWritesFloor(benchmark::State &state)
{
    SettingsFolder folder;
    QFile file(folder.path());
    file.open(QIODevice::ReadOnly);
    const QByteArray contents = file.readAll();
    const QByteArray path = QFile::encodeName(folder.path());
    const QByteArray temporary = path + ".floor";
    for (auto _ : state) {
        for (int i = 0; i < kSaveWrites; ++i) {
            const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            benchmark::DoNotOptimize(::write(fd, contents.constData(), contents.size()));
            ::fsync(fd);
            ::close(fd);
            ::rename(temporary.constData(), path.constData());
        }
    }
}

} // namespace

BENCHMARK(oneRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(oneWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(loadSizedReads)->Unit(benchmark::kMillisecond);
BENCHMARK(saveSizedWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(saveSizedBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(plainReadsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(plainDurableWritesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
