/*
 * Checks what LeInistr returns for a path, a section, a key and a default. It covers the parsing
 * rules: case-insensitive names, blanks and one pair of quotes trimmed from values, the first of
 * repeated sections and keys winning, comments and lines without '=' ignored, and any line ending.
 * It also covers missing or unreadable files, which give the default, and values cut at 2047
 * characters. The decoding tests cover files marked as UTF-16 LE or UTF-8, unmarked strict UTF-8,
 * and a Windows-1252 fallback for any other bytes. Every test writes the file's exact bytes
 * through IniFixture and then reads one key.
 */
#include "IniFixture.h"
#include "OtherUser.h"
#include "Platform.h"
#include "SettingsFile.h"

#include <QtTest>

#include <sys/stat.h>

class TestIniRead : public QObject
{
    Q_OBJECT

private slots:
    void readsStoredValueOrDefault_data();
    void readsStoredValueOrDefault();
    void missingFolderOrFileGivesDefault_data();
    void missingFolderOrFileGivesDefault();
    void longValueIsCut_data();
    void longValueIsCut();
    void readAsAnotherUser_data();
    void readAsAnotherUser();
    void seesChangesMadeBetweenCalls();
    void readsEveryEncoding_data();
    void readsEveryEncoding();
    void onlyStrictUtf8ReadsAsUtf8_data();
    void onlyStrictUtf8ReadsAsUtf8();
};

namespace {
// Holds two sections, so that some rows look up a key in the later section and others look up a
// key that belongs to a different section.
const QByteArray kBanco = "[BANCO]\r\n999-002=LOCALHOST\r\ntipo=Firebird\r\n"
                          "[OPERACIONAIS]\r\nver_deb=1\r\nbus-pre=\r\n";
}

void TestIniRead::readsStoredValueOrDefault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");

    QTest::newRow("stored value") << kBanco << "BANCO" << "999-002" << "127.0.0.1" << "LOCALHOST";
    QTest::newRow("key in a later section") << kBanco << "OPERACIONAIS" << "ver_deb" << "" << "1";
    // The key exists with nothing after '=', so the empty string comes back instead of "x".
    QTest::newRow("empty value is not the default") << kBanco << "OPERACIONAIS" << "bus-pre" << "x" << "";
    QTest::newRow("missing key") << kBanco << "BANCO" << "usuario" << "dflt" << "dflt";
    QTest::newRow("missing section") << kBanco << "Email" << "Host" << "dflt" << "dflt";
    QTest::newRow("key of another section") << kBanco << "BANCO" << "ver_deb" << "dflt" << "dflt";
    QTest::newRow("section and key in any letter case")
        << QByteArray("[banco]\r\nTIPO=MySQL\r\n") << "BANCO" << "tipo" << "" << "MySQL";
    QTest::newRow("value is everything after the first '='")
        << QByteArray("[Email]\r\nMensagem=a=b=c\r\n") << "Email" << "Mensagem" << "" << "a=b=c";
    QTest::newRow("blanks around names and value")
        << QByteArray("  [ Email ]  \r\n Host = smtp.exemplo.com.br \t\r\n") << "Email" << "Host" << ""
        << "smtp.exemplo.com.br";
    // Only the outer pair of quotes is removed, so the inner pair survives as the value's own
    // quotes.
    QTest::newRow("one pair of double quotes removed")
        << QByteArray("[Email]\r\nAssunto=\"\"Nota\"\"\r\n") << "Email" << "Assunto" << "" << "\"Nota\"";
    // The blanks inside the quotes are kept, because trimming happens before the quotes are
    // removed.
    QTest::newRow("one pair of single quotes removed")
        << QByteArray("[Email]\r\nAssunto='  Nota  '\r\n") << "Email" << "Assunto" << "" << "  Nota  ";
    QTest::newRow("unmatched quotes stay")
        << QByteArray("[Email]\r\nAssunto=\"Nota'\r\n") << "Email" << "Assunto" << "" << "\"Nota'";
    QTest::newRow("a lone quote stays") << QByteArray("[Email]\r\nAssunto=\"\r\n") << "Email" << "Assunto" << ""
                                        << "\"";
    // The 0xA0 byte decodes to a no-break space, which is not trimmed the way space and tab are.
    QTest::newRow("no-break space is not a blank")
        << QByteArray("[Email]\r\nAssunto=\xA0x\xA0\r\n") << "Email" << "Assunto" << ""
        << QString(QChar(0xA0)) + "x" + QChar(0xA0);
    QTest::newRow("first of repeated keys answers")
        << QByteArray("[BANCO]\r\ntipo=MySQL\r\ntipo=Firebird\r\n") << "BANCO" << "tipo" << "" << "MySQL";
    // usuario exists only in the second BANCO. Because only the first section of a name is
    // searched, the default comes back.
    QTest::newRow("first of repeated sections answers")
        << QByteArray("[BANCO]\r\nporta=1\r\n[BANCO]\r\nporta=2\r\nusuario=u\r\n") << "BANCO" << "usuario"
        << "dflt" << "dflt";
    QTest::newRow("comment is no key")
        << QByteArray("[BANCO]\r\n;tipo=MySQL\r\n#tipo=MySQL\r\n") << "BANCO" << ";tipo" << "dflt" << "dflt";
    // A key above the first section header belongs to no section, so it is not found under BANCO.
    QTest::newRow("key before any section belongs to none")
        << QByteArray("tipo=MySQL\r\n[BANCO]\r\n") << "BANCO" << "tipo" << "dflt" << "dflt";
    QTest::newRow("line without '=' is no key")
        << QByteArray("[BANCO]\r\ntipo\r\n") << "BANCO" << "tipo" << "dflt" << "dflt";
    // The last line has no ending at all and must still be read.
    QTest::newRow("bare LF line ends") << QByteArray("[BANCO]\nporta=3050\ntipo=MySQL") << "BANCO" << "tipo"
                                       << "" << "MySQL";
    QTest::newRow("bare CR line ends") << QByteArray("[BANCO]\rporta=3050\rtipo=MySQL\r") << "BANCO" << "porta"
                                       << "" << "3050";
    QTest::newRow("empty file") << QByteArray() << "BANCO" << "tipo" << "dflt" << "dflt";
    // These bytes are not valid UTF-8, so the whole file is decoded as Windows-1252.
    QTest::newRow("Windows-1252 text") << QByteArray("[Email]\r\nAssunto=Or\xE7""amento \x80\r\n") << "Email"
                                       << "Assunto" << "" << QString::fromUtf8("Orçamento €");
    QTest::newRow("UTF-8 text") << QByteArray("[Email]\r\nAssunto=Or\xC3\xA7""amento\r\n") << "Email"
                                << "Assunto" << "" << QString::fromUtf8("Orçamento");
}

void TestIniRead::readsStoredValueOrDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);

    IniFixture fixture;
    fixture.writeBytes(file);
    QCOMPARE(LeInistr(fixture.iniPath(), section, key, defaultValue), expected);
}

void TestIniRead::missingFolderOrFileGivesDefault_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing file") << "ini/com.ini";
    QTest::newRow("missing folder") << "nada/com.ini";
    // A folder in place of the file must also give the default rather than an error.
    QTest::newRow("path is a folder") << "ini";
}

void TestIniRead::missingFolderOrFileGivesDefault()
{
    QFETCH(QString, relativePath);
    IniFixture fixture;
    const QString path = fixture.folder() + relativePath;
    QCOMPARE(LeInistr(path, "BANCO", "999-002", "127.0.0.1"), QString("127.0.0.1"));
    QCOMPARE(LeInistr(path, "BANCO", "tipo", ""), QString(""));
    // Reading must never create the file it looked for.
    QVERIFY(!QFile::exists(fixture.iniPath()));
}

void TestIniRead::longValueIsCut_data()
{
    QTest::addColumn<int>("storedLength");
    QTest::addColumn<int>("readLength");
    // The rows sit on either side of the 2047-character cap. Any value longer than 2047 characters
    // is cut to exactly 2047.
    QTest::newRow("2046") << 2046 << 2046;
    QTest::newRow("2047") << 2047 << 2047;
    QTest::newRow("2048") << 2048 << 2047;
    QTest::newRow("3000") << 3000 << 2047;
}

void TestIniRead::longValueIsCut()
{
    QFETCH(int, storedLength);
    QFETCH(int, readLength);
    QByteArray value;
    // A cycling alphabet makes each position's letter known, so a cut at the wrong length or
    // offset fails the comparison.
    for (int i = 0; i < storedLength; ++i)
        value.append(char('a' + i % 26));
    IniFixture fixture;
    fixture.writeBytes("[Email]\r\nMensagem=" + value + "\r\n");
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Mensagem", ""), QString::fromLatin1(value.left(readLength)));
}

void TestIniRead::readAsAnotherUser_data()
{
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unreadable file gives the default") << 0600 << "127.0.0.1";
    QTest::newRow("file readable by others") << 0644 << "LOCALHOST";
}

void TestIniRead::readAsAnotherUser()
{
    QFETCH(int, fileMode);
    QFETCH(QString, expected);
    // Running code as another user needs root, so the test is skipped for any other user.
    if (::geteuid() != 0)
        QSKIP("needs root to read as another user");
    IniFixture fixture;
    fixture.writeBytes("[BANCO]\r\n999-002=LOCALHOST\r\n");
    const QString path = fixture.iniPath();
    // Mode 0711 lets another user pass through both folders without listing them, so the outcome
    // depends only on the file's own mode.
    QCOMPARE(::chmod(QFile::encodeName(fixture.folder()).constData(), 0711), 0);
    QCOMPARE(::chmod(QFile::encodeName(fixture.folder() + "ini").constData(), 0711), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), fileMode), 0);
    // Under mode 0600 the other user cannot open the file, and the read must fall back to the
    // default instead of failing.
    QCOMPARE(runAsNobody([&] { return LeInistr(path, "BANCO", "999-002", "127.0.0.1"); }), expected);
}

void TestIniRead::seesChangesMadeBetweenCalls()
{
    IniFixture fixture;
    fixture.writeBytes("[BANCO]\r\ntipo=Firebird\r\n");
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("Firebird"));
    // The file is rewritten between the two calls, so a value kept from the first read would fail
    // the second comparison.
    fixture.writeBytes("[BANCO]\r\ntipo=MySQL\r\n");
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("MySQL"));
}

void TestIniRead::readsEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    const QString text = QString::fromUtf8("[Email]\r\nAssunto=Orçamento ção\r\n");
    QByteArray utf16("\xFF\xFE", 2);
    // Writes each UTF-16 code unit low byte first, after the LE mark. This works because every
    // character in the text fits in one code unit.
    for (QChar c : text)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16 LE with BOM") << utf16;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("Windows-1252") << QByteArray("[Email]\r\nAssunto=Or\xE7""amento \xE7\xE3o\r\n");
    // The file has a UTF-8 mark, yet some bytes are code-page bytes. Each character must still
    // decode to the same text as in the other rows.
    QTest::newRow("UTF-8 with BOM and stray code-page bytes")
        << QByteArray("\xEF\xBB\xBF[Email]\r\nAssunto=Or\xE7""amento \xC3\xA7\xE3o\r\n");
    // The second mark decodes as an ordinary character on the line before the section, so it does
    // not disturb the header.
    QTest::newRow("UTF-8 with BOM, a second mark is a character of the text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\r\n[Email]\r\nAssunto=Or\xC3\xA7""amento \xE7\xE3o\r\n");
}

void TestIniRead::readsEveryEncoding()
{
    QFETCH(QByteArray, file);
    IniFixture fixture;
    fixture.writeBytes(file);
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Assunto", ""), QString::fromUtf8("Orçamento ção"));
}

void TestIniRead::onlyStrictUtf8ReadsAsUtf8_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    // The expected text for each invalid row is the value's own bytes decoded as Windows-1252,
    // because any byte sequence that is not strict UTF-8 sends the whole file to that code page.
    auto windows1252 = [](const char *bytes) { return fromWindows1252(QByteArray(bytes)); };

    QTest::newRow("two bytes") << QByteArray("\xC3\xA7") << QString::fromUtf8("ç");
    QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC") << QString::fromUtf8("€");
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << QString::fromUtf8("😀");
    QTest::newRow("highest character") << QByteArray("\xF4\x8F\xBF\xBF") << QString::fromUcs4(U"\U0010FFFF");
    // The rows below cover the ways a byte sequence can look like UTF-8 without being strict
    // UTF-8. Each one must make the whole file decode as Windows-1252.
    QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << windows1252("\xC0\xAF");
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << windows1252("\xE0\x80\xAF");
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x80\x80\xAF") << windows1252("\xF0\x80\x80\xAF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << windows1252("\xED\xA0\x80");
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << windows1252("\xF4\x90\x80\x80");
    QTest::newRow("lone continuation byte") << QByteArray("a\x80") << windows1252("a\x80");
    QTest::newRow("cut short at the end of the file") << QByteArray("\xE2\x82") << windows1252("\xE2\x82");
    QTest::newRow("continuation replaced by ASCII") << QByteArray("\xE2\x41\xAC") << windows1252("\xE2\x41\xAC");
}

void TestIniRead::onlyStrictUtf8ReadsAsUtf8()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    IniFixture fixture;
    // No line ending follows the value, so the row "cut short at the end of the file" really ends
    // at the end of the file.
    fixture.writeBytes("[Email]\r\nAssunto=" + value);
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Assunto", ""), expected);
}

QTEST_GUILESS_MAIN(TestIniRead)
#include "tst_ini_read.moc"
