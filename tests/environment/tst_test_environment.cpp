// What every test program finds around it: state that stays in the build folder.

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFolder(const char *one, const char *other)
{
    struct stat first {}, second {};
    return ::stat(one, &first) == 0 && ::stat(other, &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

} // namespace

class TestTestEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void firebirdLogIsTheBuilds();
};

// The Firebird client logs connection errors to /var/log/firebird from the test process and
// from the programs a test starts; run as root, that must not be the machine's log.
void TestTestEnvironment::firebirdLogIsTheBuilds()
{
    if (::geteuid() != 0)
        QSKIP("not root: the machine's Firebird log is not writable");
    struct stat folder {};
    if (::stat("/var/log/firebird", &folder) != 0)
        QSKIP("this machine has no Firebird log folder");
    if (qEnvironmentVariableIsSet("TAVRO_TEST_NO_MOUNT_NAMESPACE"))
        QSKIP("this machine lets root make no mount namespace, so the folder cannot be moved");
    QVERIFY2(sameFolder("/var/log/firebird", TAVRO_TEST_FIREBIRD_LOG),
             "/var/log/firebird is the machine's folder, not " TAVRO_TEST_FIREBIRD_LOG);
}

QTEST_GUILESS_MAIN(TestTestEnvironment)
#include "tst_test_environment.moc"
