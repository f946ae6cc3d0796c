/*
 * Checks what GravaIni writes. Only the named key's line changes, while comments, blanks, foreign
 * lines and each line's own ending stay byte for byte. New keys go after the last key of the first
 * matching section, and new sections go at the end, ending like the file's first line. Values are
 * quoted when needed so that LeInistr reads them back as written, and are cut at a line break. The
 * file keeps its encoding unless a character cannot be stored in it, in which case the file moves
 * to UTF-16 LE. A failed or refused write raises EIniFileException and leaves no trace, and a long
 * random run compares every read against a model.
 */
#include "IniFixture.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"
#include "TextFiles.h"

#include <QHash>
#include <QRandomGenerator>

#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

class TestIniWrite : public QObject
{
    Q_OBJECT

private slots:
    void changesOnlyTheKeyLine_data();
    void changesOnlyTheKeyLine();
    void createsMissingFileInWindows1252();
    void createsSectionsInOrderOfFirstWrite();
    void valueReadsBackAsWritten_data();
    void valueReadsBackAsWritten();
    void lineBreakCutsTheValue_data();
    void lineBreakCutsTheValue();
    void failedWriteRaisesAndKeepsFile_data();
    void failedWriteRaisesAndKeepsFile();
    void namesThatWouldMakeAnotherLineAreRefused_data();
    void namesThatWouldMakeAnotherLineAreRefused();
    void utf8WithBomKeepsStrayBytes_data();
    void utf8WithBomKeepsStrayBytes();
    void keepsTheFileEncoding_data();
    void keepsTheFileEncoding();
    void characterOutsideTheEncodingMovesFileToUtf16_data();
    void characterOutsideTheEncodingMovesFileToUtf16();
    void nthWriteFailsLikeARealFailure();
    void manyWritesAgreeWithAModel_data();
    void manyWritesAgreeWithAModel();
    void abandonedTemporaryFilesAreRemoved_data();
    void abandonedTemporaryFilesAreRemoved();
};

namespace {

// Holds a comment, a hand-edited key with blanks, an unknown key, a line without '=', blank lines,
// and a final section with no keys. The writer has to leave each of these in place.
const QByteArray kFile = "; Tavro\r\n"
                         "[BANCO]\r\n"
                         "999-002 = LOCALHOST\r\n"
                         "tipo=Firebird\r\n"
                         "desconhecida=x\r\n"
                         "linha sem igual\r\n"
                         "\r\n"
                         "[OPERACIONAIS]\r\n"
                         "ver_deb=1\r\n"
                         "\r\n"
                         "[Email]\r\n";

// Mode 0444 makes the file read-only, so the save cannot replace it and has to fail.
void makeReadOnly(const QString &path)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
}

} // namespace

void TestIniWrite::changesOnlyTheKeyLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("key replaced where it stands")
        << kFile << "BANCO" << "tipo" << "MySQL"
        << QByteArray(kFile).replace("tipo=Firebird", "tipo=MySQL");
    QTest::newRow("names matched in any case")
        << kFile << "banco" << "TIPO" << "MySQL"
        << QByteArray(kFile).replace("tipo=Firebird", "TIPO=MySQL");
    // Rewriting the line produces the plain form name=value, and the blanks the hand edit had are
    // dropped.
    QTest::newRow("hand-edited line with blanks replaced")
        << kFile << "BANCO" << "999-002" << "127.0.0.1"
        << QByteArray(kFile).replace("999-002 = LOCALHOST", "999-002=127.0.0.1");
    QTest::newRow("empty value keeps the key")
        << kFile << "BANCO" << "tipo" << "" << QByteArray(kFile).replace("tipo=Firebird", "tipo=");
    // The new key goes right after desconhecida, before the blank line that separates BANCO from
    // OPERACIONAIS.
    QTest::newRow("new key joins its section after its last key")
        << kFile << "BANCO" << "porta" << "3306"
        << QByteArray(kFile).replace("desconhecida=x\r\n", "desconhecida=x\r\nporta=3306\r\n");
    // Email is the last section and has no keys, so the new key goes straight after its header at
    // the end of the file.
    QTest::newRow("new key in a section without keys")
        << kFile << "Email" << "Host" << "smtp" << kFile + "Host=smtp\r\n";
    QTest::newRow("new section at the end") << kFile << "IMAGENS" << "img-001" << "C:\\IMG"
                                            << kFile + "[IMAGENS]\r\nimg-001=C:\\IMG\r\n";
    // The unterminated last line first gets CR LF, so the new section does not join the old line.
    QTest::newRow("last line without line end")
        << QByteArray("[BANCO]\r\ntipo=Firebird") << "IMAGENS" << "img-001" << "X"
        << QByteArray("[BANCO]\r\ntipo=Firebird\r\n[IMAGENS]\r\nimg-001=X\r\n");
    QTest::newRow("new key after a last key without line end")
        << QByteArray("[BANCO]\r\ntipo=Firebird") << "BANCO" << "porta" << "3306"
        << QByteArray("[BANCO]\r\ntipo=Firebird\r\nporta=3306\r\n");
    QTest::newRow("first of repeated keys replaced")
        << QByteArray("[BANCO]\r\ntipo=A\r\ntipo=B\r\n") << "BANCO" << "tipo" << "C"
        << QByteArray("[BANCO]\r\ntipo=C\r\ntipo=B\r\n");
    QTest::newRow("first of repeated sections written")
        << QByteArray("[BANCO]\r\ntipo=A\r\n[BANCO]\r\nporta=1\r\n") << "BANCO" << "porta" << "2"
        << QByteArray("[BANCO]\r\ntipo=A\r\nporta=2\r\n[BANCO]\r\nporta=1\r\n");
    // The commented line is not a key. BANCO therefore has no keys, and the new key goes directly
    // under the header, above the comment.
    QTest::newRow("commented key is not replaced")
        << QByteArray("[BANCO]\r\n;tipo=A\r\n") << "BANCO" << "tipo" << "B"
        << QByteArray("[BANCO]\r\ntipo=B\r\n;tipo=A\r\n");
    QTest::newRow("LF file: replaced line keeps LF")
        << QByteArray("[BANCO]\ntipo=A\nporta=1\n") << "BANCO" << "tipo" << "B"
        << QByteArray("[BANCO]\ntipo=B\nporta=1\n");
    QTest::newRow("LF file: added key ends with LF")
        << QByteArray("[BANCO]\ntipo=A\n[Email]\n") << "BANCO" << "porta" << "1"
        << QByteArray("[BANCO]\ntipo=A\nporta=1\n[Email]\n");
    QTest::newRow("LF file: added section and key end with LF")
        << QByteArray("[BANCO]\ntipo=A") << "IMAGENS" << "img-001" << "X"
        << QByteArray("[BANCO]\ntipo=A\n[IMAGENS]\nimg-001=X\n");
    QTest::newRow("CR file: added key ends with CR")
        << QByteArray("[BANCO]\rtipo=A\r") << "BANCO" << "porta" << "1"
        << QByteArray("[BANCO]\rtipo=A\rporta=1\r");
    // The first line ends with LF, while the replaced line keeps its own CR LF.
    QTest::newRow("mixed file: the first line's ending for added lines, each line keeps its own")
        << QByteArray("[BANCO]\ntipo=A\r\nporta=1\r\n") << "BANCO" << "tipo" << "B"
        << QByteArray("[BANCO]\ntipo=B\r\nporta=1\r\n");
    QTest::newRow("one line without ending: added lines end with CR LF")
        << QByteArray("[BANCO]") << "BANCO" << "tipo" << "A"
        << QByteArray("[BANCO]\r\ntipo=A\r\n");
    // Writing the value a key already holds leaves the file's bytes unchanged, blanks included.
    QTest::newRow("key that already holds the value keeps its hand-made line")
        << kFile << "BANCO" << "999-002" << "LOCALHOST" << kFile;
    // Bytes on other lines must be copied through unchanged, even ones that may have no
    // Windows-1252 character.
    QTest::newRow("no-break space and other bytes kept")
        << QByteArray("[BANCO]\r\nx=\xA0\x81\x8D\x8F\x90\x9D\xFF\r\ntipo=A\r\n") << "BANCO" << "tipo" << "B"
        << QByteArray("[BANCO]\r\nx=\xA0\x81\x8D\x8F\x90\x9D\xFF\r\ntipo=B\r\n");
}

void TestIniWrite::changesOnlyTheKeyLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    IniFixture fixture;
    fixture.writeBytes(before);
    GravaIni(section, key, value, fixture.iniPath());
    QCOMPARE(fixture.bytes(), after);
    // Every row also reads the key back, so the bytes and the value agree.
    QCOMPARE(LeInistr(fixture.iniPath(), section, key, "dflt"), value);
}

void TestIniWrite::createsMissingFileInWindows1252()
{
    IniFixture fixture;
    GravaIni("Email", "Assunto", QString::fromUtf8("Orçamento €"), fixture.iniPath());
    // A new file is created as Windows-1252, with CR LF line endings and no mark.
    QCOMPARE(fixture.bytes(), QByteArray("[Email]\r\nAssunto=Or\xE7""amento \x80\r\n"));
}

void TestIniWrite::createsSectionsInOrderOfFirstWrite()
{
    IniFixture fixture;
    const QString path = fixture.iniPath();
    GravaIni("IMAGENS", "img-001", "A", path);
    GravaIni("BANCO", "999-001", "B", path);
    GravaIni("OPERACIONAIS", "ver_deb", "2", path);
    GravaIni("IMAGENS", "img-002", "C", path);
    GravaIni("Email", "Host", "", path);
    // Sections appear in the order they were first written. A later key joins its existing section
    // rather than starting a new one.
    QCOMPARE(fixture.bytes(), QByteArray("[IMAGENS]\r\nimg-001=A\r\nimg-002=C\r\n"
                                         "[BANCO]\r\n999-001=B\r\n"
                                         "[OPERACIONAIS]\r\nver_deb=2\r\n"
                                         "[Email]\r\nHost=\r\n"));
}

void TestIniWrite::valueReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("plain") << "smtp.exemplo.com.br" << QByteArray("smtp.exemplo.com.br");
    QTest::newRow("empty") << "" << QByteArray("");
    // A value with blanks at either end, or wrapped in a matching pair of quotes, is stored inside
    // double quotes. Reading trims and removes one pair, which gives back the exact value.
    QTest::newRow("leading blank") << " a" << QByteArray("\" a\"");
    QTest::newRow("trailing blank") << "a " << QByteArray("\"a \"");
    QTest::newRow("only blanks") << "   " << QByteArray("\"   \"");
    QTest::newRow("tab around") << "\ta\t" << QByteArray("\"\ta\t\"");
    // A value wrapped in quotes gets one more pair, so reading removes only the added pair.
    QTest::newRow("double quotes around") << "\"a\"" << QByteArray("\"\"a\"\"");
    QTest::newRow("single quotes around") << "'a'" << QByteArray("\"'a'\"");
    QTest::newRow("two double quotes") << "\"\"" << QByteArray("\"\"\"\"");
    // A lone or unmatched quote is stored as it is, because the reader leaves it alone.
    QTest::newRow("one quote") << "\"" << QByteArray("\"");
    QTest::newRow("quote on one side") << "\"a" << QByteArray("\"a");
    QTest::newRow("mixed quotes") << "'a\"" << QByteArray("'a\"");
    QTest::newRow("blanks inside quotes") << "\" a \"" << QByteArray("\"\" a \"\"");
    QTest::newRow("equals sign") << "a=b" << QByteArray("a=b");
    QTest::newRow("section-like") << "[BANCO]" << QByteArray("[BANCO]");
    QTest::newRow("comment-like") << ";x" << QByteArray(";x");
    QTest::newRow("mask with blanks") << "  :  :  " << QByteArray("\"  :  :  \"");
    // No-break spaces are not blanks, so the value needs no quotes.
    QTest::newRow("no-break spaces") << QString(QChar(0xA0)) + "a" + QChar(0xA0) << QByteArray("\xA0""a\xA0");
    // These characters all fit in Windows-1252, so the new file stays in that code page.
    QTest::newRow("Portuguese") << QString::fromUtf8("Ação à Ônibus") << QByteArray("A\xE7\xE3o \xE0 \xD4nibus");
}

void TestIniWrite::valueReadsBackAsWritten()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, stored);
    IniFixture fixture;
    GravaIni("Email", "Assunto", value, fixture.iniPath());
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Assunto", "dflt"), value);
    QCOMPARE(fixture.bytes(), "[Email]\r\nAssunto=" + stored + "\r\n");
}

void TestIniWrite::lineBreakCutsTheValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");

    // The text after the first line break is dropped, so it can never become a new section or key.
    QTest::newRow("CR LF") << "linha 1\r\n[BANCO]\r\ntipo=MySQL\r\n" << "linha 1";
    QTest::newRow("LF") << "linha 1\n[BANCO]\ntipo=MySQL" << "linha 1";
    QTest::newRow("CR") << "linha 1\r[BANCO]\rtipo=MySQL" << "linha 1";
    QTest::newRow("break first") << "\r\ntipo=MySQL" << "";
    // A zero character also ends the value, and no NUL reaches the file.
    QTest::newRow("zero character") << QString("linha 1") + QChar(0) + "\r\ntipo=MySQL" << "linha 1";
    // The blank before the break is kept. Because the cut value now ends in a blank, it is stored
    // in quotes.
    QTest::newRow("blank before the break") << "linha 1 \r\ntipo=MySQL" << "linha 1 ";
    QTest::newRow("memo ending with a break") << "linha 1\r\n" << "linha 1";
}

void TestIniWrite::lineBreakCutsTheValue()
{
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    const QByteArray before = "[Email]\r\nMensagem=velha\r\nHost=h\r\n[BANCO]\r\ntipo=Firebird\r\n";
    IniFixture fixture;
    fixture.writeBytes(before);
    GravaIni("Email", "Mensagem", value, fixture.iniPath());

    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Mensagem", "dflt"), readBack);
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("Firebird"));
    // The tipo that followed the break must not appear as a key of Email.
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "tipo", "dflt"), QString("dflt"));
    const QList<QByteArray> lines = fixture.bytes().split('\n');
    // The file keeps its number of lines, which shows nothing after a break was written.
    QCOMPARE(lines.size(), before.split('\n').size());
    QVERIFY(!fixture.bytes().contains('\0'));
}

void TestIniWrite::failedWriteRaisesAndKeepsFile_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("fileExists");

    QTest::newRow("missing ini folder") << "nada/com.ini" << false << false;
    // The path goes through the missing folder, so the write must fail without creating that
    // folder.
    QTest::newRow("path not cleaned") << "nada/../nada/com.ini" << false << false;
    QTest::newRow("read-only file") << "ini/com.ini" << true << true;
    // A folder stands at the path, so the write must fail rather than replace the folder.
    QTest::newRow("path is a folder") << "ini" << false << false;
}

void TestIniWrite::failedWriteRaisesAndKeepsFile()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, readOnly);
    QFETCH(bool, fileExists);

    IniFixture fixture;
    const QByteArray before = "[BANCO]\r\ntipo=Firebird\r\n";
    fixture.writeBytes(before);
    if (readOnly)
        makeReadOnly(fixture.iniPath());
    const QString path = fixture.folder() + relativePath;
    // Listing the folder, hidden entries included, before and after the write shows that a failed
    // save leaves no temporary or stray file behind.
    const QStringList entriesBefore = QDir(fixture.folder()).entryList(QDir::AllEntries | QDir::Hidden);

    try {
        GravaIni("BANCO", "tipo", "MySQL", path);
        QFAIL("the write should have failed");
    } catch (const EIniFileException &e) {
        QCOMPARE(QString::fromUtf8(e.what()), "Unable to write to " + path);
    }
    QCOMPARE(fixture.bytes(), before);
    QCOMPARE(QDir(fixture.folder()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
    // The ini folder must still hold only the original com.ini.
    QCOMPARE(fixture.iniFolderEntries(), QStringList{"com.ini"});
    QCOMPARE(QFileInfo::exists(path) && QFileInfo(path).isFile(), fileExists);
}

void TestIniWrite::namesThatWouldMakeAnotherLineAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    // Each name below would change the structure of the file: a break or an extra line, an '=' or
    // bracket inside a name, a key that reads as a header or comment, an empty key, or a blank
    // section. Each one must be refused before any byte is written.
    QTest::newRow("line break in key") << "BANCO" << "tipo\r\n[X]";
    QTest::newRow("line break in section") << "BANCO\n[X]" << "tipo";
    QTest::newRow("equals in key") << "BANCO" << "a=b";
    QTest::newRow("bracket in section") << "BAN]CO" << "tipo";
    QTest::newRow("key looks like a section") << "BANCO" << "[X]";
    QTest::newRow("key looks like a comment") << "BANCO" << ";x";
    QTest::newRow("empty key") << "BANCO" << "";
    QTest::newRow("blank section") << " " << "tipo";
}

void TestIniWrite::namesThatWouldMakeAnotherLineAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    IniFixture fixture;
    fixture.writeBytes(kFile);
    QVERIFY_THROWS_EXCEPTION(EIniFileException, GravaIni(section, key, "v", fixture.iniPath()));
    // After a refused write the file must be byte for byte as before.
    QCOMPARE(fixture.bytes(), kFile);
}

void TestIniWrite::keepsTheFileEncoding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QString text = QString::fromUtf8("[Email]\r\nAssunto=Orçamento\r\nHost=h\r\n");
    const QString changed = QString::fromUtf8("[Email]\r\nAssunto=Orçamento\r\nHost=çã €\r\n");
    QTest::newRow("UTF-16 LE with BOM") << utf16LeFile(text) << utf16LeFile(changed);
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8() << "\xEF\xBB\xBF" + changed.toUtf8();
    QTest::newRow("UTF-8 with non-ASCII text") << text.toUtf8() << changed.toUtf8();
    QTest::newRow("Windows-1252") << QByteArray("[Email]\r\nAssunto=Or\xE7""amento\r\nHost=h\r\n")
                                  << QByteArray("[Email]\r\nAssunto=Or\xE7""amento\r\nHost=\xE7\xE3 \x80\r\n");
    // A file holding only ASCII is treated as Windows-1252, so the new characters are written in
    // that code page rather than as UTF-8.
    QTest::newRow("ASCII only becomes Windows-1252")
        << QByteArray("[Email]\r\nAssunto=Orcamento\r\nHost=h\r\n")
        << QByteArray("[Email]\r\nAssunto=Orcamento\r\nHost=\xE7\xE3 \x80\r\n");
    // The file is not strict UTF-8, so it is treated as Windows-1252 and the new value is written
    // in that code page.
    QTest::newRow("invalid UTF-8 is Windows-1252")
        << QByteArray("[Email]\r\nAssunto=\xC3\xA7\xE7\r\nHost=h\r\n")
        << QByteArray("[Email]\r\nAssunto=\xC3\xA7\xE7\r\nHost=\xE7\xE3 \x80\r\n");
}

void TestIniWrite::keepsTheFileEncoding()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    IniFixture fixture;
    fixture.writeBytes(before);
    GravaIni("Email", "Host", QString::fromUtf8("çã €"), fixture.iniPath());
    QCOMPARE(fixture.bytes(), after);
}

// A Windows program wrote code-page bytes (0xE7 'ç', 0x80 '€') into a UTF-8 file with a mark.
void TestIniWrite::utf8WithBomKeepsStrayBytes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Code-page bytes sit among UTF-8 bytes after a mark, and the first read checks how they
    // decode.
    const QByteArray before = "\xEF\xBB\xBF[BANCO]\r\nobs=Or\xE7""amento \xC3\xA7\x80\r\ntipo=A\r\n";
    QTest::newRow("another key: stray bytes stay")
        << "tipo" << "B" << QByteArray(before).replace("tipo=A", "tipo=B");
    // Writing the value the line already reads as keeps the line's bytes exactly, stray bytes and
    // all.
    QTest::newRow("same value: the line stays byte for byte")
        << "obs" << QString::fromUtf8("Orçamento ç€") << before;
    // Only the rewritten line is encoded again, this time as UTF-8 because of the mark.
    QTest::newRow("new value: written as UTF-8")
        << "obs" << QString::fromUtf8("Ação €")
        << QByteArray(before).replace("Or\xE7""amento \xC3\xA7\x80", "A\xC3\xA7\xC3\xA3o \xE2\x82\xAC");
    // The new key is encoded as UTF-8 and appended after the line with the stray bytes, which
    // stays unchanged.
    QTest::newRow("new key after the stray bytes")
        << "porta" << QString::fromUtf8("é") << before + "porta=\xC3\xA9\r\n";
}

void TestIniWrite::utf8WithBomKeepsStrayBytes()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    IniFixture fixture;
    fixture.writeBytes("\xEF\xBB\xBF[BANCO]\r\nobs=Or\xE7""amento \xC3\xA7\x80\r\ntipo=A\r\n");
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "obs", ""), QString::fromUtf8("Orçamento ç€"));

    GravaIni("BANCO", key, value, fixture.iniPath());
    QCOMPARE(fixture.bytes(), after);
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", key, ""), value);
}

void TestIniWrite::characterOutsideTheEncodingMovesFileToUtf16_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");

    const QByteArray windows1252 = "[Email]\r\nAssunto=Or\xE7""amento\r\n";
    QTest::newRow("Greek into Windows-1252") << windows1252 << QString::fromUtf8("αβγ");
    QTest::newRow("emoji into Windows-1252") << windows1252 << QString::fromUtf8("ok 😀");
    QTest::newRow("into a new file") << QByteArray() << QString::fromUtf8("Łódź");
    // Storing these characters as Windows-1252 would give bytes that read back as UTF-8 and decode
    // to different text, so the file moves to UTF-16 to keep the value.
    QTest::newRow("code-page bytes that would read as UTF-8, ASCII file")
        << QByteArray("[Email]\r\nAssunto=Orcamento\r\n") << QString::fromUtf8("Ã© Ã§");
    QTest::newRow("code-page bytes that would read as UTF-8, new file") << QByteArray() << QString::fromUtf8("Ã£o");
    // A lone surrogate cannot be encoded as UTF-8, so even a UTF-8 file moves to UTF-16.
    QTest::newRow("lone surrogate into UTF-8")
        << QString::fromUtf8("[Email]\r\nAssunto=Orçamento\r\n").toUtf8() << QString(QChar(0xD800));
}

void TestIniWrite::characterOutsideTheEncodingMovesFileToUtf16()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    IniFixture fixture;
    if (!before.isEmpty())
        fixture.writeBytes(before);
    // Read before the write so the test can show the old key decodes to the same text after the
    // file changes encoding.
    const QString subject = LeInistr(fixture.iniPath(), "Email", "Assunto", "");

    GravaIni("Email", "Host", value, fixture.iniPath());
    QVERIFY(fixture.bytes().startsWith("\xFF\xFE"));
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Host", ""), value);
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Assunto", ""), subject);
    // No character may be replaced by a question mark during conversion.
    QVERIFY(!fixture.bytes().contains("?"));
}

void TestIniWrite::nthWriteFailsLikeARealFailure()
{
    IniFixture fixture;
    const QString path = fixture.iniPath();
    fixture.writeBytes("[BANCO]\r\ntipo=Firebird\r\n");
    {
        // While failSecond lives, the second save fails as if the disk had failed. The first and
        // third succeed, as callsSeen() confirms with 3.
        SettingsFileTesting::FailNthWrite failSecond(2);
        GravaIni("BANCO", "999-001", "A", path);
        const QByteArray afterFirst = fixture.bytes();
        try {
            GravaIni("BANCO", "999-002", "B", path);
            QFAIL("the second write should have failed");
        } catch (const EIniFileException &e) {
            QCOMPARE(QString::fromUtf8(e.what()), "Unable to write to " + path);
        }
        // The failed save leaves exactly the bytes the first save wrote.
        QCOMPARE(fixture.bytes(), afterFirst);
        GravaIni("BANCO", "999-003", "C", path);
        QCOMPARE(failSecond.callsSeen(), 3);
    }
    GravaIni("BANCO", "999-002", "D", path);
    // 999-003 comes before 999-002 because the failed write added nothing. 999-002 only arrives
    // with the last save, after the failure hook is gone.
    QCOMPARE(fixture.bytes(), QByteArray("[BANCO]\r\ntipo=Firebird\r\n999-001=A\r\n999-003=C\r\n999-002=D\r\n"));
}

void TestIniWrite::manyWritesAgreeWithAModel_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<quint32>("seed");
    // The foreign value has blanks around '=' and inner quotes that are not a wrapping pair. It
    // reads as valor "com" aspas, and no write to the schema's keys may change it.
    const QByteArray foreign = "; mantido pelo instalador\r\n[OUTRA]\r\nchave = valor \"com\" aspas\r\n\r\n";
    QTest::newRow("new file") << QByteArray() << 1u;
    QTest::newRow("Windows-1252 file with foreign lines") << foreign << 2u;
    QTest::newRow("UTF-8 file with foreign lines") << foreign + QString::fromUtf8("x=ção\r\n").toUtf8() << 3u;
    QTest::newRow("UTF-16 file with foreign lines") << utf16LeFile(QString::fromLatin1(foreign)) << 4u;
}

// Random values, rich in what a writer gets wrong (blanks, quotes, '=',
// brackets, line breaks, characters outside Windows-1252), written to random
// keys: after every write each key reads back as a model of the file says and
// the lines of other programs are still there.
void TestIniWrite::manyWritesAgreeWithAModel()
{
    QFETCH(QByteArray, before);
    QFETCH(quint32, seed);
    // Pieces that are hard for the writer: blanks, quotes, '=', brackets, ';', no-break space,
    // line breaks, and characters outside Windows-1252 that force a move to UTF-16.
    const QStringList pieces = {" ", "\t", "\"", "'", "=", "[", "]", ";", "a", "Z", "0", QString::fromUtf8("ç"),
                                QString::fromUtf8("€"), QString::fromUtf8("α"), QString::fromUtf8("😀"),
                                QString(QChar(0xA0)), "\r\n", "\n"};
    QRandomGenerator random(seed);
    IniFixture fixture;
    if (!before.isEmpty())
        fixture.writeBytes(before);
    const QString foreignBefore = LeInistr(fixture.iniPath(), "OUTRA", "chave", "dflt");
    QCOMPARE(foreignBefore, before.isEmpty() ? QString("dflt") : QString("valor \"com\" aspas"));
    const QVector<SettingKey> &schema = settingsSchema();
    QHash<QString, QString> model;

    // Runs 100 writes, each with a fixed seed, so a failing run can be reproduced.
    for (int write = 0; write < 100; ++write) {
        const SettingKey &entry = schema[random.bounded(int(schema.size()))];
        QString value;
        // Zero to five pieces are joined, so empty values are written too.
        for (int n = random.bounded(6); n > 0; --n)
            value += pieces[random.bounded(int(pieces.size()))];
        GravaIni(entry.section, entry.key, value, fixture.iniPath());
        // The model keeps only the text before the first CR or LF. For example, "a\r\nZ" is kept
        // as "a".
        model[entry.key] = value.section(QRegularExpression("[\r\n]"), 0, 0);
        for (const SettingKey &key : schema) {
            // A key never written must still read as the default.
            const QString expected = model.value(key.key, "dflt");
            QCOMPARE(LeInistr(fixture.iniPath(), key.section, key.key, "dflt"), expected);
        }
        // Checks after every write that the foreign line has survived.
        QCOMPARE(LeInistr(fixture.iniPath(), "OUTRA", "chave", "dflt"), foreignBefore);
    }
}

void TestIniWrite::abandonedTemporaryFilesAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("heldWithFlock");
    QTest::addColumn<bool>("removed");

    // Saves are serialised, so under a save's lock no other save owns a temporary file,
    // whoever holds a flock on it.
    QTest::newRow("left by a save that died") << ".com.ini.tmp-3k2j9" << false << true;
    // A temporary file is removed even while another process holds a shared flock on it, because
    // the name alone marks it as a leftover save.
    QTest::newRow("held with flock by another process") << ".com.ini.tmp-7f0aa" << true << true;
    // A temporary file for a different ini file is left alone.
    QTest::newRow("of another file") << ".outro.ini.tmp-3k2j9" << false << false;
    // A file name without the temporary pattern is never removed.
    QTest::newRow("a copy kept by hand") << "com.ini.bak" << false << false;
}

void TestIniWrite::abandonedTemporaryFilesAreRemoved()
{
    QFETCH(QString, name);
    QFETCH(bool, heldWithFlock);
    QFETCH(bool, removed);
    IniFixture fixture;
    fixture.writeBytes(kFile);
    const QString other = fixture.folder() + QStringLiteral("ini/") + name;
    // O_EXCL makes sure the test creates the file itself rather than reusing an existing one.
    const int fd = ::open(QFile::encodeName(other).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QVERIFY(::write(fd, "[BANCO]\r\n", 9) == 9);
    if (heldWithFlock)
        QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), 0);

    GravaIni("BANCO", "tipo", "MySQL", fixture.iniPath());
    ::close(fd);
    QCOMPARE(QFile::exists(other), !removed);
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QStringLiteral("MySQL"));
}

QTEST_GUILESS_MAIN(TestIniWrite)
#include "tst_ini_write.moc"
