/*
 * Tests that GravaIni replaces the settings file as a whole, through a temporary file that is
 * renamed over it, using the before-rename hook of FileReplacementTesting to fail or kill the
 * writer between the two steps. Other cases cover a full tmpfs, symbolic links, a fifo, permission
 * bits and owner, a relative path, and a write by the nobody user. Each case builds its own
 * IniFixture, and cleanup empties the hook after every case. main tries to enter a private mount
 * namespace before the application object exists and passes the result to the test object, whose
 * tmpfs case skips without it.
 */
#include "FileReplacement.h"
#include "IniFixture.h"
#include "OtherUser.h"
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// CRLF line ends and two sections, so the byte checks show that changing one key leaves every
// other line as it was.
const QByteArray kOldFile = "[BANCO]\r\n999-002=LOCALHOST\r\ntipo=Firebird\r\n[Email]\r\nHost=h\r\n";

// Gives 0 when stat fails, so a missing file shows up as a mode mismatch; the 07777 mask keeps the
// permission, set-id and sticky bits and drops the file type.
mode_t modeOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

QString writeOutcomeAsNobody(const QString &section, const QString &key, const QString &value, const QString &path)
{
    // The lambda runs in the forked child, which holds its own copy of these strings, so the
    // captured references stay valid while it runs.
    return runAsNobody([&] { return writeOutcome(section, key, value, path); });
}

// A folder that others may enter, as an installation folder is.
void openToOthers(const IniFixture &fixture)
{
    // With both folders at 0755, nobody can reach the ini folder and is refused only by the write
    // permission of the file or the folder.
    setMode(fixture.folder(), 0755);
    setMode(fixture.folder() + "ini", 0755);
}

} // namespace

class TestAtomicWrite : public QObject
{
    Q_OBJECT

public:
    explicit TestAtomicWrite(bool privateMounts) : m_privateMounts(privateMounts) {}

private slots:
    void cleanup();
    void failureBeforeRenameKeepsOldFile_data();
    void failureBeforeRenameKeepsOldFile();
    void killedWriterLeavesOldFileWhole();
    void fullDiskFailsAndKeepsOldFile_data();
    void fullDiskFailsAndKeepsOldFile();
    void symbolicLinkIsWrittenThrough_data();
    void symbolicLinkIsWrittenThrough();
    void symbolicLinkLoopFails();
    void fifoInPlaceOfTheFileIsLeftAlone();
    void keepsPermissionBits_data();
    void keepsPermissionBits();
    void newFileGetsTheUsualMode_data();
    void newFileGetsTheUsualMode();
    void relativePathIsNeverUsed();
    void keepsTheOwner();
    void userWithoutPermissionIsRefused_data();
    void userWithoutPermissionIsRefused();

private:
    bool m_privateMounts;
};

void TestAtomicWrite::cleanup()
{
    // Empties the hook so that a hook set by one case, even one that fails halfway, does not make
    // the next case's writes fail.
    FileReplacementTesting::setBeforeRenameHook({});
}

void TestAtomicWrite::failureBeforeRenameKeepsOldFile_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("existing file") << true;
    QTest::newRow("new file") << false;
}

void TestAtomicWrite::failureBeforeRenameKeepsOldFile()
{
    QFETCH(bool, fileExists);
    IniFixture fixture;
    if (fileExists)
        fixture.writeBytes(kOldFile);
    const QByteArray before = fixture.bytes();
    QByteArray temporaryContents;
    QByteArray fileAtThatInstant;
    // At the instant before the rename the hook copies the temporary file and the real file, then
    // returns false, after which the write is reported as failed; the case checks that the
    // temporary file held the new line, that the real file was untouched then and after, and that
    // no temporary file is left.
    FileReplacementTesting::setBeforeRenameHook([&](const QString &temporaryPath) {
        QFile temporary(temporaryPath);
        if (temporary.open(QIODevice::ReadOnly))
            temporaryContents = temporary.readAll();
        fileAtThatInstant = fixture.bytes();
        return false;
    });

    // The exception text is "Unable to write to " followed by the path as given.
    QCOMPARE(writeOutcome("BANCO", "tipo", "MySQL", fixture.iniPath()), "Unable to write to " + fixture.iniPath());
    QVERIFY(temporaryContents.contains("tipo=MySQL\r\n"));
    QCOMPARE(fileAtThatInstant, before);
    QCOMPARE(fixture.bytes(), before);
    QCOMPARE(fixture.iniFolderEntries(), fileExists ? QStringList{"com.ini"} : QStringList{});
}

// A writer killed between the temporary file and the rename leaves the old
// file as it was; the temporary file is all that remains of the attempt.
void TestAtomicWrite::killedWriterLeavesOldFileWhole()
{
    IniFixture fixture;
    fixture.writeBytes(kOldFile);
    // The kill happens in a forked child so the test process survives; the hook raises SIGKILL
    // just before the rename, and the parent checks that the child ended by that signal.
    const pid_t child = ::fork();
    if (child == 0) {
        FileReplacementTesting::setBeforeRenameHook([](const QString &) {
            ::raise(SIGKILL);
            return true;
        });
        GravaIni("BANCO", "tipo", "MySQL", fixture.iniPath());
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Both the raw bytes and a read through LeInistr still show the old value Firebird.
    QCOMPARE(fixture.bytes(), kOldFile);
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("Firebird"));
}

void TestAtomicWrite::fullDiskFailsAndKeepsOldFile_data()
{
    QTest::addColumn<int>("pagesLeft");
    QTest::addColumn<int>("valueLength");
    QTest::newRow("no room at all") << 0 << 10;
    // pagesLeft is how many one-page fillers are freed before the write; a 20000-character value
    // needs more than one 4096-byte page, so the temporary file can start but not finish.
    QTest::newRow("room for part of the new file") << 1 << 20000;
}

void TestAtomicWrite::fullDiskFailsAndKeepsOldFile()
{
    QFETCH(int, pagesLeft);
    QFETCH(int, valueLength);
    if (!m_privateMounts)
        QSKIP("needs a private mount namespace (root) to mount a small tmpfs");
    QTemporaryDir mountPoint;
    const QByteArray mountPath = QFile::encodeName(mountPoint.path());
    // A 256 KiB tmpfs holds at most 64 pages of 4096 bytes, so it fills quickly; it exists only in
    // this process's private mount namespace.
    QVERIFY2(::mount("tmpfs", mountPath.constData(), "tmpfs", 0, "size=256k,mode=0755") == 0, strerror(errno));
    // MNT_DETACH lets the unmount go through even if a file on it is still open.
    const auto unmount = qScopeGuard([&] { ::umount2(mountPath.constData(), MNT_DETACH); });

    const QString folder = mountPoint.path() + "/ini";
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/com.ini";
    // Written before the disk is filled, so there is an old version for the failed write to keep.
    GravaIni("BANCO", "tipo", "Firebird", path);
    const QByteArray before = IniFixture::readBytes(path);

    // Fill the file system with one-page files, then free as many as asked.
    const QByteArray page(4096, 'x');
    QStringList fillers;
    for (;;) {
        QFile filler(mountPoint.path() + "/filler" + QString::number(fillers.size()));
        // flush pushes the page to the file system, so a full disk shows here as a failed write
        // and the partial filler is removed.
        if (!filler.open(QIODevice::WriteOnly) || filler.write(page) != page.size() || !filler.flush()) {
            filler.close();
            filler.remove();
            break;
        }
        fillers << filler.fileName();
    }
    // More than ten fillers shows that the loop really filled the disk rather than failing at the
    // first file.
    QVERIFY(fillers.size() > 10);
    for (int i = 0; i < pagesLeft; ++i)
        QVERIFY(QFile::remove(fillers.takeLast()));

    QCOMPARE(writeOutcome("BANCO", "tipo", QString(valueLength, 'M'), path), "Unable to write to " + path);
    QCOMPARE(IniFixture::readBytes(path), before);
    // The fillers live beside ini, so the ini folder must hold only com.ini and no leftover
    // temporary file.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"com.ini"});
}

void TestAtomicWrite::symbolicLinkIsWrittenThrough_data()
{
    QTest::addColumn<QString>("linkTarget");
    QTest::addColumn<QString>("realFile");
    // A target starting with '@' becomes an absolute path: mid(2) drops '@' and the '/' after it
    // because folder() ends in '/', so "@/dados/com.ini" becomes folder() + "dados/com.ini".
    QTest::newRow("absolute link") << "@/dados/com.ini" << "dados/com.ini";
    QTest::newRow("relative link") << "../dados/com.ini" << "dados/com.ini";
    // outro.ini is itself a link to dados/com.ini, so the path passes through two links.
    QTest::newRow("link to a link") << "outro.ini" << "dados/com.ini";
    // novo.ini does not exist yet, so the write must create the file at the end of the link
    // instead of replacing the link.
    QTest::newRow("dangling link creates its target") << "../dados/novo.ini" << "dados/novo.ini";
}

void TestAtomicWrite::symbolicLinkIsWrittenThrough()
{
    QFETCH(QString, linkTarget);
    QFETCH(QString, realFile);
    IniFixture fixture;
    QVERIFY(QDir(fixture.folder()).mkdir("dados"));
    const QString realPath = fixture.folder() + realFile;
    if (realFile.endsWith("com.ini"))
        IniFixture::writeBytesTo(realPath, kOldFile);
    QVERIFY(QFile::link(fixture.folder() + "dados/com.ini", fixture.folder() + "ini/outro.ini"));
    const QString target = linkTarget.startsWith('@') ? fixture.folder() + linkTarget.mid(2) : linkTarget;
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(fixture.iniPath()).constData()),
             0);

    GravaIni("BANCO", "tipo", "MySQL", fixture.iniPath());
    // After the rename the link must still be a link and not a regular file put in its place.
    QVERIFY(QFileInfo(fixture.iniPath()).isSymLink());
    QCOMPARE(LeInistr(realPath, "BANCO", "tipo", ""), QString("MySQL"));
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("MySQL"));
    if (realFile.endsWith("com.ini"))
        QCOMPARE(IniFixture::readBytes(realPath), QByteArray(kOldFile).replace("Firebird", "MySQL"));
}

void TestAtomicWrite::symbolicLinkLoopFails()
{
    IniFixture fixture;
    // com.ini points to itself, a loop whose resolution fails, so the write must be refused and
    // the link left as it is.
    QVERIFY(QFile::link("com.ini", fixture.iniPath()));
    QCOMPARE(writeOutcome("BANCO", "tipo", "MySQL", fixture.iniPath()), "Unable to write to " + fixture.iniPath());
    QVERIFY(QFileInfo(fixture.iniPath()).isSymLink());
}

// Neither a read nor a write may wait for a writer that never comes.
void TestAtomicWrite::fifoInPlaceOfTheFileIsLeftAlone()
{
    IniFixture fixture;
    // An open for reading of a fifo with no writer would block; the read must give the default
    // value instead.
    QCOMPARE(::mkfifo(QFile::encodeName(fixture.iniPath()).constData(), 0644), 0);
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "999-002", "127.0.0.1"), QString("127.0.0.1"));
    QCOMPARE(writeOutcome("BANCO", "tipo", "MySQL", fixture.iniPath()), "Unable to write to " + fixture.iniPath());
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(fixture.iniPath()).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QCOMPARE(fixture.iniFolderEntries(), QStringList{"com.ini"});
}

void TestAtomicWrite::keepsPermissionBits_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0666") << 0666;
    QTest::newRow("0604") << 0604;
    // The set-group-id bit survives too, since modeOf keeps it through its 07777 mask.
    QTest::newRow("set-group-id 02770") << 02770;
}

void TestAtomicWrite::keepsPermissionBits()
{
    QFETCH(int, mode);
    IniFixture fixture;
    fixture.writeBytes(kOldFile);
    setMode(fixture.iniPath(), mode);
    GravaIni("BANCO", "tipo", "MySQL", fixture.iniPath());
    QCOMPARE(int(modeOf(fixture.iniPath())), mode);
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("MySQL"));
}

void TestAtomicWrite::newFileGetsTheUsualMode_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    // The file holds passwords: never for others, whatever the umask lets through.
    QTest::newRow("umask 027") << 027 << 0640;
    QTest::newRow("umask 022") << 022 << 0640;
    // Each expected mode is 0660 with the umask bits cleared: 027 and 022 both give 0640, while
    // 002 and 000 give 0660, never more.
    QTest::newRow("umask 002") << 002 << 0660;
    QTest::newRow("umask 000") << 0 << 0660;
}

void TestAtomicWrite::newFileGetsTheUsualMode()
{
    QFETCH(int, umask);
    QFETCH(int, mode);
    IniFixture fixture;
    // The umask is restored right after the write so the cases that follow create files as usual.
    const mode_t previous = ::umask(umask);
    const QString outcome = writeOutcome("BANCO", "tipo", "MySQL", fixture.iniPath());
    ::umask(previous);
    QCOMPARE(outcome, QString("stored"));
    QCOMPARE(int(modeOf(fixture.iniPath())), mode);
}

// A path relative to the working folder never names the settings file.
void TestAtomicWrite::relativePathIsNeverUsed()
{
    IniFixture fixture;
    fixture.writeBytes(kOldFile);
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(fixture.folder()));
    // The working folder is the fixture's, so the relative path would reach the real file; the
    // read still gives the default and the write is refused.
    const QString read = LeInistr("ini/com.ini", "BANCO", "tipo", "padrão");
    const QString outcome = writeOutcome("BANCO", "tipo", "MySQL", "ini/com.ini");
    QVERIFY(QDir::setCurrent(current));
    QCOMPARE(read, QString("padrão"));
    QCOMPARE(outcome, QString("Unable to write to ini/com.ini"));
    QCOMPARE(fixture.bytes(), kOldFile);
}

void TestAtomicWrite::keepsTheOwner()
{
    if (::geteuid() != 0)
        QSKIP("only root can give the file another owner to keep");
    IniFixture fixture;
    fixture.writeBytes(kOldFile);
    QCOMPARE(::chown(QFile::encodeName(fixture.iniPath()).constData(), kNobody, kNoGroup), 0);
    GravaIni("BANCO", "tipo", "MySQL", fixture.iniPath());
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(fixture.iniPath()).constData(), &status), 0);
    // Rewritten by root, the file keeps nobody as its owner and group.
    QCOMPARE(status.st_uid, kNobody);
    QCOMPARE(status.st_gid, kNoGroup);
}

void TestAtomicWrite::userWithoutPermissionIsRefused_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("folderOfTheUser");
    QTest::newRow("file of another user") << true << 0644 << false;
    // nobody owns the ini folder but not the 0644 file, which is still not enough to replace it.
    QTest::newRow("file of another user in the user's folder") << true << 0644 << true;
    // fileMode is unused in this row because no file is written.
    QTest::newRow("new file in a folder of another user") << false << 0 << false;
}

void TestAtomicWrite::userWithoutPermissionIsRefused()
{
    QFETCH(bool, fileExists);
    QFETCH(int, fileMode);
    QFETCH(bool, folderOfTheUser);
    if (::geteuid() != 0)
        QSKIP("needs root to run the write as another user");
    IniFixture fixture;
    openToOthers(fixture);
    if (folderOfTheUser)
        QCOMPARE(::chown(QFile::encodeName(fixture.folder() + "ini").constData(), kNobody, kNoGroup), 0);
    if (fileExists) {
        fixture.writeBytes(kOldFile);
        setMode(fixture.iniPath(), fileMode);
    }
    QCOMPARE(writeOutcomeAsNobody("BANCO", "tipo", "MySQL", fixture.iniPath()),
             "Unable to write to " + fixture.iniPath());
    // A refused write leaves no file and no temporary file behind.
    QCOMPARE(fixture.bytes(), fileExists ? kOldFile : QByteArray());
    QCOMPARE(fixture.iniFolderEntries(), fileExists ? QStringList{"com.ini"} : QStringList{});

    // The same user may write a file that is his to write.
    if (fileExists) {
        // Once nobody owns both the file and its folder the same write is stored, so the refusal
        // above came from the permissions alone.
        QCOMPARE(::chown(QFile::encodeName(fixture.iniPath()).constData(), kNobody, kNoGroup), 0);
        QCOMPARE(::chown(QFile::encodeName(fixture.folder() + "ini").constData(), kNobody, kNoGroup), 0);
        QCOMPARE(writeOutcomeAsNobody("BANCO", "tipo", "MySQL", fixture.iniPath()), QString("stored"));
        QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("MySQL"));
    }
}

// Mounts made by the tests stay private to this process and vanish with it.
static bool enterPrivateMountNamespace()
{
    // unshare gives the process its own mount table, and marking / recursively private keeps the
    // mounts made here from reaching the machine's namespace.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

int main(int argc, char **argv)
{
    // Settled once before the application object exists; if it fails, only the tmpfs case skips.
    const bool privateMounts = enterPrivateMountNamespace();
    QCoreApplication app(argc, argv);
    TestAtomicWrite test(privateMounts);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomic_write.moc"
