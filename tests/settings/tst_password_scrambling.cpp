/*
 * Tests EmbaralhaSenha, which turns a password into Windows-1252 bytes, XORs each with
 * kScramblingKey into the length-prefixed bufSenha and gives the result back as text, so
 * scrambling twice restores the password. The tests check the buffer, the 255-character cap, a
 * round trip through GravaIni and LeInistr, and what passwordSurvivesStorage accepts. Cases it
 * rejects, such as a scrambled zero, carriage return or line feed, a character outside the code
 * page or a length over 255, must really come back changed from the file.
 */
#include "IniFixture.h"
#include "PasswordScrambling.h"
#include "SettingsFile.h"

#include <QtTest>

class TestPasswordScrambling : public QObject
{
    Q_OBJECT

private slots:
    void emptyStaysEmpty();
    void scramblesThroughTheSharedBuffer();
    void roundTripsThroughTheFile_data();
    void roundTripsThroughTheFile();
    void keepsOnlyTheFirst255Characters_data();
    void keepsOnlyTheFirst255Characters();
    void keyKeepsEveryLetterStorable_data();
    void keyKeepsEveryLetterStorable();
    void passwordsThatDoNotSurvive_data();
    void passwordsThatDoNotSurvive();
    void characterOutsideTheCodePageComesBackAsQuestionMark();
};

namespace {

QString repeatedTo(const QString &text, int length)
{
    QString result;
    // repeatedTo("ab", 5) gives "ababa": whole copies are added until the length is reached, then
    // the extra is cut.
    while (result.size() < length)
        result += text;
    return result.left(length);
}

QString printableAscii()
{
    QString text;
    // The 95 printable ASCII characters, space through tilde.
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        text += QChar(c);
    return text;
}

// Every Windows-1252 letter from 0xC0 to 0xFF; 0xD7 and 0xF7 are the signs of
// multiplication and division.
QString latinLetters()
{
    QString text;
    // 62 characters: the 64 codes from 0xC0 to 0xFF less the two signs.
    for (char16_t c = 0xC0; c <= 0xFF; ++c) {
        if (c != 0xD7 && c != 0xF7)
            text += QChar(c);
    }
    return text;
}

} // namespace

void TestPasswordScrambling::emptyStaysEmpty()
{
    QCOMPARE(EmbaralhaSenha(QString()), QString());
    // bufSenha[0] holds the length, so an empty password leaves it at zero.
    QCOMPARE(bufSenha[0], 0);
}

void TestPasswordScrambling::scramblesThroughTheSharedBuffer()
{
    const QString scrambled = EmbaralhaSenha(QString::fromUtf8("aÇ"));
    // The expectations imply the key: 'a' (0x61) scrambles to 0xE9, so the key is 0x61 ^ 0xE9 =
    // 0x88, and Ç (0xC7) gives 0xC7 ^ 0x88 = 0x4F; both come back as the Windows-1252 characters
    // of those bytes.
    QCOMPARE(bufSenha[0], 2);
    QCOMPARE(bufSenha[1], 'a' ^ kScramblingKey);
    QCOMPARE(bufSenha[2], 0xC7 ^ kScramblingKey);
    QCOMPARE(scrambled, QString(QChar(0xE9)) + QChar(0x4F));
}

void TestPasswordScrambling::roundTripsThroughTheFile_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "masterkey";
    QTest::newRow("one character") << "x";
    QTest::newRow("accented") << QString::fromUtf8("Ação_Coração");
    QTest::newRow("capitals") << QString::fromUtf8("ÁÀÂÃÉÊÍÓÔÕÚÜÇ");
    QTest::newRow("small letters") << QString::fromUtf8("áàâãéêíóôõúüç");
    QTest::newRow("blanks around") << QString::fromUtf8("  senha é esta  ");
    QTest::newRow("quotes around") << "\"senha\"";
    // '(' is 0x28, and 0x28 ^ 0x88 = 0xA0, the no-break space, which has to come back from the
    // file unchanged.
    QTest::newRow("parenthesis scrambles to no-break space") << "(a(";
    QTest::newRow("printable ASCII") << printableAscii();
    QTest::newRow("Portuguese text of 255") << repeatedTo(QString::fromUtf8("Atenção: não há exceção, "), 255);
    QTest::newRow("Latin letters of 255") << repeatedTo(latinLetters(), 255);
}

void TestPasswordScrambling::roundTripsThroughTheFile()
{
    QFETCH(QString, password);
    const QString scrambled = EmbaralhaSenha(password);
    QCOMPARE(scrambled.size(), password.size());
    // Holds because XOR with a nonzero key changes every byte.
    QVERIFY(scrambled != password);
    // Scrambling is its own inverse, so a second call gives the password back.
    QCOMPARE(EmbaralhaSenha(scrambled), password);
    QVERIFY(passwordSurvivesStorage(password));

    IniFixture fixture;
    GravaIni("BANCO", "senha", scrambled, fixture.iniPath());
    QCOMPARE(EmbaralhaSenha(LeInistr(fixture.iniPath(), "BANCO", "senha", "")), password);
}

void TestPasswordScrambling::keepsOnlyTheFirst255Characters_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("keptLength");
    QTest::newRow("254") << 254 << 254;
    QTest::newRow("255") << 255 << 255;
    QTest::newRow("256") << 256 << 255;
    QTest::newRow("300") << 300 << 255;
}

void TestPasswordScrambling::keepsOnlyTheFirst255Characters()
{
    QFETCH(int, length);
    QFETCH(int, keptLength);
    // Each character of ação is one Windows-1252 byte, so a cut at 255 characters is also a cut at
    // 255 bytes, where the length in bufSenha[0] stops.
    const QString password = repeatedTo(QString::fromUtf8("ação "), length);
    const QString scrambled = EmbaralhaSenha(password);
    QCOMPARE(int(bufSenha[0]), keptLength);
    QCOMPARE(scrambled.size(), keptLength);
    QCOMPARE(EmbaralhaSenha(scrambled), password.left(keptLength));
    // Any password shortened by the cap is reported as not surviving.
    QCOMPARE(passwordSurvivesStorage(password), length <= 255);
}

void TestPasswordScrambling::keyKeepsEveryLetterStorable_data()
{
    QTest::addColumn<QString>("characters");
    QTest::newRow("printable ASCII") << printableAscii();
    QTest::newRow("Latin letters") << latinLetters();
    QTest::newRow("signs") << QString::fromUtf8("ºª°§£¢¬¹²³");
}

// Each character on its own too: a character scrambled to a blank, a quote
// or a control character would show only at the end of a password.
void TestPasswordScrambling::keyKeepsEveryLetterStorable()
{
    QFETCH(QString, characters);
    QVERIFY(passwordSurvivesStorage(characters));
    for (QChar c : characters) {
        const QString scrambled = EmbaralhaSenha(QString(c));
        QVERIFY2(scrambled[0].category() != QChar::Other_Control, qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16)));
        QVERIFY2(passwordSurvivesStorage(QString(c)), qPrintable(QString(c)));
        // Placed between a and b, the scrambled character is tested inside a value as well as
        // alone.
        QVERIFY2(passwordSurvivesStorage(QStringLiteral("a") + c + QStringLiteral("b")), qPrintable(QString(c)));
    }
}

void TestPasswordScrambling::passwordsThatDoNotSurvive_data()
{
    QTest::addColumn<QString>("password");
    // From the Windows-1252 table, U+02C6 is byte 0x88, which XOR 0x88 makes zero; U+2026 is 0x85
    // and gives 0x0D; U+201A is 0x82 and gives 0x0A.
    QTest::newRow("byte of the key scrambles to zero") << QString("a") + QChar(0x02C6) + "b";
    QTest::newRow("scrambles to carriage return") << QString("a") + QChar(0x2026) + "b";
    QTest::newRow("scrambles to line feed") << QString("a") + QChar(0x201A) + "b";
    QTest::newRow("outside Windows-1252") << QString::fromUtf8("senhaα");
    QTest::newRow("more than 255") << repeatedTo("a", 256);
}

void TestPasswordScrambling::passwordsThatDoNotSurvive()
{
    QFETCH(QString, password);
    QVERIFY(!passwordSurvivesStorage(password));
    IniFixture fixture;
    GravaIni("BANCO", "senha", EmbaralhaSenha(password), fixture.iniPath());
    // Beyond the check above, the value read back must differ, so what passwordSurvivesStorage
    // rejects is a real loss.
    QVERIFY(EmbaralhaSenha(LeInistr(fixture.iniPath(), "BANCO", "senha", "")) != password);
}

void TestPasswordScrambling::characterOutsideTheCodePageComesBackAsQuestionMark()
{
    // α and the emoji, two UTF-16 units, each come back as a single question mark.
    QCOMPARE(EmbaralhaSenha(EmbaralhaSenha(QString::fromUtf8("aαb"))), QString("a?b"));
    QCOMPARE(EmbaralhaSenha(EmbaralhaSenha(QString::fromUtf8("a😀b"))), QString("a?b"));
}

QTEST_GUILESS_MAIN(TestPasswordScrambling)
#include "tst_password_scrambling.moc"
