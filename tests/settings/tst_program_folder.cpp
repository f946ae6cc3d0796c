// The program's own folder, settled when it starts: a real process (settings_probe)
// copied into a folder of the test's own, saving into its ini/com.ini.
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool copyExecutable(const QByteArray &to)
{
    QFile from(QStringLiteral(SETTINGS_PROBE_PATH));
    if (!from.open(QIODevice::ReadOnly))
        return false;
    const QByteArray program = from.readAll();
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    const bool written = fd >= 0 && ::write(fd, program.constData(), program.size()) == program.size();
    return ::close(fd) == 0 && written;
}

// A line of the probe's standard output.
QByteArray readLine(int fd)
{
    QByteArray line;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

QByteArray contentsOf(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    QByteArray contents;
    char chunk[4096];
    ssize_t count;
    while (fd >= 0 && (count = ::read(fd, chunk, sizeof chunk)) > 0)
        contents.append(chunk, count);
    if (fd >= 0)
        ::close(fd);
    return contents;
}

// Removes a folder and what it holds by the bytes of their names: Qt cannot name an entry
// whose name is not UTF-8 (the Latin-1 folder), so QTemporaryDir alone would leave it behind.
void removeTree(const QByteArray &path)
{
    ::nftw(path.constData(), [](const char *entry, const struct stat *, int, struct FTW *) {
        return std::remove(entry);
    }, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void savesGoBesideTheExecutableItStartedAs_data();
    void savesGoBesideTheExecutableItStartedAs();
};

void TestProgramFolder::savesGoBesideTheExecutableItStartedAs_data()
{
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<bool>("replacedWhileRunning");

    QTest::newRow("executable replaced by an upgrade") << QByteArray("tavro") << true;
    QTest::newRow("folder named in Latin-1") << QByteArray("lat\xE9") << false;
    QTest::newRow("Latin-1 folder, executable replaced") << QByteArray("lat\xE9") << true;
}

void TestProgramFolder::savesGoBesideTheExecutableItStartedAs()
{
    QFETCH(QByteArray, folderName);
    QFETCH(bool, replacedWhileRunning);

    QTemporaryDir base;
    const QByteArray programFolder = QFile::encodeName(base.path()) + '/' + folderName;
    const QByteArray program = programFolder + "/tavro_conf";
    QCOMPARE(::mkdir(programFolder.constData(), 0755), 0);
    const auto removeProgramFolder = qScopeGuard([&] { removeTree(programFolder); });
    QCOMPARE(::mkdir((programFolder + "/ini").constData(), 0755), 0);
    QVERIFY(copyExecutable(program));
    // A working folder with an ini folder of its own, where a relative path would land.
    const QByteArray workingFolder = QFile::encodeName(base.path()) + "/trabalho";
    QCOMPARE(::mkdir(workingFolder.constData(), 0755), 0);
    QCOMPARE(::mkdir((workingFolder + "/ini").constData(), 0755), 0);

    int input[2];
    int output[2];
    QCOMPARE(::pipe(input), 0);
    QCOMPARE(::pipe(output), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        if (::chdir(workingFolder.constData()) == 0)
            ::execl(program.constData(), program.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    const auto reap = qScopeGuard([&] {
        ::close(input[1]);
        ::close(output[0]);
        ::waitpid(child, nullptr, 0);
    });
    QCOMPARE(readLine(output[0]), QByteArray("ready"));

    if (replacedWhileRunning) {
        const QByteArray upgrade = programFolder + "/tavro_conf.novo";
        QVERIFY(copyExecutable(upgrade));
        QCOMPARE(::rename(upgrade.constData(), program.constData()), 0);
    }
    QCOMPARE(::write(input[1], "MySQL\n", 6), 6);

    QCOMPARE(readLine(output[0]), QByteArray("stored MySQL"));
    QCOMPARE(contentsOf(programFolder + "/ini/com.ini"), QByteArray("[BANCO]\r\ntipo=MySQL\r\n"));
    QCOMPARE(::access((workingFolder + "/ini/com.ini").constData(), F_OK), -1);
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
