// One read, one write, and the reads of a load and the writes of a save, on a
// settings file holding all 53 keys with realistic values.
#include "settings_file.h"
#include "settings_schema.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLoadReads = 50;
constexpr int kSaveWrites = 49;

QString realisticValue(const SettingKey &entry)
{
    switch (entry.encoding) {
    case SettingEncoding::Flag:
        return encodeFlag(true);
    case SettingEncoding::SecureFlag:
        return encodeSecureFlag(false);
    case SettingEncoding::DatabaseKind:
        return SettingValue::Firebird;
    case SettingEncoding::Memo:
        return QStringLiteral("Prezado cliente, segue em anexo o documento solicitado.\r\nAtenciosamente,\r\n");
    case SettingEncoding::Scrambled:
        return QStringLiteral("\xE8\xED\xE6\xFC");
    case SettingEncoding::Text:
        break;
    }
    if (entry.key.startsWith(QLatin1String("Host")))
        return QStringLiteral("smtp.exemplo.com.br");
    if (entry.key.startsWith(QLatin1String("Port")))
        return QStringLiteral("587");
    if (entry.key.startsWith(QLatin1String("img")))
        return QStringLiteral("C:\\MORVANTA\\IMAGENS\\PRODUTOS");
    if (entry.key == QLatin1String("tmp-blk"))
        return QStringLiteral("00:15:00");
    return QString::fromUtf8("Orçamento nº 1234 - Tavro");
}

// A folder with ini/com.ini holding every key of the schema.
class SettingsFolder
{
public:
    SettingsFolder()
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("ini"));
        for (const SettingKey &entry : settingsSchema())
            GravaIni(entry.section, entry.key, realisticValue(entry), path());
    }
    QString path() const { return m_dir.path() + QStringLiteral("/ini/com.ini"); }

private:
    QTemporaryDir m_dir;
};

const SettingKey &keyNumber(int i)
{
    const QVector<SettingKey> &schema = settingsSchema();
    return schema[i % schema.size()];
}

void oneRead(benchmark::State &state)
{
    SettingsFolder folder;
    const SettingKey &entry = settingKey(QStringLiteral("HostCot"));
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

} // namespace

BENCHMARK(oneRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(oneWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(loadSizedReads)->Unit(benchmark::kMillisecond);
BENCHMARK(saveSizedWrites)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
