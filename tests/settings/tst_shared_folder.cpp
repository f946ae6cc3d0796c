// com.ini in an ini folder shared by a group and written by root too: other
// users, as real processes with their own user and group ids, plant links,
// hold locks, read what they can and save at the same time.
#include "FileReplacement.h"
#include "IniDocument.h"
#include "IniFixture.h"
#include "OtherUser.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Ids no account of the system uses.
constexpr gid_t kInstallers = 64000;
// kReaders is a separate group from kInstallers. kMember and kOtherMember carry kInstallers,
// kReader carries only kReaders, and kOutsider carries none.
constexpr gid_t kReaders = 64003;
const Identity kMember{64001, 64001, {kInstallers}};
const Identity kOtherMember{64005, 64005, {kInstallers}};
const Identity kReader{64004, 64004, {kReaders}};
const Identity kOutsider{64002, 64002, {}};

// kSecret fills the files that saves must leave alone. Its tipo value lets plantedLinks tell an
// untouched file from one rewritten to MySQL.
const QByteArray kSecret = "[BANCO]\r\ntipo=Secreto\r\n";
// kOldFile gives each save a second section to keep. runningSaveMakesTheNextOneWait reads its
// BANCO/tipo value back after a refused save.
const QByteArray kOldFile = "[BANCO]\r\ntipo=Firebird\r\n[Email]\r\nHost=smtp.exemplo.com.br\r\n";
// The Linux extended attribute that holds a file's access ACL. Comparing its raw bytes compares
// the whole ACL.
const char kAccessAcl[] = "system.posix_acl_access";

QByteArray bytes(const QString &path)
{
    return QFile::encodeName(path);
}

void setOwner(const QString &path, uid_t user, gid_t group)
{
    // lchown changes a link itself, never what it points to. A failing QCOMPARE here returns only
    // from this helper, so the calling test goes on.
    QCOMPARE(::lchown(bytes(path).constData(), user, group), 0);
}

// The ACL tool itself, as an administrator would use it.
void setAcl(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("setfacl"), arguments), 0);
}

// Uses lstat, so a link reports on itself. On failure the zeroed status comes back, which reads as
// owner 0 and mode 0.
struct stat statusOf(const QString &path)
{
    struct stat status {};
    ::lstat(bytes(path).constData(), &status);
    return status;
}

// Gives "<no link>" when the path is no longer a symlink. A comparison with the planted text then
// shows that the link was replaced or removed.
QByteArray linkTextOf(const QString &path)
{
    char text[4096];
    const ssize_t length = ::readlink(bytes(path).constData(), text, sizeof text);
    return length < 0 ? QByteArray("<no link>") : QByteArray(text, length);
}

// A missing attribute and a failed read both give an empty array, which is what a file without an
// ACL or a user attribute is expected to give. Values longer than 4096 bytes are not read.
QByteArray attribute(const QString &path, const char *name)
{
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(bytes(path).constData(), name, value.data(), value.size());
    return size < 0 ? QByteArray() : value.left(size);
}

// The installation's folder that others may enter, and its ini folder given to
// the installers' group with `iniMode`, as the package does.
void shareIniFolder(const IniFixture &fixture, mode_t iniMode)
{
    // 0755 lets every user, outsiders included, pass through to ini, so only ini's own mode and
    // ACL decide what each user may do there.
    setMode(fixture.folder(), 0755);
    setOwner(fixture.folder() + "ini", 0, kInstallers);
    // Callers pass 02775 or 02770. The set-group-id bit keeps new entries in kInstallers, and the
    // last digit decides whether outsiders may list the folder.
    setMode(fixture.folder() + "ini", iniMode);
}

void writeGroupFile(const IniFixture &fixture, const QByteArray &contents, mode_t mode)
{
    // The file is written first and only then given its owner and mode, so the final mode does not
    // depend on the umask it was created under.
    fixture.writeBytes(contents);
    setOwner(fixture.iniPath(), 0, kInstallers);
    setMode(fixture.iniPath(), mode);
}

// A flag file that a child process waits for or reports with.
class Flag
{
public:
    // The flag's folder is opened to everyone so that a child running as another user can create
    // the flag or see it.
    Flag() { ::chmod(bytes(m_dir.path()).constData(), 0777); }
    QString path() const { return m_dir.filePath(QStringLiteral("flag")); }
    void raise() const { IniFixture::writeBytesTo(path(), "1"); }
    // Only the file's presence counts; its contents do not matter.
    bool raised() const { return QFile::exists(path()); }

private:
    QTemporaryDir m_dir;
};

// The values of every key of the schema in `contents`, "<missing>" for a key it lacks.
QStringList schemaValuesIn(const QByteArray &contents)
{
    // Values come out in schema order, which fromOneSave relies on to pair each value with its key
    // by index.
    const IniDocument document = IniDocument::fromBytes(contents);
    QStringList values;
    for (const SettingKey &key : settingsSchema())
        values << document.value(key.section, key.key).value_or(QStringLiteral("<missing>"));
    return values;
}

QString valueFor(const QString &writer, int round, const QString &key)
{
    // For writer "root", round 3 and key Host this gives "root:3 Host", so every value names the
    // save it came from.
    return writer + QLatin1Char(':') + QString::number(round) + QLatin1Char(' ') + key;
}

// One save of every key of the schema, as one batch or as one GravaIni call per key.
void saveEveryKey(const QString &writer, int round, bool asOneBatch, const QString &path)
{
    // Each GravaIni call here is a save of its own, so two writers can mix between keys. Only the
    // batch path is expected to land whole.
    if (!asOneBatch) {
        for (const SettingKey &key : settingsSchema())
            GravaIni(key.section, key.key, valueFor(writer, round, key.key), path);
        return;
    }
    SettingsBatch batch(path);
    for (const SettingKey &key : settingsSchema())
        batch.write(key.section, key.key, valueFor(writer, round, key.key));
    // The batch's writes reach the file together at commit. That is why
    // simultaneousSavesLoseNothing counts any mixed snapshot of a batch save as torn.
    batch.commit();
}

// Whether all keys hold the values of one save of one writer.
bool fromOneSave(const QStringList &values)
{
    // The tag is the first value's text before its space, for example "membro:7". Every value must
    // then be the tag plus its own key. A "<missing>" value can never match, so a partial file
    // fails too.
    const QString tag = values.constFirst().section(QLatin1Char(' '), 0, 0);
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i) != tag + QLatin1Char(' ') + settingsSchema().at(i).key)
            return false;
    return true;
}

} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void plantedLinks_data();
    void plantedLinks();
    void outsiderCannotOpenOrBlockSaves_data();
    void outsiderCannotOpenOrBlockSaves();
    void newFileHasTheFinalAttributesFromItsFirstByte_data();
    void newFileHasTheFinalAttributesFromItsFirstByte();
    void runningSaveMakesTheNextOneWait_data();
    void runningSaveMakesTheNextOneWait();
    void simultaneousSavesLoseNothing_data();
    void simultaneousSavesLoseNothing();
    void onlyTheGroupsMayReadOrWrite();
};

void TestSharedFolder::initTestCase()
{
    // Every test switches user and group ids and chowns files to root, which needs effective uid
    // 0. Without it the whole case is skipped.
    if (::geteuid() != 0)
        QSKIP("needs root to act as other users");
}

void TestSharedFolder::cleanup()
{
    // Runs after each row, so a rename hook or a named-temporary-file setting chosen by one row
    // never carries into the next.
    FileReplacementTesting::setBeforeRenameHook({});
    FileReplacementTesting::setUnnamedTemporaryFiles(true);
}

void TestSharedFolder::plantedLinks_data()
{
    QTest::addColumn<bool>("plantedByMember");
    QTest::addColumn<QString>("linkText"); // "@" stands for the installation folder
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("followed");

    // Each row plants a link at com.ini, and the target column names what the link reaches,
    // relative to the installation folder. Only the last row, root's absolute link into root-only,
    // expects the save to follow the link.
    QTest::newRow("a member's link to a root-only file")
        << true << "@/root-only/startup.sh" << "root-only/startup.sh" << false;
    QTest::newRow("a member's link to a missing file in a root-only folder")
        << true << "@/root-only/novo.sh" << "root-only/novo.sh" << false;
    QTest::newRow("root's link into a folder members may write")
        << false << "@/shared/com.ini" << "shared/com.ini" << false;
    QTest::newRow("root's relative link through the shared ini folder")
        << false << "../root-only/startup.sh" << "root-only/startup.sh" << false;
    QTest::newRow("root's link into root's own folders")
        << false << "@/root-only/startup.sh" << "root-only/startup.sh" << true;
}

void TestSharedFolder::plantedLinks()
{
    QFETCH(bool, plantedByMember);
    QFETCH(QString, linkText);
    QFETCH(QString, target);
    QFETCH(bool, followed);

    IniFixture fixture;
    shareIniFolder(fixture, 02775);
    const QString folder = fixture.folder();
    // Members cannot enter root-only with mode 0700. The test runs as root, so it can still fill
    // the folder.
    QVERIFY(QDir(folder).mkdir("root-only"));
    setMode(folder + "root-only", 0700);
    IniFixture::writeBytesTo(folder + "root-only/startup.sh", kSecret);
    // A leftover-like file beside the target: a save cleans up only its own ini folder.
    IniFixture::writeBytesTo(folder + "root-only/.startup.sh.tmp-guardado", "raiz");
    QVERIFY(QDir(folder).mkdir("shared"));
    setOwner(folder + "shared", 0, kInstallers);
    setMode(folder + "shared", 02775);
    IniFixture::writeBytesTo(folder + "shared/com.ini", kSecret);

    // For "@/root-only/startup.sh", mid(2) drops "@/" and appends "root-only/startup.sh" to the
    // folder, whose path already ends in a slash. Relative link texts are planted exactly as
    // given.
    const QByteArray link = bytes(linkText.startsWith('@') ? folder + linkText.mid(2) : linkText);
    const QString iniPath = fixture.iniPath();
    // runAs passes back a string, so the member's symlink result travels as text, and "0" means
    // the link was made.
    if (plantedByMember)
        QCOMPARE(runAs(kMember, [&] { return QString::number(::symlink(link.constData(), bytes(iniPath).constData())); }),
                 "0");
    else
        QCOMPARE(::symlink(link.constData(), bytes(iniPath).constData()), 0);
    const QString targetPath = folder + target;
    // Recorded before the save so that a missing target, as in the novo.sh row, can be checked to
    // stay missing.
    const bool targetExisted = QFile::exists(targetPath);

    // Root saves, as when root opens the window and presses "&Confirmar".
    const QString outcome = writeOutcome("BANCO", "tipo", "MySQL", iniPath);
    // Read through the link after the save. A refused link must also make reads fall back to the
    // default, not just stop writes.
    const QString read = LeInistr(iniPath, "BANCO", "tipo", "padrão");

    // In every row the link itself must still be there with its text, neither replaced by a
    // regular file nor removed.
    QCOMPARE(linkTextOf(iniPath), link);
    QCOMPARE(IniFixture::readBytes(folder + "root-only/.startup.sh.tmp-guardado"), QByteArray("raiz"));
    if (followed) {
        QCOMPARE(outcome, QString("stored"));
        QCOMPARE(IniFixture::readBytes(targetPath), QByteArray(kSecret).replace("Secreto", "MySQL"));
        QCOMPARE(read, QString("MySQL"));
    } else {
        // A refused link gives the same error text as any other write failure, and it names the
        // ini path rather than the target.
        QCOMPARE(outcome, "Unable to write to " + iniPath);
        QCOMPARE(QFile::exists(targetPath), targetExisted);
        if (targetExisted)
            QCOMPARE(IniFixture::readBytes(targetPath), kSecret);
        QCOMPARE(read, QString("padrão"));
    }
}

void TestSharedFolder::outsiderCannotOpenOrBlockSaves_data()
{
    // unnamed chooses the temporary-file style for the saves. outsiderMayRead relaxes only the
    // check on which names the outsider opened. With a file everyone may read, saves still must
    // not fail.
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("outsiderMayRead");

    QTest::newRow("file of the group") << true << 0660 << false;
    QTest::newRow("file of the group, named temporary files") << false << 0660 << false;
    QTest::newRow("file that everybody may read") << true << 0664 << true;
}

// An outsider who may list the ini folder (the layout of earlier packages)
// opens everything there that he can and holds a shared flock on it, while
// root saves a hundred times.
void TestSharedFolder::outsiderCannotOpenOrBlockSaves()
{
    QFETCH(bool, unnamed);
    QFETCH(int, fileMode);
    QFETCH(bool, outsiderMayRead);

    IniFixture fixture;
    shareIniFolder(fixture, 02775);
    writeGroupFile(fixture, kOldFile, fileMode);
    FileReplacementTesting::setUnnamedTemporaryFiles(unnamed);
    const Flag stop;
    const Flag started;
    const QByteArray iniFolder = bytes(fixture.folder() + "ini");

    // The outsider loops until stop is raised and returns the names other than com.ini that he
    // managed to open, joined with commas.
    ChildAs outsider(kOutsider, [&] {
        QStringList opened;
        std::vector<int> held;
        started.raise();
        while (!stop.raised()) {
            DIR *dir = ::opendir(iniFolder.constData());
            while (const dirent *entry = dir ? ::readdir(dir) : nullptr) {
                const QByteArray name(entry->d_name);
                // O_NONBLOCK keeps the open from hanging on a special file, and O_NOFOLLOW refuses
                // links. Entries he may not open are simply skipped.
                const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
                if (fd < 0 || name == "." || name == "..") {
                    if (fd >= 0)
                        ::close(fd);
                    continue;
                }
                ::flock(fd, LOCK_SH | LOCK_NB);
                // A shared lock is tried without waiting on every entry opened, com.ini included,
                // and its result is ignored. The descriptor stays open, so any lock it got stays
                // held across many saves.
                held.push_back(fd);
                if (name != "com.ini" && !opened.contains(QString::fromUtf8(name)))
                    opened << QString::fromUtf8(name);
            }
            if (dir)
                ::closedir(dir);
            // Descriptors are let go once more than 200 are held, so the loop does not run out of
            // them while it keeps many locks at once.
            if (held.size() > 200) {
                for (int fd : held)
                    ::close(fd);
                held.clear();
            }
        }
        return opened.join(',');
    });
    QVERIFY(QTest::qWaitFor([&] { return started.raised(); }, 10000));

    // Each comparison adds 1 for a save whose outcome is not "stored".
    int failures = 0;
    for (int i = 0; i < 100; ++i)
        failures += writeOutcome("Email", "Host", QStringLiteral("smtp%1.exemplo.com.br").arg(i), fixture.iniPath())
            != QLatin1String("stored");
    stop.raise();
    const QString opened = outsider.finish();

    QCOMPARE(failures, 0);
    // The last save, with i = 99, must be the value that reads back.
    QCOMPARE(LeInistr(fixture.iniPath(), "Email", "Host", ""), QString("smtp99.exemplo.com.br"));
    if (!outsiderMayRead)
        QCOMPARE(opened, QString());
    // No temporary file, named or unnamed, may be left in the ini folder after the saves.
    QCOMPARE(fixture.iniFolderEntries(), QStringList{"com.ini"});
}

void TestSharedFolder::newFileHasTheFinalAttributesFromItsFirstByte_data()
{
    // The rows vary who saves, a set-group-id file, an ACL with a named user, a user extended
    // attribute and the temporary-file style. The saved file must match the old one in all of
    // these.
    QTest::addColumn<bool>("savedByMember");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("acl");
    QTest::addColumn<QByteArray>("userAttribute");
    QTest::addColumn<bool>("unnamed");

    QTest::newRow("file of the group, saved by root") << false << 0660 << "" << QByteArray() << true;
    QTest::newRow("file of the group, saved by a member") << true << 0660 << "" << QByteArray() << true;
    QTest::newRow("file of the group, named temporary file") << true << 0660 << "" << QByteArray() << false;
    QTest::newRow("set-group-id file, saved by a member") << true << 02770 << "" << QByteArray() << true;
    QTest::newRow("set-group-id file, named temporary file") << true << 02770 << "" << QByteArray() << false;
    QTest::newRow("ACL with a named user, saved by root")
        << false << 0660 << "u:nobody:rw-,g::r--,m::rw-" << QByteArray() << true;
    QTest::newRow("ACL with a named user, named temporary file")
        << false << 0660 << "u:nobody:rw-,g::r--,m::rw-" << QByteArray() << false;
    QTest::newRow("ACL with a named user, saved by a member")
        << true << 0660 << "u:nobody:rw-,g::rw-,m::rw-" << QByteArray() << true;
    QTest::newRow("extended attribute of the user") << false << 0660 << "" << QByteArray("instalador") << true;
}

// The temporary file is checked just before the rename, when it has its name;
// the saved file must then be the old one in all but its contents.
void TestSharedFolder::newFileHasTheFinalAttributesFromItsFirstByte()
{
    QFETCH(bool, savedByMember);
    QFETCH(int, mode);
    QFETCH(QString, acl);
    QFETCH(QByteArray, userAttribute);
    QFETCH(bool, unnamed);

    IniFixture fixture;
    shareIniFolder(fixture, 02775);
    // An ACL the folder hands to new files must not reach a file that had none.
    setAcl({"-d", "-m", "u::rwx,g::rwx,o::r-x,u:daemon:r-x", fixture.folder() + "ini"});
    writeGroupFile(fixture, kOldFile, mode);
    if (!acl.isEmpty())
        setAcl({"-m", acl, fixture.iniPath()});
    if (!userAttribute.isEmpty())
        QCOMPARE(::setxattr(bytes(fixture.iniPath()).constData(), "user.origem", userAttribute.constData(),
                            userAttribute.size(), 0),
                 0);
    const struct stat before = statusOf(fixture.iniPath());
    const QByteArray aclBefore = attribute(fixture.iniPath(), kAccessAcl);
    // The saver becomes the owner: the old file belongs to root, yet a member's save must leave it
    // owned by kMember with the group and mode kept.
    const uid_t owner = savedByMember ? kMember.user : 0;
    FileReplacementTesting::setUnnamedTemporaryFiles(unnamed);

    const auto save = [&] {
        QString differences;
        // The hook runs inside the save just before the rename and appends any difference it finds
        // to the outcome. A difference therefore makes the comparison with "stored" fail, and the
        // outcome text says what differed.
        FileReplacementTesting::setBeforeRenameHook([&](const QString &temporaryPath) {
            struct stat status {};
            // The temporary file's mode is printed in octal, for example 664, so a mismatch shows
            // what it got.
            if (::stat(bytes(temporaryPath).constData(), &status) != 0 || status.st_uid != owner || status.st_gid != before.st_gid
                || (status.st_mode & 07777) != (before.st_mode & 07777))
                differences += QStringLiteral(" owner, group or mode %1").arg(status.st_mode & 07777, 0, 8);
            if (attribute(temporaryPath, kAccessAcl) != aclBefore)
                differences += QStringLiteral(" ACL");
            if (attribute(temporaryPath, "user.origem") != userAttribute)
                differences += QStringLiteral(" attribute");
            return true;
        });
        return writeOutcome("BANCO", "tipo", "MySQL", fixture.iniPath()) + differences;
    };
    // The hook and the save run together inside one call. A member's row runs that whole call as
    // kMember through runAs.
    QCOMPARE(savedByMember ? runAs(kMember, save) : save(), QString("stored"));

    const struct stat after = statusOf(fixture.iniPath());
    QCOMPARE(after.st_uid, owner);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(attribute(fixture.iniPath(), kAccessAcl), aclBefore);
    QCOMPARE(attribute(fixture.iniPath(), "user.origem"), userAttribute);
    QCOMPARE(LeInistr(fixture.iniPath(), "BANCO", "tipo", ""), QString("MySQL"));
}

void TestSharedFolder::runningSaveMakesTheNextOneWait_data()
{
    // kLockWaitMilliseconds is how long a save waits for the lock. The second row holds the lock
    // two seconds past that.
    QTest::addColumn<int>("holdMilliseconds");
    QTest::addColumn<bool>("stored");

    QTest::newRow("a save that ends within the wait") << 500 << true;
    QTest::newRow("a save that outlasts the wait") << kLockWaitMilliseconds + 2000 << false;
}

// A member's save has read the file and holds it; root's save waits for it,
// then reads what it stored, or gives up with the write error.
void TestSharedFolder::runningSaveMakesTheNextOneWait()
{
    QFETCH(int, holdMilliseconds);
    QFETCH(bool, stored);

    IniFixture fixture;
    shareIniFolder(fixture, 02775);
    writeGroupFile(fixture, kOldFile, 0660);
    const QString path = fixture.iniPath();
    const Flag holding;
    // The member's batch has already read the file and holds it. holding is raised only after
    // that, so root's save starts while the member's save is in progress.
    ChildAs member(kMember, [&] {
        try {
            SettingsBatch batch(path);
            batch.write("Email", "Host", "smtp.membro.com.br");
            holding.raise();
            ::usleep(holdMilliseconds * 1000);
            batch.commit();
            return QStringLiteral("stored");
        } catch (const EIniFileException &e) {
            return QString::fromUtf8(e.what());
        }
    });
    QVERIFY(QTest::qWaitFor([&] { return holding.raised(); }, 10000));

    QElapsedTimer timer;
    timer.start();
    const QString outcome = writeOutcome("BANCO", "tipo", "MySQL", path);
    const qint64 waited = timer.elapsed();
    // The member's save succeeds in both rows; root's save only waits or gives up.
    QCOMPARE(member.finish(), QString("stored"));

    QCOMPARE(LeInistr(path, "Email", "Host", ""), QString("smtp.membro.com.br"));
    if (stored) {
        QCOMPARE(outcome, QString("stored"));
        // The hold began before the timer started, so half of it is a safe lower bound. A shorter
        // time would mean root did not wait.
        QVERIFY2(waited >= holdMilliseconds / 2, qPrintable(QString::number(waited)));
        QCOMPARE(LeInistr(path, "BANCO", "tipo", ""), QString("MySQL"));
    } else {
        QCOMPARE(outcome, "Unable to write to " + path);
        // Root must give up close to kLockWaitMilliseconds, 100 ms early at most, and before the
        // member lets go.
        QVERIFY2(waited >= kLockWaitMilliseconds - 100 && waited < kLockWaitMilliseconds + 2000,
                 qPrintable(QString::number(waited)));
        // Root's refused save changes nothing, so BANCO keeps Firebird from kOldFile.
        QCOMPARE(LeInistr(path, "BANCO", "tipo", ""), QString("Firebird"));
    }
    QCOMPARE(fixture.iniFolderEntries(), QStringList{"com.ini"});
}

void TestSharedFolder::simultaneousSavesLoseNothing_data()
{
    QTest::addColumn<bool>("asOneBatch");
    QTest::addColumn<int>("rounds");

    // Per-key saves make one save per schema key each round, hence 3 rounds against 25 batches.
    QTest::newRow("saves of one batch each") << true << 25;
    QTest::newRow("one GravaIni call per key") << false << 3;
}

// A member and root save every key at the same time, over and over; the file
// read meanwhile is always whole, and no save fails.
void TestSharedFolder::simultaneousSavesLoseNothing()
{
    QFETCH(bool, asOneBatch);
    QFETCH(int, rounds);

    IniFixture fixture;
    shareIniFolder(fixture, 02775);
    // The file starts empty, so the first saves create every key.
    writeGroupFile(fixture, QByteArray(), 0660);
    const QString path = fixture.iniPath();
    const Flag go;
    const auto saver = [&](const QString &writer) {
        // writer is copied into the inner lambda because saver's parameter no longer exists once
        // saver returns. go, rounds and path stay references.
        return [&, writer] {
            while (!go.raised())
                ::usleep(1000);
            int failures = 0;
            for (int round = 0; round < rounds; ++round) {
                try {
                    saveEveryKey(writer, round, asOneBatch, path);
                } catch (const EIniFileException &) {
                    ++failures;
                }
            }
            return QString::number(failures);
        };
    };
    ChildAs member(kMember, saver("membro"));
    // {0, 0, {}} runs root's saver in a child as well, so both writers save from processes of
    // their own.
    ChildAs root({0, 0, {}}, saver("root"));
    go.raise();

    int snapshots = 0;
    int torn = 0;
    // Polls while neither child has exited, which is when waitpid with WNOHANG returns 0, up to
    // 100000 snapshots. Empty reads are not counted.
    while (::waitpid(-1, nullptr, WNOHANG) == 0 && snapshots < 100000) {
        const QByteArray contents = fixture.bytes();
        if (contents.isEmpty())
            continue;
        // Per-key saves are not checked for tearing, since their snapshots may mix writers by
        // design.
        ++snapshots;
        torn += asOneBatch && !fromOneSave(schemaValuesIn(contents));
    }
    QCOMPARE(member.finish(), QString("0"));
    QCOMPARE(root.finish(), QString("0"));
    QCOMPARE(torn, 0);

    // Read once both children are done, so the file holds whichever writer saved each key last.
    const QStringList last = schemaValuesIn(fixture.bytes());
    if (asOneBatch)
        QVERIFY(fromOneSave(last));
    for (int i = 0; i < last.size(); ++i) {
        const QString &key = settingsSchema().at(i).key;
        // Even with per-key saves, every key must end on round rounds - 1 of one writer, so no
        // writer's save wiped out a key written by the other.
        QVERIFY2(last.at(i) == valueFor("membro", rounds - 1, key) || last.at(i) == valueFor("root", rounds - 1, key),
                 qPrintable(last.at(i)));
    }
    QCOMPARE(fixture.iniFolderEntries(), QStringList{"com.ini"});
}

// The package's layout (its mode and ACL, with the test's readers' group): the
// installers' group writes, the readers' group reads, nobody else may read
// com.ini or list the folder, whatever the creator's umask.
void TestSharedFolder::onlyTheGroupsMayReadOrWrite()
{
    IniFixture fixture;
    shareIniFolder(fixture, 02770);
    const QString iniFolder = fixture.folder() + "ini";
    // TAVRO_INI_ACL is the package's ACL text. Its reader-group name is replaced with the id of
    // the test's kReaders.
    setAcl({"-m", QStringLiteral(TAVRO_INI_ACL).replace(TAVRO_READER_GROUP, QString::number(kReaders)), iniFolder});
    const QString path = fixture.iniPath();
    const auto save = [&](const QString &key, const QString &value) {
        // Umask 022 leaves read permission for others on new files. The mode check below shows the
        // layout still keeps them out.
        return [&, key, value] {
            ::umask(022);
            return writeOutcome("Email", key, value, path);
        };
    };

    // The member creates the file. kOtherMember then saves into a file another member owns, which
    // needs the group's write access.
    QCOMPARE(runAs(kMember, save("Host", "smtp.exemplo.com.br")), QString("stored"));
    QCOMPARE(runAs(kOtherMember, save("User", "compras")), QString("stored"));
    QCOMPARE(runAs(kReader, [&] { return LeInistr(path, "Email", "Host", "padrão"); }), "smtp.exemplo.com.br");
    // The reader may read the file, but a save by him fails with the write error.
    QCOMPARE(runAs(kReader, save("Host", "outro")), "Unable to write to " + path);
    QCOMPARE(runAs(kOutsider, [&] { return LeInistr(path, "Email", "Host", "padrão"); }), "padrão");
    // Run as the outsider, -1 means he may not list the ini folder.
    QCOMPARE(runAs(kOutsider, [&] { return QString::number(::access(bytes(iniFolder).constData(), R_OK)); }), "-1");
    // No permission bits for others remain on com.ini after the saves.
    QCOMPARE(statusOf(path).st_mode & 07, 0u);
    QCOMPARE(LeInistr(path, "Email", "User", ""), QString("compras"));
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "tst_shared_folder.moc"
