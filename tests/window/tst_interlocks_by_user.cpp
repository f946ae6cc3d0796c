// The field rules as the user meets them after a load: mouse clicks, typing, the folder
// fields, and the real database file chooser.

#include "seams/Dialogs.h"
#include "Principal.h"
#include "ScriptedDialogs.h"
#include "SettingsFolder.h"
#include "WindowProbe.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace WindowProbe;

namespace {

// The database path a role rule writes into ed_base when it resets that field. The "Servidor, then
// Estação" row and the Firebird server row expect it in place of the typed path.
const QString kResetBase = QStringLiteral("C:\\Morvanta\\SERVER\\BD\\BASE.FDB");
// The path typed into ed_base before every role click. A row that still expects this value shows
// that no rule rewrote the field.
const QString kTypedBase = QStringLiteral("D:\\Dados\\LOJA.FDB");

// Creates or truncates an empty file at path and returns false when it cannot be opened for
// writing, which the caller turns into a failed QVERIFY. The QFile closes the file when it leaves
// scope.
bool createFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// What the real file chooser showed and how it ended.
struct ChooserVisit
{
    QString title;
    QStringList nameFilters;
    QString directory;
    // Entry names the dialog's file-system model lists under the shown folder, sorted so that the
    // comparison does not depend on the order in which the model read them.
    QStringList offered;
    // Stays empty when the chooser was cancelled; otherwise holds the path that openFile returned.
    std::optional<QString> result;
};

// Opens the production file chooser and, once it is on screen, looks at it and then
// either picks `pick` from the shown folder or cancels (empty `pick`).
ChooserVisit visitFileChooser(const QString &initialFolder, const QString &pick)
{
    ChooserVisit visit;
    // The zero-delay timer fires from the event loop the modal chooser runs inside openFile below.
    // So the inspection happens while the dialog is on screen, and visit and pick are still alive
    // for the by-reference captures.
    QTimer::singleShot(0, [&] {
        QFileDialog *dialog = nullptr;
        // qWaitFor keeps processing events, up to its default timeout, until a QFileDialog is the
        // active modal widget. If none appears, the lambda returns and leaves visit empty, and the
        // caller's title comparison then fails.
        if (!QTest::qWaitFor([&] {
                dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                return dialog != nullptr;
            }))
            return;
        visit.title = dialog->windowTitle();
        visit.nameFilters = dialog->nameFilters();
        visit.directory = dialog->directory().absolutePath();
        // Without a QFileSystemModel child, offered stays empty and the caller's listing
        // comparison fails instead of this lambda crashing.
        const auto *model = dialog->findChild<QFileSystemModel *>();
        if (model) {
            // The rows under this index are what the dialog lists in the shown folder. The callers
            // expect the name filter to keep notas.txt and base.fdb.bak out of them.
            const QModelIndex folder = model->index(visit.directory);
            // An empty folder lists nothing: the wait only gives the model time to read it.
            static_cast<void>(QTest::qWaitFor([&] { return model->rowCount(folder) > 0; }, 3000));
            for (int row = 0; row < model->rowCount(folder); ++row)
                visit.offered << model->index(row, 0, folder).data().toString();
            // QStringList::sort is case-sensitive by default, so upper-case initials come first.
            // For example, the files created below sort as "Antiga.Fdb", "LOJA.FDB", "base.fdb".
            visit.offered.sort();
        }
        // An empty pick means cancel: reject ends the modal loop, and openFile gives back no
        // value.
        if (pick.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name field and confirmed with Enter, as a user picks a file.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
            name->setText(pick);
            // Return accepts the name against the shown folder, so the expected result is that
            // folder's path joined with pick.
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Never leave the test waiting on a dialog that did not take the answer.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Blocks in the chooser's modal loop until the timer lambda above accepts or rejects it. The
    // title and the "*.FDB" filter passed here are the values the tests read back from the dialog.
    visit.result = Dialogs::current().openFile(nullptr, QStringLiteral("Localizar Banco de Dados SQL"),
                                               initialFolder, QStringLiteral("*.FDB"));
    return visit;
}

} // namespace

// Each test builds its own window, drives it with QTest mouse and key events, and then reads
// control states, focus and the dialog requests that ScriptedDialogs recorded.
class TestInterlocksByUser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickingTheRole_data();
    void clickingTheRole();
    void lockBoxByMouseAndTypedTime_data();
    void lockBoxByMouseAndTypedTime();
    void folderFieldChooser_data();
    void folderFieldChooser();
    void databaseFileChooserOffersFdbInAnyLetterCase_data();
    void databaseFileChooserOffersFdbInAnyLetterCase();
    void databaseFileChooserWithoutItsFolderOpensWhereItWould();
    void theWindowKeepsOneDatabaseFileChooser();
    void theTimeErrorLeavesTheClickedBoxUnpressed();

private:
    // Settings folder the window loads from. clickingTheRole selects a fixture in it, and
    // folderFieldChooser uses its path as a folder known to exist.
    std::unique_ptr<SettingsFolder> m_settings;
    // Scripted dialog answers, plus the record of what was asked. The tests that open the real
    // database chooser reset it first.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TestInterlocksByUser::init()
{
    // A fresh folder and fresh dialogs for each test, so that no queued answer, recorded request
    // or settings file carries over to the next test.
    m_settings = std::make_unique<SettingsFolder>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestInterlocksByUser::cleanup()
{
    // Released in the reverse order of init, after the test's window has already gone out of
    // scope.
    m_dialogs.reset();
    m_settings.reset();
}

void TestInterlocksByUser::clickingTheRole_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("serverEnabled");
    QTest::addColumn<QString>("base");
    // Object name of the widget expected to hold the focus after the clicks.
    QTest::addColumn<QString>("focus");

    // After the load of a workstation the database field holds the typed path.
    QTest::newRow("Servidor")
        << "firebird-workstation.ini" << QStringList{"rservidor"} << "LOCALHOST" << false
        << kTypedBase << "ed_base";
    // The click gives the button the focus and runs no rule.
    QTest::newRow("Estação, already selected")
        << "firebird-workstation.ini" << QStringList{"restacao"} << "srv-loja" << true
        << kTypedBase << "restacao";
    // Leaving for Servidor and coming back makes Estação a real change, so its rule runs: ed_base
    // is reset to kResetBase, and the server field is enabled while keeping LOCALHOST.
    QTest::newRow("Servidor, then Estação")
        << "firebird-workstation.ini" << QStringList{"rservidor", "restacao"} << "LOCALHOST"
        << true << kResetBase << "ed_servidor";
    // On the Firebird server fixture, Estação is a change too: the rule resets the base and
    // focuses ed_servidor.
    QTest::newRow("Estação on the server")
        << "firebird-server.ini" << QStringList{"restacao"} << "LOCALHOST" << true << kResetBase
        << "ed_servidor";
    // With MySQL the rule resets ed_base to "BASE" instead of the Firebird path.
    QTest::newRow("Estação on a MySQL server")
        << "mysql-server.ini" << QStringList{"restacao"} << "LOCALHOST" << true << "BASE"
        << "ed_servidor";
    // The rule's focus request for the hidden user field changes nothing; the rest runs.
    QTest::newRow("Servidor with MySQL")
        << "mysql-workstation.ini" << QStringList{"rservidor"} << "LOCALHOST" << false << kTypedBase
        << "rservidor";
}

void TestInterlocksByUser::clickingTheRole()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, clicks);
    QFETCH(QString, server);
    QFETCH(bool, serverEnabled);
    QFETCH(QString, base);
    QFETCH(QString, focus);

    // Selected before the window is constructed, so the window starts from this fixture.
    QVERIFY(m_settings->useFixture(fixture));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    // Set from code rather than typed, so that any change afterwards can only come from a rule run
    // by the clicks.
    window.applyText(named<ButtonEdit>(window, "ed_base"), kTypedBase);

    for (const QString &name : clicks) {
        auto *radio = window.findChild<QRadioButton *>(name);
        QVERIFY(radio);
        // mouseClick sends both press and release, so the radio takes the focus and emits its
        // click as it does for a user.
        QTest::mouseClick(radio, Qt::LeftButton);
    }

    // Only the radio clicked last is expected to be checked; the earlier ones belong to the same
    // exclusive group.
    QVERIFY(window.findChild<QRadioButton *>(clicks.constLast())->isChecked());
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), server);
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->isEnabled(), serverEnabled);
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), base);
    QCOMPARE(focusedName(), focus);
}

void TestInterlocksByUser::lockBoxByMouseAndTypedTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("caption");

    // Digits fill the mask from the hour's first position, so "000058" reads 00:00:58 and keeps
    // the seconds caption.
    QTest::newRow("seconds") << "000058" << "00:00:58" << "segundos ocioso";
    // Boundary rows: 00:00:59 already counts as minutes while 00:00:58 does not, and 00:59:30
    // counts as hours while 00:59:00 is still minutes.
    QTest::newRow("00:00:59 is minutes") << "000059" << "00:00:59" << "minuto(s) ocioso";
    QTest::newRow("00:59:00 is minutes") << "005900" << "00:59:00" << "minuto(s) ocioso";
    QTest::newRow("00:59:30 is hours") << "005930" << "00:59:30" << "hora(s) ocioso";
    QTest::newRow("hours") << "010000" << "01:00:00" << "hora(s) ocioso";
    // A single digit leaves the other mask positions blank, as in "0 :  :  ", and the caption
    // stays at seconds.
    QTest::newRow("half typed") << "0" << "0 :  :  " << "segundos ocioso";
}

void TestInterlocksByUser::lockBoxByMouseAndTypedTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, time);
    QFETCH(QString, caption);

    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    // Shows the page holding cbBlock and the idle-time field before they are clicked.
    QTest::mouseClick(named<GlowButton>(window, "bt_config0002"), Qt::LeftButton);
    QTest::mouseClick(named<QCheckBox>(window, "cbBlock"), Qt::LeftButton);
    QVERIFY(named<QCheckBox>(window, "cbBlock")->isChecked());
    // Checking the box must enable the time field, because the typing below needs it.
    QVERIFY(named<MaskEdit>(window, "MaskEdit1")->isEnabled());

    window.focusControl(named<MaskEdit>(window, "MaskEdit1"));
    // Typing starts at position 0, so the six digits land in hh, mm and ss in that order.
    named<MaskEdit>(window, "MaskEdit1")->setCursorPosition(0);
    QTest::keyClicks(named<MaskEdit>(window, "MaskEdit1"), typed);
    QCOMPARE(window.fieldText(named<MaskEdit>(window, "MaskEdit1")), time);
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), caption);

    // Unchecking must undo everything typed: the field is disabled, reset to zeros, and the
    // caption returns to seconds.
    QTest::mouseClick(named<QCheckBox>(window, "cbBlock"), Qt::LeftButton);
    QVERIFY(!named<QCheckBox>(window, "cbBlock")->isChecked());
    QVERIFY(!named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(window.fieldText(named<MaskEdit>(window, "MaskEdit1")), QStringLiteral("00:00:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("segundos ocioso"));
}

void TestInterlocksByUser::folderFieldChooser_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("fieldNamesAFolder");
    QTest::addColumn<bool>("confirm");

    // Rows vary how the chooser opens (the field's button or Alt+Down) and where it starts: the
    // field's folder when that folder exists, the root when it does not.
    QTest::newRow("button, from the folder in the field") << false << true << true;
    QTest::newRow("button, no such folder: from the root") << false << false << true;
    QTest::newRow("Alt+Down, from the folder in the field") << true << true << true;
    QTest::newRow("Alt+Down, cancelled") << true << true << false;
}

void TestInterlocksByUser::folderFieldChooser()
{
    QFETCH(bool, byKey);
    QFETCH(bool, fieldNamesAFolder);
    QFETCH(bool, confirm);

    const QString existing = m_settings->path();
    // A subfolder that is never created, so the field names no existing folder and the request
    // falls back to "/".
    const QString missing = existing + QStringLiteral("/nao-existe");
    // The answer the scripted dialog gives when confirm is set.
    const QString chosen = existing + QStringLiteral("/ini");
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    QTest::mouseClick(named<GlowButton>(window, "bt_config0002"), Qt::LeftButton);
    window.applyText(named<DirectoryEdit>(window, "ed_produtos"), fieldNamesAFolder ? existing : missing);
    // The field's text as the window holds it after applyText. The field must still show this
    // after a cancel.
    const QString before = named<DirectoryEdit>(window, "ed_produtos")->text();
    // One queued answer per row; nullopt stands for the user cancelling the chooser.
    m_dialogs->folderAnswers = {confirm ? std::optional<QString>(chosen) : std::nullopt};

    if (byKey) {
        // The field takes the focus first, so that Alt+Down reaches its own key handling.
        window.focusControl(named<DirectoryEdit>(window, "ed_produtos"));
        QTest::keyClick(named<DirectoryEdit>(window, "ed_produtos"), Qt::Key_Down, Qt::AltModifier);
    } else {
        QTest::mouseClick(named<DirectoryEdit>(window, "ed_produtos")->button(), Qt::LeftButton);
    }

    // Exactly one folder request is made, starting at the field's folder or at "/".
    QCOMPARE(m_dialogs->folderRequests, QList<QString>{fieldNamesAFolder ? existing : QStringLiteral("/")});
    QCOMPARE(named<DirectoryEdit>(window, "ed_produtos")->text(), confirm ? chosen : before);
    // The focus is on the folder field afterwards, whether the chooser was confirmed or cancelled.
    QCOMPARE(focusedName(), QStringLiteral("ed_produtos"));
}

void TestInterlocksByUser::databaseFileChooserOffersFdbInAnyLetterCase_data()
{
    QTest::addColumn<QString>("pick");

    QTest::newRow("a lower-case name picked") << "base.fdb";
    QTest::newRow("an upper-case name picked") << "LOJA.FDB";
    QTest::newRow("cancelled") << "";
}

void TestInterlocksByUser::databaseFileChooserOffersFdbInAnyLetterCase()
{
    QFETCH(QString, pick);

    QTemporaryDir folder;
    // Three database files in three letter cases, plus two names the filter must not offer.
    // "base.fdb.bak" shows that the match applies to the end of the name only.
    for (const char *name : {"base.fdb", "LOJA.FDB", "Antiga.Fdb", "notas.txt", "base.fdb.bak"})
        QVERIFY(createFile(folder.filePath(QString::fromLatin1(name))));
    // Dropped because this test drives the real chooser and answers it through visitFileChooser,
    // not through queued answers.
    m_dialogs.reset();

    const ChooserVisit visit = visitFileChooser(folder.path(), pick);

    QCOMPARE(visit.title, QStringLiteral("Localizar Banco de Dados SQL"));
    QCOMPARE(visit.nameFilters, QStringList{"*.FDB"});
    QCOMPARE(visit.directory, QDir(folder.path()).absolutePath());
    // Only the three FDB files are listed, whatever their letter case, in case-sensitive sorted
    // order.
    QCOMPARE(visit.offered, (QStringList{"Antiga.Fdb", "LOJA.FDB", "base.fdb"}));
    if (pick.isEmpty())
        QVERIFY(!visit.result);
    else
        QCOMPARE(visit.result, std::optional<QString>(folder.filePath(pick)));
}

void TestInterlocksByUser::databaseFileChooserWithoutItsFolderOpensWhereItWould()
{
    m_dialogs.reset();

    // A folder path the test expects not to exist on the test machine, cancelled on sight.
    const ChooserVisit visit = visitFileChooser(QStringLiteral("C:\\Ostrel\\Server\\bd"), QString());

    QCOMPARE(visit.title, QStringLiteral("Localizar Banco de Dados SQL"));
    // The chooser must open in some existing folder rather than in the missing one.
    QVERIFY(QFileInfo(visit.directory).isDir());
    QVERIFY(!visit.directory.contains(QStringLiteral("Ostrel")));
    QVERIFY(!visit.result);
}

// The real chooser: opened twice from the window, it is the same one, and it opens again in the
// folder where the user left it.
void TestInterlocksByUser::theWindowKeepsOneDatabaseFileChooser()
{
    m_dialogs.reset();
    QTemporaryDir temp;
    // Two real folders: data holds the file named in ed_base, and elsewhere is where the user
    // moves the first chooser.
    const QString data = temp.filePath(QStringLiteral("dados"));
    const QString elsewhere = temp.filePath(QStringLiteral("outra"));
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(elsewhere));
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    // Selects Firebird before ed_base's button is used to open the database chooser.
    window.applyChecked(named<QRadioButton>(window, "rFirebird"), true);
    // The field names a file inside data, so the first opening is expected to start in data.
    window.applyText(named<ButtonEdit>(window, "ed_base"), data + QStringLiteral("/LOJA.FDB"));

    struct Opening {
        QFileDialog *dialog = nullptr;
        QString folder;
    };
    // Opens the chooser from the field's button, moves it to `moveTo` when given, and cancels.
    const auto open = [&](const QString &moveTo) {
        // Filled by the timer lambda and returned by value after the click below returns.
        Opening seen;
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([&] {
                    seen.dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                    return seen.dialog != nullptr;
                }))
                return;
            seen.folder = seen.dialog->directory().absolutePath();
            if (!moveTo.isEmpty())
                seen.dialog->setDirectory(moveTo);
            seen.dialog->reject();
        });
        // The button click runs the modal chooser, and returns once the timer lambda has rejected
        // it.
        QTest::mouseClick(named<ButtonEdit>(window, "ed_base")->button(), Qt::LeftButton);
        return seen;
    };

    const Opening first = open(elsewhere);
    // Opens again without moving, only to read the folder the chooser starts in.
    const Opening second = open(QString());

    QVERIFY(first.dialog);
    QCOMPARE(first.folder, data);
    // The same dialog object both times: it is kept by the window, parented to it, and named
    // dlgOpen1.
    QCOMPARE(second.dialog, first.dialog);
    QCOMPARE(second.dialog->parent(), &window);
    QCOMPARE(second.dialog->objectName(), QStringLiteral("dlgOpen1"));
    // The folder left by the user wins over the field's own path on the second opening.
    QCOMPARE(second.folder, elsewhere);
    // Both openings were cancelled, so the field keeps the path set before them.
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), data + QStringLiteral("/LOJA.FDB"));
}

// A press on a check box while the idle time is incomplete: the error comes up before the box
// gets the press, and the user lets go of the button while the error is on screen.
void TestInterlocksByUser::theTimeErrorLeavesTheClickedBoxUnpressed()
{
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    QTest::mouseClick(named<GlowButton>(window, "bt_config0002"), Qt::LeftButton);
    QTest::mouseClick(named<QCheckBox>(window, "cbBlock"), Qt::LeftButton);
    // Clicking the field focuses it, and one digit makes its time incomplete, so leaving it raises
    // the error.
    QTest::mouseClick(named<MaskEdit>(window, "MaskEdit1"), Qt::LeftButton);
    QTest::keyClicks(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("1"));
    // Runs while the error message is up. Releasing the check box's mouse button at that moment is
    // the situation under test.
    m_dialogs->onMessage = [&](const ScriptedDialogs::Message &) {
        QTest::mouseRelease(named<QCheckBox>(window, "chk_ver_deb"), Qt::LeftButton);
    };

    // Only the press is sent; the matching release comes from onMessage, inside the error.
    QTest::mousePress(named<QCheckBox>(window, "chk_ver_deb"), Qt::LeftButton);
    // Cleared so that any later message does not send another release.
    m_dialogs->onMessage = nullptr;

    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.constFirst().text,
             QStringLiteral("Invalid input value.  Use escape key to abandon changes."));
    // Neither down nor checked: the press that raised the error never became a click on the box.
    QVERIFY(!named<QCheckBox>(window, "chk_ver_deb")->isDown());
    QVERIFY(!named<QCheckBox>(window, "chk_ver_deb")->isChecked());
    // The focus stays on the incomplete time field after the error.
    QCOMPARE(focusedName(), QStringLiteral("MaskEdit1"));

    // Once the time is whole, the box takes clicks as always.
    QTest::keyClicks(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("00000"));
    QTest::mouseClick(named<QCheckBox>(window, "chk_ver_deb"), Qt::LeftButton);
    QVERIFY(named<QCheckBox>(window, "chk_ver_deb")->isChecked());
    QVERIFY(!named<QCheckBox>(window, "chk_ver_deb")->isDown());
}

QTEST_MAIN(TestInterlocksByUser)
#include "tst_interlocks_by_user.moc"
