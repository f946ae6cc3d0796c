// The rules that tie the window's fields to each other.

#include "Principal.h"
#include "WindowProbe.h"
#include "ScriptedDialogs.h"
#include "WindowProbe.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using WindowProbe::named;

namespace {

// The designed default database path, put back when the workstation choice resets the fields.
const QString kDefaultFirebirdBase = QStringLiteral("C:\\Morvanta\\SERVER\\BD\\BASE.FDB");
// Differs from the default, so a kept value can be told from a reset.
const QString kChosenBase = QStringLiteral("D:\\dados\\LOJA.FDB");

} // namespace

using WindowProbe::focusedName;
using WindowProbe::showAndActivate;

class TestInterlocks : public QObject
{
    Q_OBJECT

private slots:
    void choices_data();
    void choices();
    void stationThenServerThenStation();
    void leavingThePortField_data();
    void leavingThePortField();
    void lockBox();
    void idleTimeCaption_data();
    void idleTimeCaption();
    void typedIdleTimeRelabels();
    void databaseFileChooser_data();
    void databaseFileChooser();
    void databaseFileChooserStartsAtAFolderThatExists_data();
    void databaseFileChooserStartsAtAFolderThatExists();

private:
    // Collects file requests and takes scripted answers instead of showing a real file dialog.
    ScriptedDialogs m_dialogs;
};

void TestInterlocks::choices_data()
{
    QTest::addColumn<bool>("station");
    QTest::addColumn<bool>("mySql");
    QTest::addColumn<bool>("mySqlFieldsShown");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<bool>("serverEnabled");
    QTest::addColumn<QString>("baseText");
    QTest::addColumn<bool>("baseEnabled");
    QTest::addColumn<QString>("mySqlText");
    QTest::addColumn<bool>("mySqlEnabled");
    // The control holding the focus afterwards; "anchor" where the rule gives none.
    QTest::addColumn<QString>("focus");

    const QString typedServer = QStringLiteral("srv01");
    // Columns: the starting choices, whether the MySQL fields are shown, the radio button then
    // checked, and the expected server, database and MySQL field texts and states.
    QTest::newRow("Servidor, Firebird")
        << true << false << false << "rservidor" << "LOCALHOST" << false << kChosenBase << true
        << "typed" << true << "ed_base";
    QTest::newRow("Servidor, MySQL: the user field is hidden")
        << true << true << false << "rservidor" << "LOCALHOST" << false << kChosenBase << false
        << "typed" << true << "anchor";
    QTest::newRow("Servidor, MySQL, fields shown")
        << true << true << true << "rservidor" << "LOCALHOST" << false << kChosenBase << false
        << "typed" << true << "ed_usuario";
    QTest::newRow("Estação, Firebird")
        << false << false << false << "restacao" << "LOCALHOST" << true << kDefaultFirebirdBase
        << true << "typed" << true << "ed_servidor";
    QTest::newRow("Estação, MySQL")
        << false << true << false << "restacao" << "LOCALHOST" << true << "BASE" << false
        << "typed" << true << "ed_servidor";
    // Starting on server with MySQL, choosing Firebird puts back the default database, clears and
    // disables the MySQL fields and leaves the focus on the anchor.
    QTest::newRow("Firebird on a server")
        << false << true << false << "rFirebird" << "LOCALHOST" << false << kDefaultFirebirdBase
        << true << "" << false << "anchor";
    // On a workstation with MySQL, choosing Firebird keeps the typed server "srv01" enabled.
    QTest::newRow("Firebird on a workstation")
        << true << true << false << "rFirebird" << typedServer << true << kDefaultFirebirdBase
        << true << "" << false << "anchor";
    QTest::newRow("MySQL on a server: the user field is hidden")
        << false << false << false << "rMySQL" << "LOCALHOST" << false << "BASE" << false
        << "typed" << true << "anchor";
    QTest::newRow("MySQL on a server, fields shown")
        << false << false << true << "rMySQL" << "LOCALHOST" << false << "BASE" << false
        << "typed" << true << "ed_usuario";
    QTest::newRow("MySQL on a workstation")
        << true << false << false << "rMySQL" << typedServer << true << "BASE" << false
        << "typed" << true << "ed_servidor";
}

void TestInterlocks::choices()
{
    QFETCH(bool, station);
    QFETCH(bool, mySql);
    QFETCH(bool, mySqlFieldsShown);
    QFETCH(QString, select);
    QFETCH(QString, serverText);
    QFETCH(bool, serverEnabled);
    QFETCH(QString, baseText);
    QFETCH(bool, baseEnabled);
    QFETCH(QString, mySqlText);
    QFETCH(bool, mySqlEnabled);
    QFETCH(QString, focus);

    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    QList<QLineEdit *> mySqlFields;
    // Collected once so that both the setup and the checks cover the same three fields.
    for (const char *name : {"ed_usuario", "ed_senha", "ed_porta"})
        mySqlFields += named<QLineEdit>(window, name);
    // The starting point: the choices made, then fields typed into.
    window.applyChecked(named<QRadioButton>(window, station ? "restacao" : "rservidor"), true);
    window.applyChecked(named<QRadioButton>(window, mySql ? "rMySQL" : "rFirebird"), true);
    for (QLineEdit *field : mySqlFields) {
        window.setControlVisible(field, mySqlFieldsShown);
        // Fields start as "typed" so that clearing them can be seen.
        field->setText(QStringLiteral("typed"));
    }
    if (station)
        named<QLineEdit>(window, "ed_servidor")->setText(QStringLiteral("srv01"));
    named<ButtonEdit>(window, "ed_base")->setText(kChosenBase);
    // The radio button already checked for the starting place gets the focus, so a move away from
    // it can be observed.
    QRadioButton *anchor = named<QRadioButton>(window, station ? "restacao" : "rservidor");
    anchor->setFocus();
    QCOMPARE(QApplication::focusWidget(), anchor);

    auto *chosen = window.findChild<QRadioButton *>(select);
    QVERIFY(chosen);
    // The choice is applied through the window rather than by a mouse click, so its interlock
    // rules run without real input.
    window.applyChecked(chosen, true);

    QVERIFY(chosen->isChecked());
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), serverText);
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->isEnabled(), serverEnabled);
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), baseText);
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->isEnabled(), baseEnabled);
    for (QLineEdit *field : mySqlFields) {
        QCOMPARE(field->text(), mySqlText);
        QCOMPARE(field->isEnabled(), mySqlEnabled);
    }
    // Where the rule moves no focus, the anchor must still hold it.
    QCOMPARE(focusedName(), focus == QLatin1String("anchor") ? anchor->objectName() : focus);
}

void TestInterlocks::stationThenServerThenStation()
{
    Tfrmprincipal window;
    // The window is never shown; the interlocks act on checked state alone.
    window.applyChecked(named<QRadioButton>(window, "restacao"), true);
    named<ButtonEdit>(window, "ed_base")->setText(kChosenBase);
    window.applyChecked(named<QRadioButton>(window, "rservidor"), true);
    // Going to server keeps the chosen database; only returning to workstation resets it to the
    // default.
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), kChosenBase);
    window.applyChecked(named<QRadioButton>(window, "restacao"), true);

    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), QStringLiteral("LOCALHOST"));
    QVERIFY(named<QLineEdit>(window, "ed_servidor")->isEnabled());
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), kDefaultFirebirdBase);
}

void TestInterlocks::leavingThePortField_data()
{
    QTest::addColumn<bool>("serverEnabled");
    QTest::addColumn<bool>("baseEnabled");
    QTest::addColumn<bool>("userEnabled");
    QTest::addColumn<QString>("focus");

    // Tab from the port field goes to the first enabled field among server, database and user, in
    // that order.
    QTest::newRow("server field first") << true << true << true << "ed_servidor";
    QTest::newRow("then the database field") << false << true << true << "ed_base";
    QTest::newRow("then the user field") << false << false << true << "ed_usuario";
    // Tab's own target: the next tab stop after the port field.
    QTest::newRow("none enabled") << false << false << false << "rFirebird";
}

void TestInterlocks::leavingThePortField()
{
    QFETCH(bool, serverEnabled);
    QFETCH(bool, baseEnabled);
    QFETCH(bool, userEnabled);
    QFETCH(QString, focus);

    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    window.applyChecked(named<QRadioButton>(window, "rservidor"), true);
    window.applyChecked(named<QRadioButton>(window, "rFirebird"), true);
    for (const char *name : {"ed_usuario", "ed_senha", "ed_porta"})
        window.setControlVisible(named<QLineEdit>(window, name), true);
    // The port field is enabled so it can take the focus before Tab is pressed.
    window.setControlEnabled(named<QLineEdit>(window, "ed_porta"), true);
    window.setControlEnabled(named<QLineEdit>(window, "ed_servidor"), serverEnabled);
    window.setControlEnabled(named<ButtonEdit>(window, "ed_base"), baseEnabled);
    window.setControlEnabled(named<QLineEdit>(window, "ed_usuario"), userEnabled);
    window.focusControl(named<QLineEdit>(window, "ed_porta"));
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(window, "ed_porta"));

    QTest::keyClick(named<QLineEdit>(window, "ed_porta"), Qt::Key_Tab);

    QCOMPARE(focusedName(), focus);
}

void TestInterlocks::lockBox()
{
    Tfrmprincipal window;
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
    // Two hours puts the label on hours, so the later change to seconds can be seen.
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("02:00:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("hora(s) ocioso"));

    // Unchecking disables the time field, resets it to zero and sets the seconds caption.
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), false);
    QVERIFY(!named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:00:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("segundos ocioso"));

    // Rechecking enables the field again but keeps the reset time and caption.
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
    QVERIFY(named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:00:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("segundos ocioso"));

    // The reset text already in place: no change of text, the label is set all the same.
    named<QLabel>(window, "lblblock")->setText(QStringLiteral("minuto(s) ocioso"));
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), false);
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("segundos ocioso"));
}

void TestInterlocks::idleTimeCaption_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("caption");

    const QString seconds = QStringLiteral("segundos ocioso");
    const QString minutes = QStringLiteral("minuto(s) ocioso");
    const QString hours = QStringLiteral("hora(s) ocioso");
    // The rows compare the text character by character: below "00:00:59" gives seconds, from
    // "00:00:59" through "00:59:00" minutes, anything higher hours, so a leading blank sorts low
    // and a letter high.
    QTest::newRow("00:00:58") << "00:00:58" << seconds;
    QTest::newRow("00:00:59 already reads as minutes") << "00:00:59" << minutes;
    QTest::newRow("00:58:59") << "00:58:59" << minutes;
    QTest::newRow("00:59:00 is still minutes") << "00:59:00" << minutes;
    QTest::newRow("00:59:01") << "00:59:01" << hours;
    QTest::newRow("00:59:30") << "00:59:30" << hours;
    QTest::newRow("01:00:00") << "01:00:00" << hours;
    QTest::newRow("empty field") << "" << seconds;
    QTest::newRow("a blank before the hours") << "9:00:00" << seconds;
    QTest::newRow("a blank in the last position") << "00:59:0" << minutes;
    QTest::newRow("letters sort after digits") << "0a:00:00" << hours;
}

void TestInterlocks::idleTimeCaption()
{
    QFETCH(QString, time);
    QFETCH(QString, caption);

    // From each of the other captions, so that a kept caption shows.
    for (const QString &before : {QStringLiteral("05:00:00"), QStringLiteral("00:05:00"),
                                  QStringLiteral("00:00:05")}) {
        // A fresh window for each starting caption, so nothing carries over between rounds.
        Tfrmprincipal window;
        window.applyText(named<MaskEdit>(window, "MaskEdit1"), before);
        window.applyText(named<MaskEdit>(window, "MaskEdit1"), time);
        QCOMPARE(named<QLabel>(window, "lblblock")->text(), caption);
    }
}

void TestInterlocks::typedIdleTimeRelabels()
{
    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    named<GlowButton>(window, "bt_config0002")->click();
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
    window.focusControl(named<MaskEdit>(window, "MaskEdit1"));
    QCOMPARE(QApplication::focusWidget(), named<MaskEdit>(window, "MaskEdit1"));
    // Moving the cursor to the start without selecting lets typed digits fill the mask from the
    // first position; the colons are passed over, so "000030" reads "00:00:30".
    named<MaskEdit>(window, "MaskEdit1")->home(false);

    QTest::keyClicks(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("000030"));
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:00:30"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("segundos ocioso"));

    named<MaskEdit>(window, "MaskEdit1")->home(false);
    // Typing over only the hours gives "01:00:30", and the caption must follow the keys without
    // any other change to the field.
    QTest::keyClicks(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("01"));
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("01:00:30"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("hora(s) ocioso"));
}

void TestInterlocks::databaseFileChooser_data()
{
    QTest::addColumn<bool>("byKey");
    // An empty optional stands for a cancelled dialog, which must leave the field's text as it
    // was.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("text");

    const QString chosen = QStringLiteral("/srv/bd/base.fdb");
    QTest::newRow("button, confirmed") << false << std::optional<QString>(chosen) << chosen;
    QTest::newRow("button, cancelled") << false << std::optional<QString>() << kChosenBase;
    QTest::newRow("F4, confirmed") << true << std::optional<QString>(chosen) << chosen;
}

void TestInterlocks::databaseFileChooser()
{
    QFETCH(bool, byKey);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, text);

    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    window.applyChecked(named<QRadioButton>(window, "rFirebird"), true);
    window.applyText(named<ButtonEdit>(window, "ed_base"), kChosenBase);
    m_dialogs.fileRequests.clear();
    // One scripted answer for the single request each row makes.
    m_dialogs.fileAnswers = {answer};

    if (byKey) {
        window.focusControl(named<ButtonEdit>(window, "ed_base"));
        // F4 must open the same chooser as the field's button, which needs the field to hold the
        // focus.
        QTest::keyClick(named<ButtonEdit>(window, "ed_base"), Qt::Key_F4);
    } else {
        QTest::mouseClick(named<ButtonEdit>(window, "ed_base")->button(), Qt::LeftButton);
    }

    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QCOMPARE(m_dialogs.fileRequests.constFirst().title,
             QStringLiteral("Localizar Banco de Dados SQL"));
    // kChosenBase is a drive path that does not exist here, so the chooser starts at the home
    // folder.
    QCOMPARE(m_dialogs.fileRequests.constFirst().initialFolder, QDir::homePath());
    QCOMPARE(m_dialogs.fileRequests.constFirst().pattern, QStringLiteral("*.FDB"));
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), text);
}

void TestInterlocks::databaseFileChooserStartsAtAFolderThatExists_data()
{
    QTest::addColumn<QString>("base");   // under the temporary folder unless absolute
    QTest::addColumn<QString>("start");  // likewise; "~" for the user's home

    QTest::newRow("the folder of an existing database file") << "dados/LOJA.FDB" << "dados";
    QTest::newRow("the folder of a database file still to be made") << "dados/NOVA.FDB" << "dados";
    QTest::newRow("a folder that does not exist") << "nada/LOJA.FDB" << "~";
    QTest::newRow("a Windows path") << "D:\\dados\\LOJA.FDB" << "~";
    QTest::newRow("a server's path") << "servidor:/dados/LOJA.FDB" << "~";
    // The designed folder's name is a plain file name here; one in the current folder is not it.
    QTest::newRow("the designed folder's name in the current folder") << "" << "~";
}

void TestInterlocks::databaseFileChooserStartsAtAFolderThatExists()
{
    QFETCH(QString, base);
    QFETCH(QString, start);
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkpath(QStringLiteral("dados")));
    QVERIFY(QFile(temp.filePath(QStringLiteral("dados/LOJA.FDB"))).open(QIODevice::WriteOnly));
    // Made as a single folder inside the temporary folder, which is the current folder during the
    // click.
    QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("C:\\Ostrel\\Server\\bd")));
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(temp.path()));
    // Empty paths and paths with a colon are used as given; any other is placed under the
    // temporary folder, so "dados" becomes that folder's "dados".
    const auto inTemp = [&](const QString &path) {
        return path.isEmpty() || path.contains(QLatin1Char(':')) ? path : temp.filePath(path);
    };

    Tfrmprincipal window;
    QVERIFY(showAndActivate(window));
    window.applyChecked(named<QRadioButton>(window, "rFirebird"), true);
    window.applyText(named<ButtonEdit>(window, "ed_base"), inTemp(base));
    m_dialogs.fileRequests.clear();
    QTest::mouseClick(named<ButtonEdit>(window, "ed_base")->button(), Qt::LeftButton);
    // The current folder is put back right after the click, before any check can fail and leave it
    // changed.
    QDir::setCurrent(current);

    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    // "~" stands for the home folder; any other start is resolved the same way as the database
    // path.
    QCOMPARE(m_dialogs.fileRequests.constFirst().initialFolder, start == "~" ? QDir::homePath() : inTemp(start));
}

QTEST_MAIN(TestInterlocks)
#include "tst_interlocks.moc"
