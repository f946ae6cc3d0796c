/*
 * Seeds a settings file with lines that no save owns, then every program key at its old value, and
 * keeps starting a separate saving process and killing it after a random pause. After each kill
 * the file must give each key its old or new value and still begin with the foreign lines. A save
 * made here through GravaIni must then succeed and leave no entry beside com.ini in the ini
 * folder. A kill that left such an entry counts as one landing during a file replacement, and the
 * run must see at least one.
 */
#include "IniFixture.h"
#include "SaveValues.h"
#include "SettingsFile.h"
#include "SettingsSchema.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

// Kills a process in the middle of its saves, at random moments, and checks
// what a killed save leaves: a file that reads, each key old or new, the lines
// a save does not own untouched, and nothing in the way of the next save.
class TestInterruptedSave : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesEachKeyOldOrNew();
};

namespace {

// Long enough for many kills, short enough for every run of the suite;
// TAVRO_KILL_SECONDS asks for a longer run.
int runSeconds()
{
    const int asked = qEnvironmentVariableIntValue("TAVRO_KILL_SECONDS");
    return asked > 0 ? asked : 15;
}

const QByteArray kForeignLines = "; escrito pelo instalador\r\n"
                                 "[BANCO]\r\n"
                                 "senha-sysdba=masterkey\r\n";

QByteArray startingFile()
{
    QString text = QString::fromLatin1(kForeignLines);
    QString section;
    for (const SettingKey &entry : programKeys()) {
        // BANCO keys get no header of their own, so they fall under the latest header written;
        // they reach the [BANCO] of the foreign lines only when they come before every other
        // section.
        if (entry.section != section) {
            section = entry.section;
            if (section != QLatin1String("BANCO"))
                text += QLatin1Char('[') + section + QStringLiteral("]\r\n");
        }
        text += entry.key + QLatin1Char('=') + savedValue(entry.key, SaveGeneration::Old) + QStringLiteral("\r\n");
    }
    return text.toLatin1();
}

QStringList leftoverFiles(const IniFixture &fixture)
{
    QStringList entries = fixture.iniFolderEntries();
    entries.removeAll(QStringLiteral("com.ini"));
    return entries;
}

void checkEveryKeyOldOrNew(const QString &path)
{
    for (const SettingKey &entry : programKeys()) {
        // A missing key reads as <absent>, which fails the check unless a saved value is that very
        // text.
        const QString value = LeInistr(path, entry.section, entry.key, QStringLiteral("<absent>"));
        if (value != savedValue(entry.key, SaveGeneration::Old) && value != savedValue(entry.key, SaveGeneration::New))
            QFAIL(qPrintable(QStringLiteral("%1 holds \"%2\"").arg(entry.key, value)));
    }
    QCOMPARE(LeInistr(path, "BANCO", "senha-sysdba", ""), QStringLiteral("masterkey"));
}

} // namespace

void TestInterruptedSave::killedSaveLeavesEachKeyOldOrNew()
{
    IniFixture fixture;
    fixture.writeBytes(startingFile());
    const QString path = fixture.iniPath();

    int kills = 0;
    int killsDuringReplacement = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < runSeconds() * 1000) {
        QProcess saver;
        saver.start(QStringLiteral(SAVE_LOOP_PATH), {path});
        QVERIFY2(saver.waitForReadyRead(30000), qPrintable(saver.errorString()));
        // Pause of 0 to 19 999 microseconds before the kill.
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
        ++kills;

        checkEveryKeyOldOrNew(path);
        // QFAIL inside the helper returns only from the helper, so the test has to stop itself
        // here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture.bytes().startsWith(kForeignLines));
        if (!leftoverFiles(fixture).isEmpty())
            ++killsDuringReplacement;

        // The old value of ver_deb is already allowed, so this save changes no outcome of the next
        // check; it only has to get through whatever the kill left behind.
        GravaIni("OPERACIONAIS", "ver_deb", savedValue("ver_deb", SaveGeneration::Old), path);
        QCOMPARE(leftoverFiles(fixture), QStringList());
        checkEveryKeyOldOrNew(path);
        if (QTest::currentTestFailed())
            return;
    }
    qInfo("%d kills in %lld ms, %d of them during a file replacement", kills, clock.elapsed(),
          killsDuringReplacement);
    QVERIFY2(killsDuringReplacement > 0, "no kill landed while a replacement was under way");
}

QTEST_GUILESS_MAIN(TestInterruptedSave)
#include "tst_interrupted_save.moc"
