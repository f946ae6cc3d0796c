/*
 * Checks the settings schema's lookups and encodings directly, without a running program. Every
 * entry must be found by its section and key and by its id. Near-miss names are refused, and mail
 * keys come from an account and a field. The two flag styles must decode and encode exactly, and
 * the sysdba password is read from a fixture file. Each data-driven slot takes its rows from the
 * matching _data slot, and QtTest runs it once per row. Only sysdbaPasswordFromTheFile touches the
 * disk, through a fresh IniFixture per row.
 */
#include "IniFixture.h"
#include "SettingValues.h"
#include "SettingsSchema.h"

#include <QtTest>

// Lets MailAccount and MailField serve as columns in QTest::addColumn and be read back with
// QFETCH.
Q_DECLARE_METATYPE(MailAccount)
Q_DECLARE_METATYPE(MailField)

class TestSettingsSchema : public QObject
{
    Q_OBJECT

private slots:
    void everyEntryIsFoundByItsNamesAndItsId();
    void unknownKeyIsRefused_data();
    void unknownKeyIsRefused();
    void mailKeysByAccountAndField_data();
    void mailKeysByAccountAndField();
    void flagDecoding_data();
    void flagDecoding();
    void flagEncoding();
    void sysdbaPasswordFromTheFile_data();
    void sysdbaPasswordFromTheFile();
};

// Every key's name, section, order, encoding, default and secrecy show through real files
// elsewhere: tst_commandline's "show" prints all of them in file order with the passwords
// hidden, the window's loader and saver read and write them against expected files. What
// the schema adds is the lookup, checked here on the schema itself.
void TestSettingsSchema::everyEntryIsFoundByItsNamesAndItsId()
{
    // Taken by reference because the comparisons below compare addresses, so they need the
    // schema's own entries rather than copies.
    const QVector<SettingKey> &schema = settingsSchema();
    QVERIFY(!schema.isEmpty());
    for (int position = 0; position < schema.size(); ++position) {
        const SettingKey &entry = schema.at(position);
        const QString where = entry.section + QLatin1Char('/') + entry.key;
        // Comparing addresses instead of names proves the lookup returns the schema's own entry.
        // If two entries shared a section and key, one of them would fail here, since only one
        // address can come back.
        QVERIFY2(findSettingKey(entry.section, entry.key) == &entry, qPrintable(where));
        QVERIFY2(&settingKey(entry.id) == &entry, qPrintable(where));
        // Identifiers follow the file order, which the loader and the saver rely on.
        QVERIFY2(int(entry.id) == position, qPrintable(where));
    }
}

void TestSettingsSchema::unknownKeyIsRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // Lookups are exact. Each row differs from a real entry by one thing only: case, punctuation,
    // or the section the key belongs to.
    QTest::newRow("key in other case") << "BANCO" << "TIPO";
    QTest::newRow("section in other case") << "banco" << "tipo";
    QTest::newRow("hyphen for underscore") << "OPERACIONAIS" << "ver-deb";
    QTest::newRow("key of another section") << "Email" << "tipo";
    // A combined "section/key" string passed as the section must not be split on the separator
    // into a real entry.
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
    // The key names are irregular across accounts (AssuntoOrc beside AssuntCot), so each row pins
    // one exact name. The first and last rows pin the two ends of both enums.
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
    // mailSetting gives an id and settingKey turns that id into its entry, whose section must be
    // Email in every row.
    const SettingKey &entry = settingKey(mailSetting(account, field));
    QCOMPARE(entry.section, QString("Email"));
    QCOMPARE(entry.key, key);
}

void TestSettingsSchema::flagDecoding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("flagOn");
    QTest::addColumn<bool>("secureFlagOn");

    // decodeFlag is on only for exactly "1", and decodeSecureFlag only for exactly "S". Anything
    // else reads as off, whether "2", "0", padded, lowercase, doubled or empty. So each style has
    // many spellings of off but only one of on.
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
    // Off is written as "2", not "0", and "N" in the secure style. Encoding and then decoding
    // gives back the same bool in both styles.
    QCOMPARE(encodeFlag(true), QString("1"));
    QCOMPARE(encodeFlag(false), QString("2"));
    QCOMPARE(encodeSecureFlag(true), QString("S"));
    QCOMPARE(encodeSecureFlag(false), QString("N"));
}

// The installer's key, which the program reads but never writes: from BANCO only, the
// usual password when the key or the file is missing, an empty one when it is empty.
void TestSettingsSchema::sysdbaPasswordFromTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("password");
    const QString usual = QStringLiteral("quillwort");
    // The row also stores senha, so the lookup must tell senha-sysdba apart from the plain senha
    // key beside it.
    QTest::newRow("stored") << QByteArray("[BANCO]\r\nsenha=x\r\nsenha-sysdba=Chave9\r\n") << "Chave9";
    // An empty value stays empty; only a missing key or file falls back to usual.
    QTest::newRow("stored empty") << QByteArray("[BANCO]\r\nsenha-sysdba=\r\n") << "";
    QTest::newRow("missing") << QByteArray("[BANCO]\r\nsenha=Chave9\r\n") << usual;
    QTest::newRow("in another section") << QByteArray("[Email]\r\nsenha-sysdba=Chave9\r\n") << usual;
    QTest::newRow("no file") << QByteArray() << usual;
}

void TestSettingsSchema::sysdbaPasswordFromTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, password);
    const IniFixture fixture;
    // Only the null QByteArray of the "no file" row skips writing, so that row reads a path with
    // no file behind it.
    if (!file.isNull())
        fixture.writeBytes(file);
    QCOMPARE(sysdbaPassword(fixture.iniPath()), password);
}

QTEST_GUILESS_MAIN(TestSettingsSchema)
#include "tst_settings_schema.moc"
