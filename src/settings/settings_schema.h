#pragma once

#include <QString>
#include <QVector>

// What com.ini holds: its sections and keys, the control each key belongs to,
// how its value is encoded and the default a load reads it with. Written once;
// the loader and the saver keep their own orders as lists of these keys.

namespace SettingsSection {
inline const QString Banco = QStringLiteral("BANCO");
inline const QString Operacionais = QStringLiteral("OPERACIONAIS");
inline const QString Email = QStringLiteral("Email");
inline const QString Imagens = QStringLiteral("IMAGENS");
}

enum class SettingEncoding {
    Flag,         // "1" checked, "2" not; only exactly "1" reads as checked
    SecureFlag,   // "S" checked, "N" not; only exactly "S" reads as checked
    Text,         // the control's text, unchanged
    Memo,         // the memo's lines joined by CR LF; only the first line reads back
    DatabaseKind, // "Firebird" or "MySQL"
    Scrambled,    // EmbaralhaSenha of the control's text
};

struct SettingKey
{
    QString section;
    QString key;
    QString control;      // the window control the value belongs to
    QString otherControl; // the second control of a pair (rMySQL beside rFirebird), else empty
    SettingEncoding encoding;
    QString readDefault;  // empty unless the schema gives one
    bool readByLoad;      // false only for 999-001, which a load never reads
};

// All 53 keys, section by section in the order of the file's documentation.
const QVector<SettingKey> &settingsSchema();

// The entry of `key` (key names are unique across sections); throws
// std::out_of_range for a name the schema does not hold.
const SettingKey &settingKey(const QString &key);

namespace SettingValue {
inline const QString Firebird = QStringLiteral("Firebird");
inline const QString MySQL = QStringLiteral("MySQL");
inline const QString MySqlDatabase = QStringLiteral("BASE"); // written to 999-001 and 999-003 for MySQL
}

QString encodeFlag(bool checked);
bool decodeFlag(const QString &value);
QString encodeSecureFlag(bool checked);
bool decodeSecureFlag(const QString &value);

// A memo's whole text as stored: its lines joined by CR LF (a text holding
// bare LF breaks, as Qt's text widgets give it, is converted).
QString encodeMemo(const QString &memoText);
