#include "SettingsSchema.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(SettingEncoding)
Q_DECLARE_METATYPE(MailAccount)
Q_DECLARE_METATYPE(MailField)

class TestSettingsSchema : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyAsDocumented_data();
    void everyKeyAsDocumented();
    void holdsExactlyTheDocumentedKeys();
    void unknownKeyIsRefused_data();
    void unknownKeyIsRefused();
    void mailKeysByAccountAndField_data();
    void mailKeysByAccountAndField();
    void flagDecoding_data();
    void flagDecoding();
    void flagEncoding();
};

namespace {

struct Documented
{
    const char *section, *key;
    SettingEncoding encoding;
    const char *readDefault;
    bool secret, writtenByProgram;
};

using E = SettingEncoding;

// The keys as the file's documentation lists them, in file order.
const Documented kDocumented[] = {
    {"BANCO", "999-001", E::Text, "", false, true},
    {"BANCO", "999-002", E::Text, "127.0.0.1", false, true},
    {"BANCO", "999-003", E::Text, "C:\\Morvanta\\Server\\bd\\BASE.FDB", false, true},
    {"BANCO", "tipo", E::DatabaseKind, "", false, true},
    {"BANCO", "usuario", E::Text, "", false, true},
    {"BANCO", "senha", E::Scrambled, "", true, true},
    {"BANCO", "porta", E::Text, "", false, true},
    {"BANCO", "senha-sysdba", E::Text, "quillwort", true, false},
    {"OPERACIONAIS", "ver_deb", E::Flag, "", false, true},
    {"OPERACIONAIS", "alt_cus", E::Flag, "", false, true},
    {"OPERACIONAIS", "des_cli", E::Flag, "", false, true},
    {"OPERACIONAIS", "bus-pre", E::Flag, "", false, true},
    {"OPERACIONAIS", "ver-dad", E::Flag, "", false, true},
    {"OPERACIONAIS", "usa-nfe", E::Flag, "", false, true},
    {"OPERACIONAIS", "lan_tot", E::Flag, "", false, true},
    {"OPERACIONAIS", "aju-usu", E::Text, "", false, true},
    {"OPERACIONAIS", "blk-app", E::Flag, "", false, true},
    {"OPERACIONAIS", "tmp-blk", E::Text, "", false, true},
    {"OPERACIONAIS", "lan_mcc", E::Flag, "", false, true},
    {"OPERACIONAIS", "inf-san", E::Flag, "", false, true},
    {"Email", "Host", E::Text, "", false, true},
    {"Email", "Port", E::Text, "", false, true},
    {"Email", "User", E::Text, "", false, true},
    {"Email", "Pass", E::Text, "", true, true},
    {"Email", "Assunto", E::Text, "", false, true},
    {"Email", "PadraoNFe", E::Text, "", false, true},
    {"Email", "SSL", E::SecureFlag, "", false, true},
    {"Email", "Mensagem", E::Memo, "", false, true},
    {"Email", "HostOrc", E::Text, "", false, true},
    {"Email", "PortOrc", E::Text, "", false, true},
    {"Email", "UserOrc", E::Text, "", false, true},
    {"Email", "PassOrc", E::Text, "", true, true},
    {"Email", "AssuntoOrc", E::Text, "", false, true},
    {"Email", "PadraoOrc", E::Text, "", false, true},
    {"Email", "SSLOrc", E::SecureFlag, "", false, true},
    {"Email", "MensagemOrc", E::Memo, "", false, true},
    {"Email", "HostCot", E::Text, "", false, true},
    {"Email", "PortCot", E::Text, "", false, true},
    {"Email", "UserCot", E::Text, "", false, true},
    {"Email", "PassCot", E::Text, "", true, true},
    {"Email", "AssuntCot", E::Text, "", false, true},
    {"Email", "PadraoCot", E::Text, "", false, true},
    {"Email", "SSLCot", E::SecureFlag, "", false, true},
    {"Email", "MensagemCot", E::Memo, "", false, true},
    {"Email", "HostFin", E::Text, "", false, true},
    {"Email", "PortFin", E::Text, "", false, true},
    {"Email", "UserFin", E::Text, "", false, true},
    {"Email", "PassFin", E::Text, "", true, true},
    {"Email", "AssuntFin", E::Text, "", false, true},
    {"Email", "PadraoFin", E::Text, "", false, true},
    {"Email", "SSLFin", E::SecureFlag, "", false, true},
    {"Email", "MensagemFin", E::Memo, "", false, true},
    {"IMAGENS", "img-001", E::Text, "", false, true},
    {"IMAGENS", "img-002", E::Text, "", false, true},
};

} // namespace

void TestSettingsSchema::everyKeyAsDocumented_data()
{
    QTest::addColumn<int>("position");
    for (int i = 0; i < int(std::size(kDocumented)); ++i)
        QTest::newRow(kDocumented[i].key) << i;
}

void TestSettingsSchema::everyKeyAsDocumented()
{
    QFETCH(int, position);
    const Documented &documented = kDocumented[position];
    const QString section = QString::fromLatin1(documented.section);
    const QString key = QString::fromLatin1(documented.key);

    const SettingKey *found = findSettingKey(section, key);
    QVERIFY(found);
    QCOMPARE(found->section, section);
    QCOMPARE(found->key, key);
    QCOMPARE(found->encoding, documented.encoding);
    QCOMPARE(found->readDefault, QString::fromLatin1(documented.readDefault));
    QCOMPARE(found->secret, documented.secret);
    QCOMPARE(found->writtenByProgram, documented.writtenByProgram);
    // The identifier finds the same entry, and the table is in file order.
    QCOMPARE(&settingKey(found->id), found);
    QCOMPARE(&settingsSchema().at(position), found);
}

void TestSettingsSchema::holdsExactlyTheDocumentedKeys()
{
    QStringList keys;
    QStringList sections;
    for (const SettingKey &entry : settingsSchema()) {
        keys << entry.section + QLatin1Char('/') + entry.key;
        if (!sections.contains(entry.section))
            sections << entry.section;
    }
    QStringList documented;
    for (const Documented &d : kDocumented)
        documented << QString::fromLatin1(d.section) + QLatin1Char('/') + QString::fromLatin1(d.key);
    QCOMPARE(keys, documented);
    QCOMPARE(sections, (QStringList{"BANCO", "OPERACIONAIS", "Email", "IMAGENS"}));
}

void TestSettingsSchema::unknownKeyIsRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::newRow("key in other case") << "BANCO" << "TIPO";
    QTest::newRow("section in other case") << "banco" << "tipo";
    QTest::newRow("hyphen for underscore") << "OPERACIONAIS" << "ver-deb";
    QTest::newRow("key of another section") << "Email" << "tipo";
    QTest::newRow("separator inside the names") << "BANCO/senha" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSettingsSchema::unknownKeyIsRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QCOMPARE(findSettingKey(section, key), nullptr);
}

void TestSettingsSchema::mailKeysByAccountAndField_data()
{
    QTest::addColumn<MailAccount>("account");
    QTest::addColumn<MailField>("field");
    QTest::addColumn<QString>("key");
    QTest::newRow("first of the first") << MailAccount::Invoices << MailField::Host << "Host";
    QTest::newRow("sender of the invoices") << MailAccount::Invoices << MailField::Sender << "PadraoNFe";
    QTest::newRow("subject of the quotes") << MailAccount::Quotes << MailField::Subject << "AssuntoOrc";
    QTest::newRow("subject of the purchases") << MailAccount::Purchases << MailField::Subject << "AssuntCot";
    QTest::newRow("password of the purchases") << MailAccount::Purchases << MailField::Password << "PassCot";
    QTest::newRow("secure of the finance") << MailAccount::Finance << MailField::Secure << "SSLFin";
    QTest::newRow("last of the last") << MailAccount::Finance << MailField::Message << "MensagemFin";
}

void TestSettingsSchema::mailKeysByAccountAndField()
{
    QFETCH(MailAccount, account);
    QFETCH(MailField, field);
    QFETCH(QString, key);
    const SettingKey &entry = settingKey(mailSetting(account, field));
    QCOMPARE(entry.section, QString("Email"));
    QCOMPARE(entry.key, key);
}

void TestSettingsSchema::flagDecoding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("flagOn");
    QTest::addColumn<bool>("secureFlagOn");

    QTest::newRow("1") << "1" << true << false;
    QTest::newRow("2") << "2" << false << false;
    QTest::newRow("0") << "0" << false << false;
    QTest::newRow("01") << "01" << false << false;
    QTest::newRow("1 with blank") << "1 " << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("S") << "S" << false << true;
    QTest::newRow("s") << "s" << false << false;
    QTest::newRow("N") << "N" << false << false;
    QTest::newRow("SS") << "SS" << false << false;
}

void TestSettingsSchema::flagDecoding()
{
    QFETCH(QString, value);
    QFETCH(bool, flagOn);
    QFETCH(bool, secureFlagOn);
    QCOMPARE(decodeFlag(value), flagOn);
    QCOMPARE(decodeSecureFlag(value), secureFlagOn);
}

void TestSettingsSchema::flagEncoding()
{
    QCOMPARE(encodeFlag(true), QString("1"));
    QCOMPARE(encodeFlag(false), QString("2"));
    QCOMPARE(encodeSecureFlag(true), QString("S"));
    QCOMPARE(encodeSecureFlag(false), QString("N"));
    QCOMPARE(SettingValue::Firebird, QString("Firebird"));
    QCOMPARE(SettingValue::MySQL, QString("MySQL"));
    QCOMPARE(SettingValue::MySqlDatabase, QString("BASE"));
}

QTEST_GUILESS_MAIN(TestSettingsSchema)
#include "tst_settings_schema.moc"
