// Writing the window's settings into com.ini with "&Confirmar".

#include "Principal.h"
#include "ScriptedDialogs.h"
#include "SettingsFolder.h"
#include "WindowProbe.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "FileReplacement.h"
#include "PasswordScrambling.h"
#include "SettingsFile.h"
#include "SettingsBinding.h"

#include <QCheckBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace WindowProbe;

namespace {

// Default handed to LeInistr by valueIn, so a key missing from the file reads back as this text
// rather than as an empty value.
const QString kAbsent = QStringLiteral("<absent>");
// The password that ed_senha must show after mysql-workstation.ini is loaded; on disk the tests
// expect it in the form EmbaralhaSenha gives.
const QString kTypedPassword = QStringLiteral("Segredo1");

// Every GravaIni call while alive, as "section/key".
class WriteRecorder
{
public:
    // Installing the interceptor in the constructor and restoring the previous one in the
    // destructor limits recording to the recorder's lifetime.
    WriteRecorder()
    {
        // The interceptor returns true; with a recorder in place the save in
        // failedWriteEndsTheSaveThere still changes the file, so a true result lets each write go
        // on.
        m_previous = SettingsFileTesting::setWriteInterceptor(
            [this](const QString &section, const QString &key, const QString &value, const QString &) {
                writes << section + QLatin1Char('/') + key;
                // Keyed by the entry just appended; a key written twice keeps both entries in
                // writes but only its last value here.
                values.insert(writes.constLast(), value);
                return true;
            });
    }
    // Restores whatever interceptor was there before, so recorders and other interceptors must end
    // in the reverse order of their creation.
    ~WriteRecorder() { SettingsFileTesting::setWriteInterceptor(std::move(m_previous)); }

    // Every "section/key" in call order, duplicates kept, so a test can compare the whole
    // sequence.
    QStringList writes;
    QHash<QString, QString> values; // the value handed over for each "section/key"

private:
    SettingsFileTesting::WriteInterceptor m_previous;
};

// Prefixes each key with its section, e.g. ("IMAGENS", {"img-001"}) gives {"IMAGENS/img-001"}.
QStringList sectionKeys(const char *section, const QStringList &keys)
{
    QStringList result;
    for (const QString &key : keys)
        result << QString::fromLatin1(section) + QLatin1Char('/') + key;
    return result;
}

// Four accounts of eight keys each, 32 entries in order. Only the subject names differ in shape:
// "" gives Assunto, "Orc" gives AssuntoOrc, "Cot" gives AssuntCot and "Fin" gives AssuntFin. The
// sender key of the first account is PadraoNFe.
QStringList mailKeys()
{
    QStringList keys;
    for (const char *suffix : {"", "Orc", "Cot", "Fin"}) {
        const QString s = QString::fromLatin1(suffix);
        const QString subject = s.isEmpty()          ? QStringLiteral("Assunto")
                                : s == QLatin1String("Orc") ? QStringLiteral("AssuntoOrc")
                                                     : QStringLiteral("Assunt") + s;
        const QString sender = s.isEmpty() ? QStringLiteral("PadraoNFe") : QStringLiteral("Padrao") + s;
        keys << "Host" + s << "Port" + s << "User" + s << "Pass" + s << subject << sender << "SSL" + s
             << "Mensagem" + s;
    }
    return sectionKeys("Email", keys);
}

// The value of a key in a settings file given as bytes, kAbsent when it has none.
QString valueIn(const QByteArray &contents, const QString &sectionAndKey)
{
    // The file lives only as long as this call, since the temporary folder is removed when it goes
    // out of scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("com.ini"));
    QFile file(path);
    // A short write is treated like a failed open, so a partial file is never read.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QStringLiteral("<unreadable>");
    file.close();
    // Splits at the first slash: the section is everything before it and the key everything after
    // it, so a key may itself hold slashes.
    const QString section = sectionAndKey.section(QLatin1Char('/'), 0, 0);
    const QString key = sectionAndKey.section(QLatin1Char('/'), 1);
    return LeInistr(path, section, key, kAbsent);
}

// The state of every control that holds a setting.
QStringList storedState(const Tfrmprincipal &window)
{
    QStringList state;
    for (const ControlBinding &binding : controlBindings()) {
        const QString name = QLatin1String(binding.control);
        state << name + QLatin1Char('=') + shown(window, name);
    }
    for (const QString &name : {QStringLiteral("rMySQL"), QStringLiteral("restacao")})
        state << name + QLatin1Char('=') + shown(window, name);
    return state;
}

// AdvGlowButton2 is the button every test here presses to confirm and save.
void pressConfirm(Tfrmprincipal &window)
{
    QTest::mouseClick(named<GlowButton>(window, "AdvGlowButton2"), Qt::LeftButton);
}

} // namespace

class TestSaver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesTheFileByteForByte_data();
    void writesTheFileByteForByte();
    void writeOrder_data();
    void writeOrder();
    void completedSaveClosesWithoutTheQuestion();
    void memoIsHandedOverWhole();
    void lockedWithAnEmptyTimeStoresTheBlankMask();
    void failedWriteEndsTheSaveThere_data();
    void failedWriteEndsTheSaveThere();
    void missingIniFolderFailsAtTheFirstWrite();
    void cancellingAfterAFailedSaveStillAsks();
    void failedSaveGivesThePasswordBack_data();
    void failedSaveGivesThePasswordBack();
    void databasePassword_data();
    void databasePassword();
    void loadSaveLoadKeepsTheWindowState_data();
    void loadSaveLoadKeepsTheWindowState();

private:
    // Rebuilt in init and dropped in cleanup, so recorded messages and scripted answers never
    // carry over from one test to the next.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestSaver::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestSaver::cleanup()
{
    m_dialogs.reset();
}

// Each row loads a fixture, or nothing when the name is empty, applies one edit, saves, and
// compares the whole file with an expected fixture.
void TestSaver::writesTheFileByteForByte_data()
{
    QTest::addColumn<QString>("fixture"); // empty: no settings file
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new file") << "" << "none" << "saved-new.ini";
    QTest::newRow("load, then save without edits") << "full.ini" << "none" << "saved-full.ini";
    QTest::newRow("lock switched off keeps the stored time")
        << "full.ini" << "unlock" << "saved-full-unlocked.ini";
    QTest::newRow("MySQL with a new password")
        << "mysql-workstation.ini" << "password" << "saved-mysql.ini";
    QTest::newRow("keys outside the schema stay in place")
        << "foreign-keys.ini" << "none" << "saved-foreign-keys.ini";
}

void TestSaver::writesTheFileByteForByte()
{
    QFETCH(QString, fixture);
    QFETCH(QString, edit);
    QFETCH(QString, expected);

    SettingsFolder folder;
    if (!fixture.isEmpty())
        QVERIFY(folder.useFixture(fixture));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    if (edit == QLatin1String("unlock")) {
        // The first click brings up the page that holds cbBlock, and the second click unchecks the
        // box that full.ini leaves checked.
        QTest::mouseClick(named<GlowButton>(window, "bt_config0002"), Qt::LeftButton);
        QTest::mouseClick(named<QCheckBox>(window, "cbBlock"), Qt::LeftButton);
        QVERIFY(!named<QCheckBox>(window, "cbBlock")->isChecked());
    } else if (edit == QLatin1String("password")) {
        window.applyText(named<QLineEdit>(window, "ed_senha"), QStringLiteral("Nova#Senha"));
    }

    // An exit code of 0 is what a completed save gives; the failing cases below expect
    // kStillRunning because the window stays open.
    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);

    QVERIFY(m_dialogs->messages.isEmpty());
    const QByteArray written = folder.settings();
    const QByteArray wanted = SettingsFolder::fixture(expected);
    // An empty expected fixture would only compare against an empty file, so the check makes a
    // missing fixture fail instead.
    QVERIFY(!wanted.isEmpty());
    QCOMPARE(written, wanted);
}

// The counts per row are 2 image keys, 4 or 7 database keys, 9 flags, 2 last flags and 32 mail
// keys. That gives 49 writes for Firebird and 52 for MySQL, one more each when locked, because
// tmp-blk is written between the flags and the last flags.
void TestSaver::writeOrder_data()
{
    QTest::addColumn<bool>("mySql");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("writes");

    const QStringList images = sectionKeys("IMAGENS", {"img-001", "img-002"});
    const QStringList firebird = sectionKeys("BANCO", {"999-001", "999-002", "999-003", "tipo"});
    const QStringList mySql = sectionKeys(
        "BANCO", {"999-001", "999-002", "999-003", "usuario", "senha", "porta", "tipo"});
    const QStringList flags = sectionKeys(
        "OPERACIONAIS", {"ver_deb", "alt_cus", "des_cli", "bus-pre", "ver-dad", "usa-nfe", "lan_tot", "aju-usu",
                         "blk-app"});
    const QStringList time = sectionKeys("OPERACIONAIS", {"tmp-blk"});
    const QStringList lastFlags = sectionKeys("OPERACIONAIS", {"lan_mcc", "inf-san"});

    QTest::newRow("Firebird") << false << false << images + firebird + flags + lastFlags + mailKeys();
    QTest::newRow("Firebird, locked")
        << false << true << images + firebird + flags + time + lastFlags + mailKeys();
    QTest::newRow("MySQL") << true << false << images + mySql + flags + lastFlags + mailKeys();
    QTest::newRow("MySQL, locked")
        << true << true << images + mySql + flags + time + lastFlags + mailKeys();
}

void TestSaver::writeOrder()
{
    QFETCH(bool, mySql);
    QFETCH(bool, locked);
    QFETCH(QStringList, writes);

    SettingsFolder folder;
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    window.applyChecked(named<QRadioButton>(window, mySql ? "rMySQL" : "rFirebird"), true);
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), locked);
    // Created after loading, so only the writes caused by the confirm press are recorded.
    WriteRecorder recorder;

    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);

    QCOMPARE(recorder.writes, writes);
}

void TestSaver::completedSaveClosesWithoutTheQuestion()
{
    SettingsFolder folder;
    QVERIFY(folder.useFixture(QStringLiteral("full.ini")));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    // confirmado starts false and is set only by a completed save. The empty message list shows
    // the window closed without asking anything.
    QVERIFY(!window.confirmado);

    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);

    QVERIFY(window.confirmado);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestSaver::memoIsHandedOverWhole()
{
    SettingsFolder folder;
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    // Text is set directly with LF line ends and no trailing blank line.
    named<QPlainTextEdit>(window, "Memo2")->setPlainText(QStringLiteral("linha 1\nlinha 2\nlinha 3\n"));
    WriteRecorder recorder;

    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);

    // Memo2 is saved under Email/MensagemCot, and every LF is handed over as CRLF with the whole
    // text in a single write.
    QCOMPARE(recorder.values.value(QStringLiteral("Email/MensagemCot")),
             QStringLiteral("linha 1\r\nlinha 2\r\nlinha 3\r\n"));
    Tfrmprincipal reloaded;
    QVERIFY(showAndActivate(reloaded));
    QCOMPARE(reloaded.memoText(named<QPlainTextEdit>(reloaded, "Memo2")), QStringLiteral("linha 1\r\n"));
}

void TestSaver::lockedWithAnEmptyTimeStoresTheBlankMask()
{
    SettingsFolder folder;
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    // On the default window cbBlock starts unchecked, so this click checks it, as the reload below
    // confirms.
    QTest::mouseClick(named<GlowButton>(window, "bt_config0002"), Qt::LeftButton);
    QTest::mouseClick(named<QCheckBox>(window, "cbBlock"), Qt::LeftButton);
    // An untouched idle time is the blank mask, two spaces per field between the colons.
    QCOMPARE(window.fieldText(named<MaskEdit>(window, "MaskEdit1")), QStringLiteral("  :  :  "));
    WriteRecorder recorder;

    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);

    QCOMPARE(recorder.values.value(QStringLiteral("OPERACIONAIS/blk-app")), QStringLiteral("1"));
    // The blank mask is stored as it is rather than being refused or replaced by a time.
    QCOMPARE(recorder.values.value(QStringLiteral("OPERACIONAIS/tmp-blk")), QStringLiteral("  :  :  "));
    Tfrmprincipal reloaded;
    QVERIFY(showAndActivate(reloaded));
    QVERIFY(named<QCheckBox>(reloaded, "cbBlock")->isChecked());
    QCOMPARE(reloaded.fieldText(named<MaskEdit>(reloaded, "MaskEdit1")), QStringLiteral("  :  :  "));
    QCOMPARE(named<QLabel>(reloaded, "lblblock")->text(), QStringLiteral("minutos ocioso"));
}

// A positive value is the 1-based index, among the 49 writes of a default save, of the write that
// fails. Zero lets all writes succeed and fails the final replacement of the file instead.
void TestSaver::failedWriteEndsTheSaveThere_data()
{
    QTest::addColumn<int>("failingWrite");

    QTest::newRow("the first write") << 1;
    QTest::newRow("the second") << 2;
    QTest::newRow("the database path") << 5;
    QTest::newRow("among the flags") << 12;
    QTest::newRow("in the mail accounts") << 30;
    QTest::newRow("the last write") << 49;
    QTest::newRow("the replacement of the file after all writes") << 0;
}

void TestSaver::failedWriteEndsTheSaveThere()
{
    QFETCH(int, failingWrite);

    // The window shows the defaults, the file on disk holds other values.
    SettingsFolder folder;
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    const QByteArray old = SettingsFolder::fixture(QStringLiteral("full.ini"));
    // The file is written after the window loaded, so the window keeps the defaults while the disk
    // holds full.ini, and a successful save must change the file.
    QVERIFY(folder.writeSettings(old));

    if (failingWrite > 0) {
        SettingsFileTesting::FailNthWrite failure(failingWrite);
        QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), kStillRunning);
        // Equal to failingWrite shows that no write is attempted after the failed one.
        QCOMPARE(failure.callsSeen(), failingWrite);
    } else {
        // Returning false from the hook makes the replacement fail. The scope guard clears the
        // hook even when the QCOMPARE below returns early.
        FileReplacementTesting::setBeforeRenameHook([](const QString &) { return false; });
        const auto removeHook = qScopeGuard([] { FileReplacementTesting::setBeforeRenameHook({}); });
        QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), kStillRunning);
    }

    // One replacement for the whole save: nothing of it reached the file.
    QCOMPARE(folder.settings(), old);
    QVERIFY(!window.confirmado);
    QVERIFY(window.isVisible());
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.constFirst().text,
             QStringLiteral("Unable to write to %1.").arg(folder.settingsFile()));

    // The same save run to its end gives the new value of every key.
    WriteRecorder recorder;
    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);
    // 49 writes is the full Firebird, unlocked sequence of a default window, the same sequence as
    // the first row of writeOrder.
    QCOMPARE(recorder.writes.size(), 49);
    QVERIFY(folder.settings() != old);
}

void TestSaver::missingIniFolderFailsAtTheFirstWrite()
{
    // Without the ini folder the first write fails. The message names the path the program builds,
    // folder.path() followed by /ini/com.ini, and no file is created.
    SettingsFolder folder(SettingsFolder::WithoutIniFolder);
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    WriteRecorder recorder;

    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), kStillRunning);

    QCOMPARE(recorder.writes, QStringList{"IMAGENS/img-001"});
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.constFirst().text,
             QStringLiteral("Unable to write to %1/ini/com.ini.").arg(folder.path()));
    QVERIFY(!QFile::exists(folder.settingsFile()));
    QVERIFY(!window.confirmado);
}

void TestSaver::cancellingAfterAFailedSaveStillAsks()
{
    SettingsFolder folder;
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    {
        SettingsFileTesting::FailNthWrite failure(3);
        QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), kStillRunning);
    }
    // The failed save's own message is cleared first, and the one scripted answer IdNo is given to
    // the question the cancel button raises, which keeps the window open.
    m_dialogs->messages.clear();
    m_dialogs->messageAnswers = {Dialogs::IdNo};

    GlowButton *cancel = named<GlowButton>(window, "AdvGlowButton3");
    QCOMPARE(runEventLoopWith([&] { QTest::mouseClick(cancel, Qt::LeftButton); }),
             kStillRunning);

    // Exactly one question after cancelling shows that the failed save did not count as confirmed.
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.constFirst().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_dialogs->messages.constFirst().flags, 308);
    QVERIFY(window.isVisible());
}

// Positions follow the MySQL order: 2 image keys, 3 database keys, usuario as write 6, senha as
// write 7, then the rest up to the mail keys.
void TestSaver::failedSaveGivesThePasswordBack_data()
{
    QTest::addColumn<int>("failingWrite");

    // MySQL: the password is the seventh write.
    QTest::newRow("the password's own write") << 7;
    QTest::newRow("the write after it") << 8;
    QTest::newRow("a mail key") << 40;
}

void TestSaver::failedSaveGivesThePasswordBack()
{
    QFETCH(int, failingWrite);

    SettingsFolder folder;
    QVERIFY(folder.useFixture(QStringLiteral("mysql-workstation.ini")));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    QCOMPARE(named<QLineEdit>(window, "ed_senha")->text(), kTypedPassword);
    {
        SettingsFileTesting::FailNthWrite failure(failingWrite);
        QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), kStillRunning);
    }
    // After a failed save the field shows the typed text again, so a second press does not save an
    // already scrambled value.
    QCOMPARE(named<QLineEdit>(window, "ed_senha")->text(), kTypedPassword);

    QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);

    // The file holds the scrambled form, while a reload shows the plain password.
    QCOMPARE(valueIn(folder.settings(), QStringLiteral("BANCO/senha")), EmbaralhaSenha(kTypedPassword));
    Tfrmprincipal reloaded;
    QVERIFY(showAndActivate(reloaded));
    QCOMPARE(named<QLineEdit>(reloaded, "ed_senha")->text(), kTypedPassword);
}

// An empty refusal means the password is accepted and must come back unchanged after a reload.
void TestSaver::databasePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal"); // the message, or empty when the password is stored

    const QString unstorable = QStringLiteral("A senha do banco de dados contém caracteres que não "
                                              "podem ser gravados. Favor informar outra senha!");
    const QString tooLong = QStringLiteral("A senha do banco de dados tem mais de 255 caracteres. "
                                           "Favor informar uma senha de até 255 caracteres!");
    QTest::newRow("letters and digits") << "Segredo1" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("accented letters") << "ação-é" << "";
    // 255 characters is the largest length accepted, and 256 is refused.
    QTest::newRow("255 characters") << QString(255, QLatin1Char('x')) << "";
    QTest::newRow("256 characters") << QString(256, QLatin1Char('x')) << tooLong;
    // A password that is both too long and outside the code page gets the length message, so
    // length is checked first.
    QTest::newRow("too long and outside the code page") << QString(300, QChar(0x65E5)) << tooLong;
    QTest::newRow("outside the code page") << "senha€日本" << unstorable;
    // These scramble to a zero byte, a line feed and a carriage return.
    QTest::newRow("scrambles to a zero byte") << "ab\u02C6cd" << unstorable;
    QTest::newRow("scrambles to a line break") << "ab\u201Acd" << unstorable;
    QTest::newRow("scrambles to a carriage return") << "ab\u2026cd" << unstorable;
    // Scrambles to a trailing blank, which the file keeps by quoting the value.
    QTest::newRow("scrambles to a trailing blank") << "abc\u00A8" << "";
}

void TestSaver::databasePassword()
{
    QFETCH(QString, password);
    QFETCH(QString, refusal);

    SettingsFolder folder;
    QVERIFY(folder.useFixture(QStringLiteral("mysql-workstation.ini")));
    // Taken before the window is shown, so a refusal must leave the loaded file exactly as it was.
    const QByteArray before = folder.settings();
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    window.applyText(named<QLineEdit>(window, "ed_senha"), password);
    WriteRecorder recorder;

    const int exitCode = runEventLoopWith([&] { pressConfirm(window); });

    if (!refusal.isEmpty()) {
        QCOMPARE(exitCode, kStillRunning);
        QCOMPARE(m_dialogs->messages.size(), 1);
        const ScriptedDialogs::Message &message = m_dialogs->messages.constFirst();
        QCOMPARE(message.text, refusal);
    QCOMPARE(message.caption, QStringLiteral("Atenção"));
        QCOMPARE(message.flags, Dialogs::OkOnly | Dialogs::IconExclamation);
        // A refused password stops the save before any write, and the field keeps what the user
        // typed.
        QVERIFY(recorder.writes.isEmpty());
        QCOMPARE(folder.settings(), before);
        QVERIFY(!window.confirmado);
        QCOMPARE(named<QLineEdit>(window, "ed_senha")->text(), password);
        return;
    }
    QCOMPARE(exitCode, 0);
    QVERIFY(m_dialogs->messages.isEmpty());
    Tfrmprincipal reloaded;
    QVERIFY(showAndActivate(reloaded));
    QCOMPARE(named<QLineEdit>(reloaded, "ed_senha")->text(), password);
}

// Each fixture must survive a load, a save and a second load with the same control state, and a
// second save must give the same bytes.
void TestSaver::loadSaveLoadKeepsTheWindowState_data()
{
    QTest::addColumn<QString>("fixture");

    QTest::newRow("Firebird workstation, everything set") << "full.ini";
    QTest::newRow("Firebird server") << "firebird-server.ini";
    // A save stores "BASE" as the MySQL database, so the file of an earlier save.
    QTest::newRow("MySQL workstation") << "saved-mysql.ini";
    QTest::newRow("defaults") << "saved-new.ini";
}

void TestSaver::loadSaveLoadKeepsTheWindowState()
{
    QFETCH(QString, fixture);

    SettingsFolder folder;
    QVERIFY(folder.useFixture(fixture));
    QStringList loaded;
    {
        Tfrmprincipal window;
        QVERIFY(showAndActivate(window));
        loaded = storedState(window);
        QCOMPARE(runEventLoopWith([&] { pressConfirm(window); }), 0);
    }
    const QByteArray firstSave = folder.settings();

    Tfrmprincipal reloaded;
    QVERIFY(showAndActivate(reloaded));
    QCOMPARE(storedState(reloaded), loaded);
    QCOMPARE(runEventLoopWith([&] { pressConfirm(reloaded); }), 0);
    // Byte equality of the two saves shows that saving what was loaded from a save changes
    // nothing.
    QCOMPARE(folder.settings(), firstSave);
}

QTEST_MAIN(TestSaver)
#include "tst_saver.moc"
