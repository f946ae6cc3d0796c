#include "settings_schema.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(SettingEncoding)

class TestSettingsSchema : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyAsDocumented_data();
    void everyKeyAsDocumented();
    void holdsExactlyTheDocumentedKeys();
    void unknownKeyIsRefused();
    void flagDecoding_data();
    void flagDecoding();
    void flagEncoding();
    void memoJoinsLinesWithCrLf_data();
    void memoJoinsLinesWithCrLf();

private:
    static QStringList documentedKeys();
};

namespace {

struct Documented
{
    const char *section, *key, *control;
    SettingEncoding encoding;
    const char *readDefault;
    bool readByLoad;
};

using E = SettingEncoding;

const Documented kDocumented[] = {
    {"BANCO", "999-001", "ed_base", E::Text, "", false},
    {"BANCO", "999-002", "ed_servidor", E::Text, "127.0.0.1", true},
    {"BANCO", "999-003", "ed_base", E::Text, "C:\\Morvanta\\Server\\bd\\BASE.FDB", true},
    {"BANCO", "tipo", "rFirebird", E::DatabaseKind, "", true},
    {"BANCO", "usuario", "ed_usuario", E::Text, "", true},
    {"BANCO", "senha", "ed_senha", E::Scrambled, "", true},
    {"BANCO", "porta", "ed_porta", E::Text, "", true},
    {"OPERACIONAIS", "ver_deb", "chk_ver_deb", E::Flag, "", true},
    {"OPERACIONAIS", "alt_cus", "chk_alt_cus", E::Flag, "", true},
    {"OPERACIONAIS", "des_cli", "chk_des_cli", E::Flag, "", true},
    {"OPERACIONAIS", "bus-pre", "chk_bus_pre", E::Flag, "", true},
    {"OPERACIONAIS", "ver-dad", "chk_ver_dad", E::Flag, "", true},
    {"OPERACIONAIS", "usa-nfe", "chk_usa_nfe", E::Flag, "", true},
    {"OPERACIONAIS", "lan_tot", "chk_lan_tot", E::Flag, "", true},
    {"OPERACIONAIS", "aju-usu", "ed_aju_usu", E::Text, "", true},
    {"OPERACIONAIS", "blk-app", "cbBlock", E::Flag, "", true},
    {"OPERACIONAIS", "tmp-blk", "MaskEdit1", E::Text, "", true},
    {"OPERACIONAIS", "lan_mcc", "rmov_cartao", E::Flag, "", true},
    {"OPERACIONAIS", "inf-san", "cb_inf_sangria", E::Flag, "", true},
    {"Email", "Host", "edtSmtpHost", E::Text, "", true},
    {"Email", "Port", "edtSmtpPort", E::Text, "", true},
    {"Email", "User", "edtSmtpUser", E::Text, "", true},
    {"Email", "Pass", "edtSmtpPass", E::Text, "", true},
    {"Email", "Assunto", "edtEmailAssunto", E::Text, "", true},
    {"Email", "PadraoNFe", "edtFinanceiro", E::Text, "", true},
    {"Email", "SSL", "cbEmailSSL", E::SecureFlag, "", true},
    {"Email", "Mensagem", "mmEmailMsg", E::Memo, "", true},
    {"Email", "HostOrc", "Edit1", E::Text, "", true},
    {"Email", "PortOrc", "Edit2", E::Text, "", true},
    {"Email", "UserOrc", "Edit4", E::Text, "", true},
    {"Email", "PassOrc", "Edit3", E::Text, "", true},
    {"Email", "AssuntoOrc", "Edit5", E::Text, "", true},
    {"Email", "PadraoOrc", "Edit7", E::Text, "", true},
    {"Email", "SSLOrc", "CheckBox1", E::SecureFlag, "", true},
    {"Email", "MensagemOrc", "Memo1", E::Memo, "", true},
    {"Email", "HostCot", "Edit8", E::Text, "", true},
    {"Email", "PortCot", "Edit9", E::Text, "", true},
    {"Email", "UserCot", "Edit11", E::Text, "", true},
    {"Email", "PassCot", "Edit10", E::Text, "", true},
    {"Email", "AssuntCot", "Edit12", E::Text, "", true},
    {"Email", "PadraoCot", "Edit14", E::Text, "", true},
    {"Email", "SSLCot", "CheckBox2", E::SecureFlag, "", true},
    {"Email", "MensagemCot", "Memo2", E::Memo, "", true},
    {"Email", "HostFin", "Edit15", E::Text, "", true},
    {"Email", "PortFin", "Edit16", E::Text, "", true},
    {"Email", "UserFin", "Edit18", E::Text, "", true},
    {"Email", "PassFin", "Edit17", E::Text, "", true},
    {"Email", "AssuntFin", "Edit19", E::Text, "", true},
    {"Email", "PadraoFin", "Edit21", E::Text, "", true},
    {"Email", "SSLFin", "CheckBox3", E::SecureFlag, "", true},
    {"Email", "MensagemFin", "Memo3", E::Memo, "", true},
    {"IMAGENS", "img-001", "ed_produtos", E::Text, "", true},
    {"IMAGENS", "img-002", "ed_clientes", E::Text, "", true},
};

} // namespace

QStringList TestSettingsSchema::documentedKeys()
{
    QStringList keys;
    for (const Documented &d : kDocumented)
        keys << QString::fromLatin1(d.key);
    return keys;
}

void TestSettingsSchema::everyKeyAsDocumented_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<SettingEncoding>("encoding");
    QTest::addColumn<QString>("readDefault");
    QTest::addColumn<bool>("readByLoad");
    for (const Documented &d : kDocumented) {
        QTest::newRow(d.key) << QString::fromLatin1(d.section) << QString::fromLatin1(d.key)
                             << QString::fromLatin1(d.control) << d.encoding << QString::fromLatin1(d.readDefault)
                             << d.readByLoad;
    }
}

void TestSettingsSchema::everyKeyAsDocumented()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, control);
    QFETCH(SettingEncoding, encoding);
    QFETCH(QString, readDefault);
    QFETCH(bool, readByLoad);

    const SettingKey &entry = settingKey(key);
    QCOMPARE(entry.key, key);
    QCOMPARE(entry.section, section);
    QCOMPARE(entry.control, control);
    QCOMPARE(entry.encoding, encoding);
    QCOMPARE(entry.readDefault, readDefault);
    QCOMPARE(entry.readByLoad, readByLoad);
    QCOMPARE(entry.otherControl, key == "tipo" ? QString("rMySQL") : QString());
}

void TestSettingsSchema::holdsExactlyTheDocumentedKeys()
{
    QStringList keys;
    QStringList sections;
    for (const SettingKey &entry : settingsSchema()) {
        keys << entry.key;
        if (!sections.contains(entry.section))
            sections << entry.section;
    }
    QCOMPARE(keys, documentedKeys());
    QCOMPARE(sections, (QStringList{"BANCO", "OPERACIONAIS", "Email", "IMAGENS"}));
    QCOMPARE(SettingsSection::Banco, QString("BANCO"));
    QCOMPARE(SettingsSection::Operacionais, QString("OPERACIONAIS"));
    QCOMPARE(SettingsSection::Email, QString("Email"));
    QCOMPARE(SettingsSection::Imagens, QString("IMAGENS"));
}

void TestSettingsSchema::unknownKeyIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, settingKey("TIPO"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, settingKey("ver-deb"));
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

void TestSettingsSchema::memoJoinsLinesWithCrLf_data()
{
    QTest::addColumn<QString>("memoText");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one line") << "a" << "a";
    QTest::newRow("three lines") << "a\nb\nc" << "a\r\nb\r\nc";
    QTest::newRow("final break") << "a\nb\n" << "a\r\nb\r\n";
    QTest::newRow("already CR LF") << "a\r\nb\r\n" << "a\r\nb\r\n";
}

void TestSettingsSchema::memoJoinsLinesWithCrLf()
{
    QFETCH(QString, memoText);
    QFETCH(QString, stored);
    QCOMPARE(encodeMemo(memoText), stored);
}

QTEST_GUILESS_MAIN(TestSettingsSchema)
#include "tst_settings_schema.moc"
