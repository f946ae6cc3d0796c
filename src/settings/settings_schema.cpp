/*
 * Builds the table of all stored settings once, in the order Banco, Operacionais, Email, Imagens.
 * Each entry pairs a key with the form control it fills and the encoding its value uses. The 53
 * entries come from one builder per section, and settingKey searches the finished table. The text
 * encodings for check boxes, secure flags and memos are here too.
 */
#include "settings_schema.h"

#include <stdexcept>

namespace {

// Key and control names are read as Latin-1. The empty string and the true given here are left as
// they are in every entry except the two that bancoKeys changes.
SettingKey entry(const QString &section, const char *key, const char *control, SettingEncoding encoding,
                 const QString &readDefault = QString())
{
    return {section, QString::fromLatin1(key), QString::fromLatin1(control), QString(), encoding,
            readDefault, true};
}

QVector<SettingKey> bancoKeys()
{
    using E = SettingEncoding;
    const QString &s = SettingsSection::Banco;
    // 999-001 and 999-003 name the same control, ed_base; 999-001 comes first and is the one with
    // readByLoad turned off. tipo is the only entry with a second control: rMySQL beside
    // rFirebird.
    SettingKey base001 = entry(s, "999-001", "ed_base", E::Text);
    base001.readByLoad = false;
    SettingKey tipo = entry(s, "tipo", "rFirebird", E::DatabaseKind);
    tipo.otherControl = QStringLiteral("rMySQL");
    return {
        base001,
        entry(s, "999-002", "ed_servidor", E::Text, QStringLiteral("127.0.0.1")),
        entry(s, "999-003", "ed_base", E::Text, QStringLiteral("C:\\Morvanta\\Server\\bd\\BASE.FDB")),
        tipo,
        entry(s, "usuario", "ed_usuario", E::Text),
        entry(s, "senha", "ed_senha", E::Scrambled),
        entry(s, "porta", "ed_porta", E::Text),
    };
}

QVector<SettingKey> operacionaisKeys()
{
    using E = SettingEncoding;
    const QString &s = SettingsSection::Operacionais;
    return {
        entry(s, "ver_deb", "chk_ver_deb", E::Flag),
        entry(s, "alt_cus", "chk_alt_cus", E::Flag),
        entry(s, "des_cli", "chk_des_cli", E::Flag),
        entry(s, "bus-pre", "chk_bus_pre", E::Flag),
        entry(s, "ver-dad", "chk_ver_dad", E::Flag),
        entry(s, "usa-nfe", "chk_usa_nfe", E::Flag),
        entry(s, "lan_tot", "chk_lan_tot", E::Flag),
        entry(s, "aju-usu", "ed_aju_usu", E::Text),
        entry(s, "blk-app", "cbBlock", E::Flag),
        entry(s, "tmp-blk", "MaskEdit1", E::Text),
        entry(s, "lan_mcc", "rmov_cartao", E::Flag),
        entry(s, "inf-san", "cb_inf_sangria", E::Flag),
    };
}

// The four mail accounts share one layout of eight settings.
struct MailAccount
{
    const char *host, *port, *user, *pass, *subject, *sender, *ssl, *message;
};

QVector<SettingKey> emailKeys()
{
    using E = SettingEncoding;
    const QString &s = SettingsSection::Email;
    // Rows line up by account: row i of keys goes with row i of controls, and fields pair by
    // position. In the last three rows this makes Edit4 the user control and Edit3 the password
    // control.
    const MailAccount keys[] = {
        {"Host", "Port", "User", "Pass", "Assunto", "PadraoNFe", "SSL", "Mensagem"},
        {"HostOrc", "PortOrc", "UserOrc", "PassOrc", "AssuntoOrc", "PadraoOrc", "SSLOrc", "MensagemOrc"},
        {"HostCot", "PortCot", "UserCot", "PassCot", "AssuntCot", "PadraoCot", "SSLCot", "MensagemCot"},
        {"HostFin", "PortFin", "UserFin", "PassFin", "AssuntFin", "PadraoFin", "SSLFin", "MensagemFin"},
    };
    const MailAccount controls[] = {
        {"edtSmtpHost", "edtSmtpPort", "edtSmtpUser", "edtSmtpPass", "edtEmailAssunto", "edtFinanceiro",
         "cbEmailSSL", "mmEmailMsg"},
        {"Edit1", "Edit2", "Edit4", "Edit3", "Edit5", "Edit7", "CheckBox1", "Memo1"},
        {"Edit8", "Edit9", "Edit11", "Edit10", "Edit12", "Edit14", "CheckBox2", "Memo2"},
        {"Edit15", "Edit16", "Edit18", "Edit17", "Edit19", "Edit21", "CheckBox3", "Memo3"},
    };
    QVector<SettingKey> result;
    // The bound 4 matches the row count of both arrays. Each account adds eight entries, 32 in
    // all, with SSL stored as a secure flag and the message as a memo.
    for (int account = 0; account < 4; ++account) {
        const MailAccount &k = keys[account];
        const MailAccount &c = controls[account];
        result << entry(s, k.host, c.host, E::Text) << entry(s, k.port, c.port, E::Text)
               << entry(s, k.user, c.user, E::Text) << entry(s, k.pass, c.pass, E::Text)
               << entry(s, k.subject, c.subject, E::Text) << entry(s, k.sender, c.sender, E::Text)
               << entry(s, k.ssl, c.ssl, E::SecureFlag) << entry(s, k.message, c.message, E::Memo);
    }
    return result;
}

QVector<SettingKey> imagensKeys()
{
    const QString &s = SettingsSection::Imagens;
    return {
        entry(s, "img-001", "ed_produtos", SettingEncoding::Text),
        entry(s, "img-002", "ed_clientes", SettingEncoding::Text),
    };
}

} // namespace

const QVector<SettingKey> &settingsSchema()
{
    static const QVector<SettingKey> schema = bancoKeys() + operacionaisKeys() + emailKeys() + imagensKeys();
    return schema;
}

const SettingKey &settingKey(const QString &key)
{
    // Linear search on the key alone, case-sensitive; no two entries share a key, so the section
    // is not compared. An unknown key throws std::out_of_range.
    for (const SettingKey &entry : settingsSchema()) {
        if (entry.key == key)
            return entry;
    }
    throw std::out_of_range("no settings key " + key.toStdString());
}

QString encodeFlag(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("2");
}

// Only exactly "1" is true; "2", an empty text or anything else reads as unchecked.
bool decodeFlag(const QString &value)
{
    return value == QLatin1String("1");
}

QString encodeSecureFlag(bool checked)
{
    return checked ? QStringLiteral("S") : QStringLiteral("N");
}

// Case-sensitive: only "S" is true, so "s" and "N" both read as off.
bool decodeSecureFlag(const QString &value)
{
    return value == QLatin1String("S");
}

QString encodeMemo(const QString &memoText)
{
    // CRLF is first folded to LF so that the second step does not turn it into CR CR LF.
    // "a\r\nb\nc" becomes "a\r\nb\r\nc", and a lone CR is left alone.
    QString text = memoText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}
