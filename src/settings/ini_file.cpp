#include "ini_file.h"

#include "file_replacement.h"
#include "ini_document.h"

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    std::optional<QString> value;
    if (const std::optional<QByteArray> contents = readWholeFile(m_path))
        value = IniDocument::fromBytes(*contents).value(section, key);
    return value.value_or(defaultValue).left(kMaxValueLength);
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value) const
{
    if (!IniDocument::canStoreNames(section, key))
        return false;
    return replaceFileContents(m_path, [&](const QByteArray &oldContents) {
        IniDocument document = IniDocument::fromBytes(oldContents);
        document.setValue(section, key, value);
        return document.toBytes();
    });
}
