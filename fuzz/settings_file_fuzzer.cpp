// Feeds arbitrary bytes as com.ini and an arbitrary sequence of reads and
// writes to LeInistr and GravaIni, and checks after every step what the rest
// of the program relies on:
// - a read changes nothing and answers the same when asked again;
// - a write that is refused raises EIniFileException and leaves the file as it was;
// - a stored write changes no line but its key's own (or adds it), every other
//   key reads back as before, and the written value reads back as written,
//   apart from the cut at the first line break or zero character and at 2047
//   characters.
// Any broken rule aborts, which libFuzzer reports with the input.

#include "IniFile.h"
#include "IniTextEncoding.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kMostOperations = 16;
constexpr int kMostCheckedPairs = 48;

struct NamePair
{
    QString section;
    QString key;
};

[[noreturn]] void fail(const char *rule, const NamePair &names = {})
{
    std::fprintf(stderr, "broken rule: %s [%s] %s\n", rule, qUtf8Printable(names.section),
                 qUtf8Printable(names.key));
    std::abort();
}

// A folder of its own in memory where possible, so that the durable writes
// cost little.
QString scratchIniPath()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString folder = QStringLiteral("%1/tavro-fuzz-%2").arg(base).arg(::getpid());
    QDir().mkpath(folder + QStringLiteral("/ini"));
    return folder + QStringLiteral("/ini/com.ini");
}

const QString &iniPath()
{
    static const QString path = scratchIniPath();
    return path;
}

void putFile(const QByteArray &bytes)
{
    QFile file(iniPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot prepare the file");
}

QByteArray fileBytes()
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList linesOf(const QByteArray &bytes)
{
    QString text = decodeIniText(bytes).text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString trimmedBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool sameNames(const NamePair &a, const NamePair &b)
{
    return trimmedBlanks(a.section).compare(trimmedBlanks(b.section), Qt::CaseInsensitive) == 0
        && trimmedBlanks(a.key).compare(trimmedBlanks(b.key), Qt::CaseInsensitive) == 0;
}

// The section and key names the file itself spells, each key with the
// section it stands in, then some of the schema's.
QVector<NamePair> pairsToCheck(const QStringList &lines)
{
    QVector<NamePair> pairs;
    QString section;
    for (const QString &line : lines) {
        if (pairs.size() >= kMostCheckedPairs / 2)
            break;
        const QString trimmed = trimmedBlanks(line);
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']')))
            section = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1);
        else if (trimmed.contains(QLatin1Char('=')))
            pairs.append({section, trimmed.left(trimmed.indexOf(QLatin1Char('=')))});
    }
    for (const SettingKey &entry : settingsSchema()) {
        if (pairs.size() >= kMostCheckedPairs)
            break;
        pairs.append({entry.section, entry.key});
    }
    return pairs;
}

const QString kAbsent = QStringLiteral("\x01absent\x02");

QVector<QString> readAll(const QVector<NamePair> &pairs)
{
    QVector<QString> values;
    for (const NamePair &pair : pairs)
        values.append(LeInistr(iniPath(), pair.section, pair.key, kAbsent));
    return values;
}

// Text from the fuzzer's bytes, in one of the ways a value reaches the file:
// typed (any UTF-16, lone surrogates included), pasted UTF-8, or code-page bytes.
QString textFrom(FuzzedDataProvider &data, size_t mostBytes)
{
    const int form = data.ConsumeIntegralInRange(0, 2);
    const std::string raw = data.ConsumeRandomLengthString(mostBytes);
    if (form == 0)
        return QString(reinterpret_cast<const QChar *>(raw.data()), qsizetype(raw.size() / 2));
    if (form == 1)
        return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

// Mostly names the file or the schema already holds, so that writes replace
// and insert as often as they append.
NamePair namesFrom(FuzzedDataProvider &data, const QVector<NamePair> &known)
{
    if (!known.isEmpty() && data.ConsumeBool())
        return known[data.ConsumeIntegralInRange<qsizetype>(0, known.size() - 1)];
    return {textFrom(data, 24), textFrom(data, 24)};
}

QString expectedReadBack(const QString &written)
{
    qsizetype end = 0;
    while (end < written.size() && written[end] != QLatin1Char('\r') && written[end] != QLatin1Char('\n')
           && !written[end].isNull())
        ++end;
    return written.left(std::min<qsizetype>(end, IniFile::kMaxValueLength));
}

bool isKeyLineOf(const QString &line, const NamePair &names)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals > 0 && trimmedBlanks(line.left(equals)).compare(trimmedBlanks(names.key), Qt::CaseInsensitive) == 0;
}

bool isSectionLineOf(const QString &line, const NamePair &names)
{
    const QString trimmed = trimmedBlanks(line);
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))
        && trimmedBlanks(trimmed.mid(1, trimmed.size() - 2)).compare(trimmedBlanks(names.section), Qt::CaseInsensitive) == 0;
}

// The new lines are the old ones with the key's line replaced, the key's line
// inserted, or the section's line and the key's line added at the end.
bool changedOnlyTheKeyLine(const QStringList &before, const QStringList &after, const NamePair &names)
{
    qsizetype first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    switch (after.size() - before.size()) {
    case 0:
        return first == before.size()
            || (isKeyLineOf(after[first], names) && before.mid(first + 1) == after.mid(first + 1));
    case 1:
        return isKeyLineOf(after[first], names) && before.mid(first) == after.mid(first + 1);
    case 2:
        return first == before.size() && isSectionLineOf(after[first], names) && isKeyLineOf(after[first + 1], names);
    default:
        return false;
    }
}

void checkRead(FuzzedDataProvider &data, const QVector<NamePair> &known)
{
    const QByteArray before = fileBytes();
    const NamePair names = namesFrom(data, known);
    const QString fallback = textFrom(data, 64);
    const QString first = LeInistr(iniPath(), names.section, names.key, fallback);
    if (first.size() > IniFile::kMaxValueLength)
        fail("a read gave more than 2047 characters", names);
    if (LeInistr(iniPath(), names.section, names.key, fallback) != first)
        fail("two reads of the same key differ", names);
    if (fileBytes() != before)
        fail("a read changed the file", names);
}

void checkWrite(FuzzedDataProvider &data, const QVector<NamePair> &known)
{
    const QByteArray before = fileBytes();
    const QStringList linesBefore = linesOf(before);
    const QVector<NamePair> pairs = pairsToCheck(linesBefore);
    const QVector<QString> valuesBefore = readAll(pairs);

    const NamePair names = namesFrom(data, known);
    const QString value = textFrom(data, 4200);
    try {
        GravaIni(names.section, names.key, value, iniPath());
    } catch (const EIniFileException &) {
        if (fileBytes() != before)
            fail("a refused write changed the file", names);
        return;
    }

    if (LeInistr(iniPath(), names.section, names.key, kAbsent) != expectedReadBack(value))
        fail("the written value does not read back as written", names);
    if (!changedOnlyTheKeyLine(linesBefore, linesOf(fileBytes()), names))
        fail("a write changed another line", names);
    const QVector<QString> valuesAfter = readAll(pairs);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (!sameNames(pairs[i], names) && valuesAfter[i] != valuesBefore[i])
            fail("another key reads back differently after a write", pairs[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    putFile(QByteArray::fromStdString(data.ConsumeRandomLengthString(size)));
    for (int step = 0; step < kMostOperations && data.remaining_bytes() > 0; ++step) {
        const QVector<NamePair> known = pairsToCheck(linesOf(fileBytes()));
        if (data.ConsumeBool())
            checkWrite(data, known);
        else
            checkRead(data, known);
    }
    return 0;
}
