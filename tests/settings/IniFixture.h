#pragma once

#include "SettingsFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// A temporary executable folder with its `ini` folder, and com.ini in it.
class IniFixture
{
public:
    IniFixture() { QDir(m_dir.path()).mkdir(QStringLiteral("ini")); }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString iniPath() const { return folder() + QStringLiteral("ini/com.ini"); }

    void writeBytes(const QByteArray &bytes) const { writeBytesTo(iniPath(), bytes); }
    QByteArray bytes() const { return readBytes(iniPath()); }

    static void writeBytesTo(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    static QByteArray readBytes(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    // The names in the ini folder, to show that no temporary file is left.
    QStringList iniFolderEntries() const
    {
        return QDir(folder() + QStringLiteral("ini"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
};

inline void setMode(const QString &path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The text of the exception GravaIni raises, or "stored".
inline QString writeOutcome(const QString &section, const QString &key, const QString &value,
                            const QString &path)
{
    try {
        GravaIni(section, key, value, path);
        return QStringLiteral("stored");
    } catch (const EIniFileException &e) {
        return QString::fromUtf8(e.what());
    }
}
