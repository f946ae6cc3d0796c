/*
 * Checks and converts the values of schema keys as they pass between the settings file and the
 * command line. loadedValue normalizes a stored value the way the window reads it, valueProblem
 * says whether a given value may be stored, and storedValue gives the text to write. Each step is
 * chosen by the key's SettingEncoding, with a few extra checks picked by SettingId. The same
 * EmbaralhaSenha call scrambles in storedValue and unscrambles in loadedValue.
 */
#include "SettingValues.h"

#include "PasswordScrambling.h"
#include "SettingsFile.h"

#include <QTime>

namespace {

constexpr int kHighestPort = 65535;

// True for the database port and for the Port field of each of the four mail accounts, whose ids
// come from mailSetting.
bool isPort(const SettingKey &key)
{
    if (key.id == SettingId::DatabasePort)
        return true;
    for (int account = 0; account < kMailAccountCount; ++account) {
        if (key.id == mailSetting(MailAccount(account), MailField::Port))
            return true;
    }
    return false;
}

// Accepts one to five ASCII digits whose value is at most 65535. An empty value fails because
// digitsOnly starts false. "99999" passes the length test but fails at toInt, and "00080" is
// accepted as 80.
bool isPortNumber(const QString &value)
{
    bool digitsOnly = !value.isEmpty();
    for (const QChar c : value)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digitsOnly && value.size() <= 5 && value.toInt() <= kHighestPort;
}

bool isTimeOfDay(const QString &value)
{
    // The length check demands the full two-digit form, e.g. "08:30:00". An empty value fails, so
    // unlike a port the idle time cannot be left unset.
    return value.size() == 8 && QTime::fromString(value, QStringLiteral("HH:mm:ss")).isValid();
}

} // namespace

QString loadedValue(const SettingKey &key, const QString &storedValue)
{
    switch (key.encoding) {
    case SettingEncoding::Flag:
        // Decoding and then encoding folds any stored text other than "1" (for example "0" or an
        // empty value) into "2".
        return encodeFlag(decodeFlag(storedValue));
    case SettingEncoding::SecureFlag:
        return encodeSecureFlag(decodeSecureFlag(storedValue));
    case SettingEncoding::DatabaseKind:
        // Anything but exactly "MySQL", including an empty value, reads as "Firebird".
        return storedValue == SettingValue::MySQL ? SettingValue::MySQL : SettingValue::Firebird;
    case SettingEncoding::Scrambled:
        return EmbaralhaSenha(storedValue);
    case SettingEncoding::Text:
    case SettingEncoding::Memo:
        break;
    }
    return storedValue;
}

QString valueProblem(const SettingKey &key, const QString &value)
{
    // Checked before the encoding, so a key of any kind refuses a break that would split its
    // stored line.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return QStringLiteral("o valor não pode ter quebra de linha");
    // Catches lone surrogates, such as those pathText keeps for bytes that are not UTF-8.
    if (!value.isValidUtf16())
        return QStringLiteral("o valor não é texto UTF-8 válido");
    switch (key.encoding) {
    case SettingEncoding::Flag:
        return value == encodeFlag(true) || value == encodeFlag(false) ? QString()
                                                                       : QStringLiteral("use 1 ou 2");
    case SettingEncoding::SecureFlag:
        return value == encodeSecureFlag(true) || value == encodeSecureFlag(false)
            ? QString()
            : QStringLiteral("use S ou N");
    case SettingEncoding::DatabaseKind:
        return value == SettingValue::Firebird || value == SettingValue::MySQL
            ? QString()
            : QStringLiteral("use Firebird ou MySQL");
    case SettingEncoding::Scrambled:
        // The length is counted in UTF-16 code units. A value within the limit must still pass
        // passwordSurvivesStorage.
        if (value.size() > kMaxPasswordLength)
            return QStringLiteral("a senha tem mais de %1 caracteres").arg(kMaxPasswordLength);
        return passwordSurvivesStorage(value)
            ? QString()
            : QStringLiteral("a senha contém caracteres que não podem ser gravados");
    case SettingEncoding::Text:
    case SettingEncoding::Memo:
        break;
    }
    // An empty port or deletion level is a setting left unset, as the window stores it.
    if (isPort(key) && !value.isEmpty() && !isPortNumber(value))
        return QStringLiteral("use uma porta de 0 a 65535");
    // Applied after the switch, so it only reaches the Text and Memo keys.
    if (key.id == SettingId::AutoLockIdleTime && !isTimeOfDay(value))
        return QStringLiteral("use um horário válido HH:MM:SS");
    // An empty level passes, while "AB" is refused.
    if (key.id == SettingId::DeletionLevel && value.size() > 1)
        return QStringLiteral("use um só caractere");
    return QString();
}

QString storedValue(const SettingKey &key, const QString &value)
{
    return key.encoding == SettingEncoding::Scrambled ? EmbaralhaSenha(value) : value;
}

bool holdsPassword(const SettingKey &key)
{
    // Set in the schema rows for the database and sysdba passwords and for every mail Password
    // field.
    return key.secret;
}

QString sysdbaPassword(const QString &path)
{
    const SettingKey &key = settingKey(SettingId::SysdbaPassword);
    // Read directly with the schema's read default and not unscrambled, since this key's encoding
    // is Text.
    return LeInistr(path, key.section, key.key, key.readDefault);
}
