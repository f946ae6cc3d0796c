/*
 * Builds, on first use, the single table of every settings key from compact rows. It holds twenty
 * BANCO and OPERACIONAIS rows, then four mail accounts of eight keys generated from a name grid,
 * then two IMAGENS rows, 54 entries in all. Each entry's position must equal its SettingId's
 * number, because settingKey indexes by id. A hash built on the first name lookup maps
 * "section/key" to entries. Small helpers encode and decode the two flag forms.
 */
#include "SettingsSchema.h"

#include <QHash>

#include <array>

namespace {

using E = SettingEncoding;

// The member defaults let most rows give only id, section, name and encoding: not secret, no read
// default, written by the program.
struct Row
{
    SettingId id;
    const QString &section;
    const char *key;
    SettingEncoding encoding;
    const char *readDefault = "";
    bool secret = false;
    bool writtenByProgram = true;
};

const QString &kB = SettingsSection::Banco;
const QString &kO = SettingsSection::Operacionais;
const QString &kE = SettingsSection::Email;
const QString &kI = SettingsSection::Imagens;

// The one table of keys, in file order (the order of SettingId).
QVector<SettingKey> buildSchema()
{
    using S = SettingId;
    // Rows must stay in SettingId order, because the vector index is what settingKey relies on.
    // The sysdba row is secret but plain Text, unlike the Scrambled database password, and is
    // marked as not written by the program.
    const Row nonMail[] = {
        {S::DatabaseCopy, kB, "999-001", E::Text},
        {S::Server, kB, "999-002", E::Text, "127.0.0.1"},
        {S::DatabasePath, kB, "999-003", E::Text, "C:\\Morvanta\\Server\\bd\\BASE.FDB"},
        {S::DatabaseKind, kB, "tipo", E::DatabaseKind},
        {S::DatabaseUser, kB, "usuario", E::Text},
        {S::DatabasePassword, kB, "senha", E::Scrambled, "", true},
        {S::DatabasePort, kB, "porta", E::Text},
        {S::SysdbaPassword, kB, "senha-sysdba", E::Text, "quillwort", true, false},
        {S::CheckOverdueInstalments, kO, "ver_deb", E::Flag},
        {S::ChangeCostOnPurchase, kO, "alt_cus", E::Flag},
        {S::UnblockCustomer, kO, "des_cli", E::Flag},
        {S::LookUpPrice, kO, "bus-pre", E::Flag},
        {S::ShowInformationFooter, kO, "ver-dad", E::Flag},
        {S::UsesElectronicInvoice, kO, "usa-nfe", E::Flag},
        {S::SaleByTotal, kO, "lan_tot", E::Flag},
        {S::DeletionLevel, kO, "aju-usu", E::Text},
        {S::AutoLock, kO, "blk-app", E::Flag},
        {S::AutoLockIdleTime, kO, "tmp-blk", E::Text},
        {S::DownloadCardMovements, kO, "lan_mcc", E::Flag},
        {S::AskCashWithdrawalTarget, kO, "inf-san", E::Flag},
    };
    // Each account's keys, in MailField order; the subject keys differ in form.
    const std::array<std::array<const char *, kMailFieldCount>, kMailAccountCount> mailKeys = {{
        {"Host", "Port", "User", "Pass", "Assunto", "PadraoNFe", "SSL", "Mensagem"},
        {"HostOrc", "PortOrc", "UserOrc", "PassOrc", "AssuntoOrc", "PadraoOrc", "SSLOrc", "MensagemOrc"},
        {"HostCot", "PortCot", "UserCot", "PassCot", "AssuntCot", "PadraoCot", "SSLCot", "MensagemCot"},
        {"HostFin", "PortFin", "UserFin", "PassFin", "AssuntFin", "PadraoFin", "SSLFin", "MensagemFin"},
    }};
    // Secure maps to SecureFlag and Message to Memo, and every other mail field is Text. Mail
    // ports and passwords are therefore stored as plain text, not scrambled.
    const auto mailEncoding = [](MailField field) {
        return field == MailField::Secure ? E::SecureFlag : field == MailField::Message ? E::Memo : E::Text;
    };

    QVector<SettingKey> schema;
    const auto add = [&schema](const Row &row) {
        // Names and defaults are ASCII literals, converted with fromLatin1.
        schema.append({row.id, row.section, QString::fromLatin1(row.key), row.encoding,
                       QString::fromLatin1(row.readDefault), row.secret, row.writtenByProgram});
    };
    for (const Row &row : nonMail)
        add(row);
    for (int account = 0; account < kMailAccountCount; ++account) {
        for (int field = 0; field < kMailFieldCount; ++field) {
            const MailField f = MailField(field);
            // The id comes from mailSetting, so this loop and the enumeration's mail block must
            // agree on order. For example, Quotes (1) with Port (1) gives InvoiceMailHost + 9,
            // QuoteMailPort, named "PortOrc". Only Password is secret, and mail keys have no read
            // default.
            add({mailSetting(MailAccount(account), f), kE, mailKeys[account][field], mailEncoding(f), "",
                 f == MailField::Password});
        }
    }
    // Added after the mail block, matching their places at the end of SettingId.
    add({S::ProductPicturesFolder, kI, "img-001", E::Text});
    add({S::CustomerPicturesFolder, kI, "img-002", E::Text});
    return schema;
}

QString pairName(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

const QVector<SettingKey> &settingsSchema()
{
    // Built once on first call; C++ initializes a local static exactly once, even when first calls
    // run concurrently.
    static const QVector<SettingKey> schema = buildSchema();
    return schema;
}

const SettingKey &settingKey(SettingId id)
{
    return settingsSchema()[int(id)];
}

const SettingKey *findSettingKey(const QString &section, const QString &key)
{
    // The pointers into the static schema stay valid because that vector is never changed after it
    // is built.
    static const QHash<QString, const SettingKey *> byName = [] {
        QHash<QString, const SettingKey *> names;
        for (const SettingKey &entry : settingsSchema())
            names.insert(pairName(entry.section, entry.key), &entry);
        return names;
    }();
    // The comparison is exact and case-sensitive, so "banco"/"porta" finds nothing.
    return byName.value(pairName(section, key), nullptr);
}

QString encodeFlag(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("2");
}

bool decodeFlag(const QString &value)
{
    // Only exactly "1" is checked; "0", an empty value or " 1" all read as unchecked.
    return value == QLatin1String("1");
}

QString encodeSecureFlag(bool checked)
{
    return checked ? QStringLiteral("S") : QStringLiteral("N");
}

bool decodeSecureFlag(const QString &value)
{
    // Lowercase "s" reads as unchecked.
    return value == QLatin1String("S");
}
