/*
 * Feeds the settings reader and writer files that are hard to read: megabytes of sections,
 * million-character lines, NUL bytes, broken UTF-8 and UTF-16, random bytes and files at or past
 * kMaxFileSize. Each data row first loads every key of settingsSchema() through LeInistr while a
 * CpuClock measures processor time against kLoadBudgetMs, and checks one known key and the
 * 2047-character cap on values. It then writes BANCO/tipo with GravaIni and compares the whole
 * file with the row's expected bytes. Past the limit, the write must instead raise
 * EIniFileException and leave the file's inode, size and modification time unchanged.
 */
#include "CpuClock.h"
#include "FileReplacement.h"
#include "HostileBytes.h"
#include "IniFixture.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files that no editor would write but a disk, a copy or a careless hand may
// leave: reading every key stays fast and finds what is there, and a write
// changes the bytes of its own key line and nothing else.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyReadsFastAndAWriteTouchesOnlyItsLine_data();
    void everyKeyReadsFastAndAWriteTouchesOnlyItsLine();
    void filesOverTheSizeLimitAreUnreadable_data();
    void filesOverTheSizeLimitAreUnreadable();
    void bytesChangedInPlaceAreReadAgain();
};

namespace {

// What a whole load of the window may cost in processor time; sanitizer
// builds run several times slower.
#ifdef TAVRO_SANITIZED
constexpr qint64 kLoadBudgetMs = 10000;
#else
constexpr qint64 kLoadBudgetMs = 1000;
#endif

// Returns `size` bytes drawn from a generator with a fixed seed, so every run tests the same file
// and a failure can be reproduced.
QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator random(20181);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    // Only the first byte is forced; every later byte stays random, including CR, LF, '[' and '='.
    bytes[0] = 'x'; // no byte order mark by chance
    return bytes;
}

// The line ending of the first line of `bytes` that has one ("\r\n", "\n" or "\r").
QByteArray firstLineEnding(const QByteArray &bytes)
{
    // Scans for the first CR or LF. A CR followed by LF counts as one CR LF ending, and a CR at
    // the very end of the bytes counts as a bare CR.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return "\n";
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : "\r";
    }
    // With no line ending anywhere the answer is CR LF, the same ending the writer is expected to
    // use for a file with no ending of its own.
    return "\r\n";
}

// Holds 39 bytes: the section header, the key the read checks, and the key line the write
// replaces.
const QByteArray kBanco = "[BANCO]\r\n999-002=servidor\r\ntipo=MySQL\r\n";
// Each row's expected bytes come from replacing this line with kNewLine. Because the new line is
// longer, the bytes after it shift, and the whole-file comparison catches a write that does more
// than rewrite this line.
const QByteArray kOldLine = "tipo=MySQL";
const QByteArray kNewLine = "tipo=Firebird";

} // namespace

void TestHostileFiles::everyKeyReadsFastAndAWriteTouchesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("servidor"); // what BANCO/999-002 reads
    QTest::addColumn<QByteArray>("after");  // the bytes after tipo is written as Firebird

    // Each of the 20000 sections holds one 188-byte key line, so the key lines alone come to
    // 3,760,000 bytes. The known keys sit in the BANCO section at the start.
    const QByteArray fourMegabytes = kBanco + manySections(20000, "chave=" + QByteArray(180, 'v') + "\r\n");
    QTest::newRow("several megabytes") << fourMegabytes << "servidor"
                                       << QByteArray(fourMegabytes).replace(kOldLine, kNewLine);

    const QByteArray longLine = "[BANCO]\r\nobs=" + QByteArray(1000000, 'x') + "\r\n999-002=servidor\r\ntipo=MySQL\r\n";
    QTest::newRow("a line of a million characters")
        << longLine << "servidor" << QByteArray(longLine).replace(kOldLine, kNewLine);

    // The file has no 999-002, so the read must return the default. The trailing million '='
    // characters form a single unterminated line that the write must keep intact.
    const QByteArray millionNoBreak = "[BANCO]\r\ntipo=MySQL\r\n" + QByteArray(1000000, '=');
    QTest::newRow("a million characters with no line break at the end")
        << millionNoBreak << "127.0.0.1" << QByteArray(millionNoBreak).replace(kOldLine, kNewLine);

    // Built with withZeros because a plain char literal converted to QByteArray stops at its first
    // NUL, which would drop the rest of the file.
    const QByteArray nulBytes = withZeros("[BANCO]\r\n\0\0lixo\0=\0\r\n999-002=servidor\r\ntipo=MySQL\r\n\0");
    QTest::newRow("NUL bytes") << nulBytes << "servidor" << QByteArray(nulBytes).replace(kOldLine, kNewLine);

    const QByteArray badUtf8 = kBanco + "obs=\xC3\x28 \xE2\x82 \xF0\x9F\x98 \xFF\xFE fim\r\n";
    QTest::newRow("invalid UTF-8") << badUtf8 << "servidor" << QByteArray(badUtf8).replace(kOldLine, kNewLine);

    const QByteArray bomThenBadUtf8 = "\xEF\xBB\xBF" + kBanco + "obs=\xC3\x28\r\n";
    QTest::newRow("UTF-8 byte order mark over invalid UTF-8: the mark still counts")
        << bomThenBadUtf8 << "servidor" << QByteArray(bomThenBadUtf8).replace(kOldLine, kNewLine);

    // The file carries a UTF-16 LE mark, and the replacement is done on UTF-16 bytes. The odd
    // final byte leaves no whole code unit, and the write must still carry it over unchanged.
    const QByteArray badUtf16 = "\xFF\xFE" + utf16Le(kBanco) + withZeros("o\0b\0s\0=\0\x00\xD8\x00\xDC\x00\xDC\x00\xD8")
        + utf16Le("\r\n") + "\x41";
    QTest::newRow("invalid UTF-16, odd last byte")
        << badUtf16 << "servidor" << QByteArray(badUtf16).replace(utf16Le(kOldLine), utf16Le(kNewLine));

    const QByteArray sectionsFirst = manySections(5000, "k=v\r\n") + kBanco;
    QTest::newRow("thousands of sections before the one read")
        << sectionsFirst << "servidor" << QByteArray(sectionsFirst).replace(kOldLine, kNewLine);

    // The 3000 later BANCO sections each set tipo to "outro". Neither the read nor the write may
    // use them: only the first BANCO counts.
    const QByteArray repeatedSection = kBanco + manySections(3000, "") + QByteArray("[BANCO]\r\ntipo=outro\r\n").repeated(3000);
    QTest::newRow("the same section thousands of times: the first one counts")
        << repeatedSection << "servidor" << QByteArray(repeatedSection).replace(kOldLine, kNewLine);

    // Random bytes hold no BANCO section. The read therefore gives the default, and the write
    // appends a new section and key after the garbage.
    const QByteArray garbage = randomBytes(2 * 1024 * 1024);
    // The appended lines are expected to use the file's first line ending, which this helper
    // recomputes the way the writer is expected to.
    const QByteArray ending = firstLineEnding(garbage);
    QTest::newRow("two megabytes of random bytes: added lines end as its first line")
        << garbage << "127.0.0.1" << garbage + ending + "[BANCO]" + ending + kNewLine + ending;
}

void TestHostileFiles::everyKeyReadsFastAndAWriteTouchesOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, servidor);
    QFETCH(QByteArray, after);
    IniFixture fixture;
    fixture.writeBytes(before);
    const QString path = fixture.iniPath();

    // Measures processor time, not wall time, so a busy test machine does not fail the budget.
    const CpuClock clock;
    QStringList values;
    for (const SettingKey &entry : settingsSchema())
        values << LeInistr(path, entry.section, entry.key, entry.readDefault);
    const qint64 loadMs = clock.elapsedMs();
    QVERIFY2(loadMs <= kLoadBudgetMs, qPrintable(QStringLiteral("reading every key took %1 ms").arg(loadMs)));
    // Read after the timed loop so the check does not count against the budget.
    QCOMPARE(LeInistr(path, "BANCO", "999-002", "127.0.0.1"), servidor);
    for (const QString &value : values)
        QVERIFY(value.size() <= 2047);

    GravaIni("BANCO", "tipo", "Firebird", path);
    // Reading the key back confirms the new value before the byte-for-byte comparison.
    QCOMPARE(LeInistr(path, "BANCO", "tipo", ""), QStringLiteral("Firebird"));
    QVERIFY(fixture.bytes() == after);
}

void TestHostileFiles::filesOverTheSizeLimitAreUnreadable_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sparse");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("storable");

    // Sits 1024 bytes under the limit, so the write has room to replace MySQL with Firebird.
    QTest::newRow("just under the limit") << qint64(kMaxFileSize) - 1024 << false << true << true;
    // A file exactly at the limit is still read, but the write would make it longer, so the save
    // must be refused.
    QTest::newRow("exactly at the limit: a save would pass it")
        << qint64(kMaxFileSize) << false << true << false;
    QTest::newRow("one byte over the limit") << qint64(kMaxFileSize) + 1 << false << false << false;
    // The file is created from kBanco and then extended by truncate, leaving a hole. It reports
    // 512 MB without that much being written to disk.
    QTest::newRow("512 MB, sparse") << qint64(512) * 1024 * 1024 << true << false << false;
}

// A load (every key) parses the file once, so even a file at the limit loads in
// the budget; over the limit it reads as no file and a save leaves it alone.
void TestHostileFiles::filesOverTheSizeLimitAreUnreadable()
{
    QFETCH(qint64, size);
    QFETCH(bool, sparse);
    QFETCH(bool, readable);
    QFETCH(bool, storable);
    IniFixture fixture;
    const QByteArray path = QFile::encodeName(fixture.iniPath());
    {
        // Each filler line is 256 bytes. For a size of 1000, (1000 - 39) / 256 gives 3 lines, or
        // 807 bytes in total, and 193 'x' bytes then bring the file to exactly 1000.
        const QByteArray line = "obs=" + QByteArray(250, 'v') + "\r\n";
        QByteArray contents = kBanco;
        if (!sparse) {
            contents += line.repeated((size - contents.size()) / line.size());
            contents += QByteArray(size - contents.size(), 'x');
        }
        fixture.writeBytes(contents);
        // For non-sparse rows the contents already have the right size, so truncate changes
        // nothing. For the sparse row it creates the hole.
        QCOMPARE(::truncate(path.constData(), size), 0);
    }
    struct stat before {};
    QCOMPARE(::stat(path.constData(), &before), 0);
    // Confirms the file really has the size the row names before anything is measured against it.
    QCOMPARE(qint64(before.st_size), size);

    const CpuClock clock;
    QStringList values;
    for (const SettingKey &entry : settingsSchema())
        values << LeInistr(fixture.iniPath(), entry.section, entry.key, entry.readDefault);
    const qint64 loadMs = clock.elapsedMs();
    QVERIFY2(loadMs <= kLoadBudgetMs, qPrintable(QStringLiteral("reading every key took %1 ms").arg(loadMs)));
    // A readable file gives the stored value. An unreadable one behaves as if there were no file,
    // so the default comes back.
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "999-002", "127.0.0.1"), readable ? "servidor" : "127.0.0.1");

    QString outcome = QStringLiteral("stored");
    // The exception's message is kept as the outcome, so a single comparison checks both that the
    // write failed and how it failed.
    try {
        GravaIni("BANCO", "tipo", "Firebird", fixture.iniPath());
    } catch (const EIniFileException &e) {
        outcome = QString::fromUtf8(e.what());
    }
    struct stat after {};
    QCOMPARE(::stat(path.constData(), &after), 0);
    if (storable) {
        QCOMPARE(outcome, QStringLiteral("stored"));
        QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QStringLiteral("Firebird"));
    } else {
        QCOMPARE(outcome, "Unable to write to " + fixture.iniPath());
        // An unchanged inode shows the file was not replaced by a new one, for example by a
        // rename. Together with the unchanged size and nanosecond modification time, this shows
        // the file was left untouched.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

// The parsed file is reused only for the very same bytes: an edit in place that
// keeps the size and the modification time still reads as edited.
void TestHostileFiles::bytesChangedInPlaceAreReadAgain()
{
    IniFixture fixture;
    fixture.writeBytes(kBanco);
    const QByteArray path = QFile::encodeName(fixture.iniPath());
    // This first read gives the reader a chance to keep the parsed file for later calls.
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QStringLiteral("MySQL"));
    struct stat before {};
    QCOMPARE(::stat(path.constData(), &before), 0);

    const int fd = ::open(path.constData(), O_WRONLY);
    QVERIFY(fd >= 0);
    // MySQL and Mysql have the same length, so the edit keeps the file size.
    const QByteArray edited = QByteArray(kBanco).replace("MySQL", "Mysql");
    // pwrite at offset 0 overwrites the bytes in place, keeping the same inode and size.
    QCOMPARE(::pwrite(fd, edited.constData(), edited.size(), 0), edited.size());
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    // Restores the access and modification times read before the edit, so size and time both look
    // unchanged.
    QCOMPARE(::futimens(fd, times), 0);
    ::close(fd);

    // The edited value must come back, so any reuse of the parsed file has to depend on the bytes
    // themselves.
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QStringLiteral("Mysql"));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
