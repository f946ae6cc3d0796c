#pragma once

#include <QString>
#include <QVector>

// What com.ini holds: every key once, as a typed key with its section, name, encoding and
// the default a read takes when the key is missing. The settings layer knows nothing of
// controls; the window binds controls to these keys, and the loader and the saver keep
// their own orders as lists of them.
//
//   for (const SettingKey &entry : settingsSchema())        // all keys, in file order
//   const SettingKey &server = settingKey(SettingId::Server);
//   const SettingKey *found = findSettingKey("BANCO", "porta"); // nullptr when unknown

namespace SettingsSection {
inline const QString Banco = QStringLiteral("BANCO");
inline const QString Operacionais = QStringLiteral("OPERACIONAIS");
inline const QString Email = QStringLiteral("Email");
inline const QString Imagens = QStringLiteral("IMAGENS");
}

// One identifier per key, in file order: section by section, as settingsSchema() lists them.
enum class SettingId {
    // BANCO
    DatabaseCopy,   // 999-001: the database path again, written by every save, never read
    Server,         // 999-002
    DatabasePath,   // 999-003
    DatabaseKind,   // tipo
    DatabaseUser,   // usuario
    DatabasePassword, // senha
    DatabasePort,   // porta
    SysdbaPassword, // senha-sysdba: placed by the installer, read by the connection test only
    // OPERACIONAIS
    CheckOverdueInstalments, // ver_deb
    ChangeCostOnPurchase,    // alt_cus
    UnblockCustomer,         // des_cli
    LookUpPrice,             // bus-pre
    ShowInformationFooter,   // ver-dad
    UsesElectronicInvoice,   // usa-nfe
    SaleByTotal,             // lan_tot
    DeletionLevel,           // aju-usu
    AutoLock,                // blk-app
    AutoLockIdleTime,        // tmp-blk
    DownloadCardMovements,   // lan_mcc
    AskCashWithdrawalTarget, // inf-san
    // Email: four accounts of eight keys each, every account in MailField order
    InvoiceMailHost,
    InvoiceMailPort,
    InvoiceMailUser,
    InvoiceMailPassword,
    InvoiceMailSubject,
    InvoiceMailSender,
    InvoiceMailSecure,
    InvoiceMailMessage,
    QuoteMailHost,
    QuoteMailPort,
    QuoteMailUser,
    QuoteMailPassword,
    QuoteMailSubject,
    QuoteMailSender,
    QuoteMailSecure,
    QuoteMailMessage,
    PurchaseMailHost,
    PurchaseMailPort,
    PurchaseMailUser,
    PurchaseMailPassword,
    PurchaseMailSubject,
    PurchaseMailSender,
    PurchaseMailSecure,
    PurchaseMailMessage,
    FinanceMailHost,
    FinanceMailPort,
    FinanceMailUser,
    FinanceMailPassword,
    FinanceMailSubject,
    FinanceMailSender,
    FinanceMailSecure,
    FinanceMailMessage,
    // IMAGENS
    ProductPicturesFolder, // img-001
    CustomerPicturesFolder, // img-002
};

// The four mail accounts, in file order, and the eight keys of each, in the order an
// account's keys follow each other in the file.
enum class MailAccount { Invoices, Quotes, Purchases, Finance };
enum class MailField { Host, Port, User, Password, Subject, Sender, Secure, Message };
constexpr int kMailAccountCount = 4;
constexpr int kMailFieldCount = 8;

constexpr SettingId mailSetting(MailAccount account, MailField field)
{
    return SettingId(int(SettingId::InvoiceMailHost) + int(account) * kMailFieldCount + int(field));
}

enum class SettingEncoding {
    Flag,         // "1" checked, "2" not; only exactly "1" reads as checked
    SecureFlag,   // "S" checked, "N" not; only exactly "S" reads as checked
    Text,         // the text, unchanged
    Memo,         // lines joined by CR LF; only the first line reads back
    DatabaseKind, // "Firebird" or "MySQL"
    Scrambled,    // EmbaralhaSenha of the text
};

struct SettingKey
{
    SettingId id;
    QString section;
    QString key;
    SettingEncoding encoding;
    QString readDefault; // empty unless the file's documentation gives one
    bool secret;         // a password: never shown in clear outside its field
    bool writtenByProgram; // false for senha-sysdba, which only the installer writes
};

// Every key, in file order: the 53 that the program reads and writes, and senha-sysdba
// (BANCO, after porta), which it only reads.
const QVector<SettingKey> &settingsSchema();

// The entry of `id`, in constant time.
const SettingKey &settingKey(SettingId id);

// The entry of `section`/`key`, names compared exactly; nullptr for a pair the schema does
// not hold.
const SettingKey *findSettingKey(const QString &section, const QString &key);

namespace SettingValue {
inline const QString Firebird = QStringLiteral("Firebird");
inline const QString MySQL = QStringLiteral("MySQL");
inline const QString MySqlDatabase = QStringLiteral("BASE"); // written to 999-001 and 999-003 for MySQL
}

QString encodeFlag(bool checked);
bool decodeFlag(const QString &value);
QString encodeSecureFlag(bool checked);
bool decodeSecureFlag(const QString &value);
