/*
 * Tests the platform helpers: Windows-1252 conversion, the program's folder and settings path, the
 * conversion of raw path bytes to text, and detection of a file system that ignores letter case.
 * Conversions are checked in both directions, with the lossless flag reporting any character that
 * had to become a question mark. The folder is checked against the canonical folder of the running
 * executable, against a change of the current folder, and against an override that can be set and
 * cleared.
 */
#include "Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void windows1252Characters_data();
    void windows1252Characters();
    void everyByteRoundTrips();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void executableFolderIsTheRealFolder();
    void executableFolderIgnoresTheCurrentFolder();
    void settingsFileIsBesideTheExecutable();
    void overrideOfTheExecutableFolder_data();
    void overrideOfTheExecutableFolder();
    void caseRuleOfTheFileSystem_data();
    void caseRuleOfTheFileSystem();
    void pathBytesSurviveAsText_data();
    void pathBytesSurviveAsText();
};

void TestPlatform::windows1252Characters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("zero") << 0x00 << 0x00;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 code
    // point of the same value and back, which lets every byte survive.
    QTest::newRow("undefined 0x81") << 0x81 << 0x81;
    QTest::newRow("low quote") << 0x82 << 0x201A;
    QTest::newRow("ellipsis") << 0x85 << 0x2026;
    QTest::newRow("circumflex") << 0x88 << 0x02C6;
    QTest::newRow("undefined 0x8D") << 0x8D << 0x8D;
    QTest::newRow("Z caron") << 0x8E << 0x017D;
    QTest::newRow("undefined 0x8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 0x90") << 0x90 << 0x90;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("undefined 0x9D") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("c cedilla") << 0xE7 << 0xE7;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestPlatform::windows1252Characters()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    const QByteArray bytes(1, char(byte));
    QCOMPARE(fromWindows1252(bytes), QString(QChar(char16_t(character))));
    // Starts false so the comparison proves the function sets it to true.
    bool lossless = false;
    QCOMPARE(toWindows1252(QString(QChar(char16_t(character))), &lossless), bytes);
    QVERIFY(lossless);
}

void TestPlatform::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    // 256 characters from 256 bytes: no byte is dropped or merged.
    QCOMPARE(text.size(), 256);
    QCOMPARE(toWindows1252(text), all);
    QVERIFY(fitsWindows1252(text));
}

void TestPlatform::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Greek") << QString::fromUtf8("aαb") << QByteArray("a?b");
    // U+0080 has no byte of its own, since byte 0x80 stands for the euro sign, so it becomes '?'.
    QTest::newRow("C1 control with a character in the code page") << QString(QChar(0x80)) << QByteArray("?");
    // A surrogate pair is one character and yields one '?'.
    QTest::newRow("surrogate pair") << QString::fromUtf8("a😀b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) << QByteArray("a?");
}

void TestPlatform::charactersOutsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Starts true so the test proves the function clears it.
    bool lossless = true;
    QCOMPARE(toWindows1252(text, &lossless), bytes);
    QVERIFY(!lossless);
    QVERIFY(!fitsWindows1252(text));
}

void TestPlatform::executableFolderIsTheRealFolder()
{
    // canonicalPath resolves symbolic links, and executableFolder ends in a slash.
    const QString expected = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + '/';
    QCOMPARE(executableFolder(), expected);
}

void TestPlatform::executableFolderIgnoresTheCurrentFolder()
{
    const QString before = executableFolder();
    const QString current = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const QString after = executableFolder();
    // The current folder is restored before the comparison, since a failing QCOMPARE returns at
    // once and would leave the rest of the run in a folder that is removed when elsewhere goes out
    // of scope.
    QVERIFY(QDir::setCurrent(current));
    QCOMPARE(after, before);
}

void TestPlatform::settingsFileIsBesideTheExecutable()
{
    QCOMPARE(settingsFilePath(), executableFolder() + "ini/com.ini");
}

void TestPlatform::overrideOfTheExecutableFolder_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("folder");
    QTest::newRow("with slash") << "/tmp/tavro/" << "/tmp/tavro/";
    // A missing trailing slash is added.
    QTest::newRow("without slash") << "/tmp/tavro" << "/tmp/tavro/";
}

void TestPlatform::overrideOfTheExecutableFolder()
{
    QFETCH(QString, given);
    QFETCH(QString, folder);
    const QString real = executableFolder();
    setExecutableFolderOverride(given);
    QCOMPARE(executableFolder(), folder);
    QCOMPARE(settingsFilePath(), folder + "ini/com.ini");
    // An empty override goes back to the real folder; clearing it here keeps it from reaching
    // later tests.
    setExecutableFolderOverride(QString());
    QCOMPARE(executableFolder(), real);
}

void TestPlatform::pathBytesSurviveAsText_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("/opt/tavro/ini/com.ini") << true;
    QTest::newRow("UTF-8") << QByteArray("/srv/ação/ini") << true;
    QTest::newRow("four-byte UTF-8") << QByteArray("/srv/\xF0\x9F\x98\x80") << true;
    QTest::newRow("Latin-1") << QByteArray("/srv/lat\xE9" "/ini") << false;
    QTest::newRow("lone continuation byte") << QByteArray("/a\x80" "b") << false;
    QTest::newRow("cut sequence at the end") << QByteArray("/a\xE2\x82") << false;
    // Overlong forms, encoded surrogates and code points above U+10FFFF are invalid UTF-8 even
    // though their bytes look like sequences.
    QTest::newRow("overlong slash") << QByteArray("/a\xC0\xAF" "b") << false;
    QTest::newRow("encoded surrogate") << QByteArray("/a\xED\xA0\x80") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("/a\xF4\x90\x80\x80") << false;
    QTest::newRow("every high byte") << [] {
        QByteArray all("/");
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            all += char(byte);
        return all;
    }() << false;
}

void TestPlatform::pathBytesSurviveAsText()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, utf8);
    const QString text = pathText(path);
    // Any byte sequence, valid UTF-8 or not, must come back unchanged from its text.
    QCOMPARE(pathBytes(text), path);
    if (utf8)
        QCOMPARE(text, QString::fromUtf8(path));
    else
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
}

void TestPlatform::caseRuleOfTheFileSystem_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("asked");
    // Rows cover an existing folder, a missing path beneath it, the file itself, an entry with no
    // letters and an empty folder; each must be reported as telling case apart.
    QTest::newRow("folder with an entry") << "Imagens" << "";
    QTest::newRow("missing path below it") << "Imagens" << "nada/mais";
    QTest::newRow("the entry itself") << "Imagens" << "Imagens";
    QTest::newRow("entry without letters") << "2018" << "";
    QTest::newRow("empty folder") << "" << "";
}

// The build and test machines keep files on file systems that tell letter
// case apart (ext4, tmpfs); none that folds case can be mounted there.
void TestPlatform::caseRuleOfTheFileSystem()
{
    QFETCH(QString, entry);
    QFETCH(QString, asked);
    QTemporaryDir dir;
    if (!entry.isEmpty()) {
        QFile file(dir.filePath(entry));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(!fileSystemIgnoresCase(dir.filePath(asked)));
}

// Creates the QCoreApplication that applicationFilePath needs.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
