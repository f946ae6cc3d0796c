/*
 * Implements the settings commands against the schema. show loads each schema key as the window
 * would and prints it as text or JSON. set checks every pair before any write, and import copies
 * the schema keys that a source ini holds. Both set and import store through one SettingsBatch
 * commit, and a failed write becomes a CommandError.
 */
#include "SettingsCommands.h"

#include "Invocation.h"
#include "Output.h"

#include "FileReplacement.h"
#include "IniDocument.h"
#include "Platform.h"
#include "SettingValues.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QFileInfo>

namespace {

const QString kHiddenPassword = QStringLiteral("********");

QString nameOf(const SettingKey &key)
{
    return key.section + QLatin1Char('/') + key.key;
}

QString jsonString(const QString &text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

void printJson(const QList<std::pair<QString, QString>> &values)
{
    QStringList members;
    for (const auto &[name, value] : values)
        members << QStringLiteral("  %1: %2").arg(jsonString(name), jsonString(value));
    // Members keep the schema's order, one per line, separated by commas.
    printLine(QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) + QStringLiteral("\n}"));
}

// One section, key and value to store.
struct Write
{
    QString section;
    QString key;
    QString value;
};

const SettingKey *keyNamed(const QString &section, const QString &key)
{
    // Section and key match case-insensitively and the schema's entry is returned, so a pair
    // spelled in another case is stored under the schema's own spelling.
    for (const SettingKey &entry : settingsSchema()) {
        if (entry.section.compare(section, Qt::CaseInsensitive) == 0
            && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

// One pair of `set`, checked; the message names the pair by its position or its key, never
// by its value, which may be a password.
Write checkedPair(const QString &pair, int position)
{
    const qsizetype equals = pair.indexOf(QLatin1Char('='));
    // The slash is sought only before the "=", so a "/" in the value cannot move the split;
    // "A/B/C=v" splits at the first slash into section A and key B/C.
    const qsizetype slash = pair.left(equals).indexOf(QLatin1Char('/'));
    if (equals < 0 || slash < 0)
        throw CommandError(QStringLiteral("o par %1 não tem a forma SEÇÃO/chave=valor").arg(position));
    const QString name = pair.left(equals);
    const QString value = pair.mid(equals + 1);
    const SettingKey *key = keyNamed(name.left(slash), name.mid(slash + 1));
    if (!key)
        throw CommandError(QStringLiteral("chave desconhecida: %1").arg(name));
    const QString problem = valueProblem(*key, value);
    if (!problem.isEmpty())
        throw CommandError(QStringLiteral("valor inválido para %1: %2").arg(nameOf(*key), problem));
    // The stored form comes from storedValue and may differ from the text that was given.
    return {key->section, key->key, storedValue(*key, value)};
}

void storeAll(const QVector<Write> &writes, const QString &path)
{
    try {
        // All writes go into one batch that is committed once, and an ini error at any step
        // becomes the single "cannot write" line.
        SettingsBatch batch(path);
        for (const Write &write : writes)
            batch.write(write.section, write.key, write.value);
        batch.commit();
    } catch (const EIniFileException &) {
        throw CommandError(QStringLiteral("não foi possível gravar %1").arg(path));
    }
}

} // namespace

int showSettings(const QString &path, bool reveal, bool json)
{
    QList<std::pair<QString, QString>> values;
    for (const SettingKey &key : settingsSchema()) {
        const QString value = loadedValue(key, LeInistr(path, key.section, key.key, key.readDefault));
        // An empty password prints as empty, so an unset password stays visible as unset even
        // without --reveal.
        const bool hidden = holdsPassword(key) && !reveal && !value.isEmpty();
        values.append({nameOf(key), hidden ? kHiddenPassword : value});
    }
    if (json) {
        printJson(values);
        return ExitSuccess;
    }
    for (const auto &[name, value] : values)
        printLine(name + QLatin1Char('=') + value);
    return ExitSuccess;
}

int setSettings(const QString &path, const QStringList &pairs)
{
    QVector<Write> values;
    // Every pair is checked before storeAll runs, so the first bad pair throws with nothing
    // written; positions count from 1.
    for (int i = 0; i < pairs.size(); ++i)
        values.append(checkedPair(pairs.at(i), i + 1));
    storeAll(values, path);
    return ExitSuccess;
}

int importSettings(const QString &path, const QString &sourcePath)
{
    // A relative source is resolved against the working directory, and that absolute path is what
    // the messages name.
    const QString source = QFileInfo(sourcePath).absoluteFilePath();
    const std::optional<QByteArray> contents = readWholeFile(pathBytes(source));
    if (!contents)
        throw CommandError(QStringLiteral("não foi possível ler %1").arg(source));
    const IniDocument document = IniDocument::fromBytes(*contents);
    QVector<Write> values;
    for (const SettingKey &key : settingsSchema()) {
        // Keys that the source lacks are skipped, and the values found are copied as written in
        // the source.
        if (const std::optional<QString> value = document.value(key.section, key.key))
            values.append({key.section, key.key, *value});
    }
    // With nothing found no write happens, yet the count line still reports 0 keys.
    if (!values.isEmpty())
        storeAll(values, path);
    printLine(QStringLiteral("%1 chave(s) importada(s) de %2").arg(values.size()).arg(source));
    return ExitSuccess;
}
