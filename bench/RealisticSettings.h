/*
 * Makes a temporary folder whose ini/com.ini holds a plausible value for each schema key the
 * program writes, so benchmarks work on a realistic file. realisticValue chooses by the key's
 * encoding, and only for plain text by its name; SettingsFolder writes each value through
 * GravaIni.
 */
#pragma once

// A settings folder (ini/com.ini) holding all 53 keys with realistic values,
// shared by the benchmarks.
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QDir>
#include <QTemporaryDir>

inline QString realisticValue(const SettingKey &entry)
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
    // Text keys take a value shaped by their name's prefix (host, port, picture folder), tmp-blk a
    // duration, and any other a line with non-ASCII characters.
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
        for (const SettingKey &entry : settingsSchema()) {
            // Keys the program does not write stay absent from the file.
            if (entry.writtenByProgram)
                GravaIni(entry.section, entry.key, realisticValue(entry), path());
        }
    }
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_dir.path() + QStringLiteral("/ini/com.ini"); }

private:
    // Removed with its contents when the object is destroyed, so each benchmark starts from a
    // fresh file.
    QTemporaryDir m_dir;
};

