#pragma once

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A temporary executable folder for the window: settingsFilePath() points into it while the
// object lives. The ini folder is created unless asked not to; fixtures are copied from the
// tests' data folder (WINDOW_TEST_DATA).
class SettingsFolder
{
public:
    enum IniFolder { WithIniFolder, WithoutIniFolder };

    explicit SettingsFolder(IniFolder iniFolder = WithIniFolder)
    {
        setExecutableFolderOverride(m_folder.path());
        if (iniFolder == WithIniFolder)
            QDir(m_folder.path()).mkdir(QStringLiteral("ini"));
    }
    ~SettingsFolder() { setExecutableFolderOverride(QString()); }
    SettingsFolder(const SettingsFolder &) = delete;
    SettingsFolder &operator=(const SettingsFolder &) = delete;

    QString path() const { return m_folder.path(); }
    QString settingsFile() const { return settingsFilePath(); }

    // Puts the fixture `name` in place as com.ini; false when it cannot.
    bool useFixture(const QString &name) const
    {
        const QByteArray contents = fixture(name);
        return !contents.isEmpty() && writeSettings(contents);
    }
    bool writeSettings(const QByteArray &contents) const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(contents) == contents.size();
    }
    // The bytes of com.ini, or a null array when there is no such file.
    QByteArray settings() const { return bytesOf(settingsFile()); }

    static QByteArray fixture(const QString &name)
    {
        return bytesOf(QStringLiteral(WINDOW_TEST_DATA "/") + name);
    }

private:
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    QTemporaryDir m_folder;
};
