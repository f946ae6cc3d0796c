#pragma once

#include <QString>

// Reading the settings file: bound to a path, it reads one value per call and
// each call sees the file as it is on disk. The parsed text of the last file
// read is kept with its bytes and reused while the bytes are the same, so a
// load of fifty values parses the file once and never returns a stale value.
class IniFile
{
public:
    // The most characters a read gives back.
    static constexpr int kMaxValueLength = 2047;

    explicit IniFile(const QString &path) : m_path(path) {}

    const QString &path() const { return m_path; }

    // The stored value, at most kMaxValueLength characters; `defaultValue`
    // (cut the same way) when the folder, file, section or key is missing or
    // the file cannot be read (see readWholeFile()).
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

private:
    QString m_path;
};
