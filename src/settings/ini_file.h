#pragma once

#include <QString>

// The settings-file object: bound to a path, it reads or writes one value per
// call and keeps nothing between calls; each call sees the file as it is on disk.
class IniFile
{
public:
    // The most characters a read gives back.
    static constexpr int kMaxValueLength = 2047;

    explicit IniFile(const QString &path) : m_path(path) {}

    const QString &path() const { return m_path; }

    // The stored value, at most kMaxValueLength characters; `defaultValue`
    // (cut the same way) when the folder, file, section or key is missing or
    // the file cannot be read.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

    // Stores one value; false, with the file unchanged, when it cannot.
    bool writeString(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};
