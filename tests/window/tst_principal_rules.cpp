// The window model's rules: checked state, text and focus, from code and from the user.

#include "Principal.h"
#include "WindowProbe.h"
#include "ScriptedDialogs.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

using WindowProbe::named;

namespace {

// Tests the window's rules for checked state, text and focus. It drives them through the window's
// own entry points (applyChecked, applyText, runClickHandler, focusControl, appendLine) and
// through simulated mouse, keyboard and clipboard input. Tests that need real focus use
// ShownWindow, which shows and activates the window and sets the server and Firebird choices. The
// other tests use a window that is never shown, so all of its controls count as hidden. Whether a
// handler ran is judged by its side effects on field text, enabled state, tab focus or a label's
// caption. This constant is the base path that the Estação and Firebird handlers write into
// ed_base.
const QString kDefaultFirebirdBase = QStringLiteral("C:\\Morvanta\\SERVER\\BD\\BASE.FDB");

// A window on screen and active, with the database choices as designed.
struct ShownWindow {
    // The constructor body can use window because members are initialised in declaration order,
    // and window comes before ok.
    ShownWindow()
    {
        window.show();
        window.activateWindow();
        // ok records whether activation succeeded; every user of ShownWindow checks it with
        // QVERIFY before relying on focus.
        ok = QTest::qWaitForWindowActive(&window);
        window.applyChecked(named<QRadioButton>(window, "rservidor"), true);
        window.applyChecked(named<QRadioButton>(window, "rFirebird"), true);
    }
    Tfrmprincipal window;
    bool ok = false;
};

} // namespace

class TestPrincipalRules : public QObject
{
    Q_OBJECT

private slots:
    void selectingTheSelectedRadioButtonRunsNothing();
    void selectingARadioButtonClearsTheOthersWithoutTheirHandlers();
    void clearingARadioButtonRunsNothing();
    void radioHandlersRunWhateverTheControlsState_data();
    void radioHandlersRunWhateverTheControlsState();
    void checkBoxRunsItsHandlerInBothDirections();
    void checkBoxWithTheSameStateRunsNothing();
    void boxesWithoutHandlerJustChange();
    void userClickSelectsAndRunsTheHandler();
    void userClickOnTheSelectedRadioButtonRunsNothing();
    void userClickAndSpaceToggleACheckBox();
    void runClickHandlerKeepsTheState();

    void textRuleRunsOnlyOnARealChange();
    void textRuleOnPlainFields();
    void textFromCodeIsNotCut();
    void typingIsHeldToOneCharacter_data();
    void typingIsHeldToOneCharacter();
    void memoLines();

    void focusGoesOnlyWhereItCan_data();
    void focusGoesOnlyWhereItCan();
    void focusGivenBeforeTheWindowShowsIsKept();
    void switchingPagesDropsTheFocus();

private:
    ScriptedDialogs m_dialogs;
};

// Both radio buttons are already selected, so their handlers must not run; the texts set by hand
// before the calls surviving afterwards proves that.
void TestPrincipalRules::selectingTheSelectedRadioButtonRunsNothing()
{
    Tfrmprincipal window;
    window.applyText(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("typed"));
    window.applyText(named<ButtonEdit>(window, "ed_base"), QStringLiteral("D:\\other.fdb"));

    window.applyChecked(named<QRadioButton>(window, "rservidor"), true);
    window.applyChecked(named<QRadioButton>(window, "rFirebird"), true);

    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), QStringLiteral("typed"));
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("D:\\other.fdb"));
}

// Selecting restacao unchecks rservidor without running the Servidor handler; tab focus moves to
// the checked button of the pair.
void TestPrincipalRules::selectingARadioButtonClearsTheOthersWithoutTheirHandlers()
{
    Tfrmprincipal window;
    window.applyChecked(named<QRadioButton>(window, "restacao"), true);

    QVERIFY(named<QRadioButton>(window, "restacao")->isChecked());
    QVERIFY(!named<QRadioButton>(window, "rservidor")->isChecked());
    // The "Estação" rule ran, the "Servidor" rule did not (it would have disabled the field again).
    QVERIFY(named<QLineEdit>(window, "ed_servidor")->isEnabled());
    // The Estação handler writes the default Firebird base into ed_base.
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), kDefaultFirebirdBase);
    QVERIFY(named<QRadioButton>(window, "restacao")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(named<QRadioButton>(window, "rservidor")->focusPolicy() & Qt::TabFocus));
    // The other group is untouched.
    QVERIFY(named<QRadioButton>(window, "rFirebird")->isChecked());

    // Going back runs the Servidor handler, which disables ed_servidor again and moves tab focus
    // back.
    window.applyChecked(named<QRadioButton>(window, "rservidor"), true);
    QVERIFY(!named<QRadioButton>(window, "restacao")->isChecked());
    QVERIFY(!named<QLineEdit>(window, "ed_servidor")->isEnabled());
    QVERIFY(named<QRadioButton>(window, "rservidor")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(named<QRadioButton>(window, "restacao")->focusPolicy() & Qt::TabFocus));
}

// Unchecking the only checked button of the pair leaves neither checked and runs no handler, so
// ed_servidor stays disabled with LOCALHOST; rservidor still loses tab focus.
void TestPrincipalRules::clearingARadioButtonRunsNothing()
{
    Tfrmprincipal window;
    window.applyChecked(named<QRadioButton>(window, "rservidor"), false);

    QVERIFY(!named<QRadioButton>(window, "rservidor")->isChecked());
    QVERIFY(!named<QRadioButton>(window, "restacao")->isChecked());
    QVERIFY(!(named<QRadioButton>(window, "rservidor")->focusPolicy() & Qt::TabFocus));
    QVERIFY(!named<QLineEdit>(window, "ed_servidor")->isEnabled());
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), QStringLiteral("LOCALHOST"));
}

void TestPrincipalRules::radioHandlersRunWhateverTheControlsState_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("disabled") << "disabled";
    QTest::newRow("on a hidden page") << "page";
}

// The hidden row needs no setup: the window is never shown, so rMySQL is already hidden.
void TestPrincipalRules::radioHandlersRunWhateverTheControlsState()
{
    QFETCH(QString, state);
    Tfrmprincipal window;
    if (state == QLatin1String("disabled"))
        named<QRadioButton>(window, "rMySQL")->setEnabled(false);
    // Switching to the second page leaves rMySQL on an inactive page.
    if (state == QLatin1String("page"))
        named<GlowButton>(window, "bt_config0002")->click();

    window.applyChecked(named<QRadioButton>(window, "rMySQL"), true);

    QVERIFY(!named<QRadioButton>(window, "rFirebird")->isChecked());
    // Signs of the MySQL handler: ed_base is set to BASE and disabled, and ed_usuario is enabled.
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("BASE"));
    QVERIFY(!named<ButtonEdit>(window, "ed_base")->isEnabled());
    QVERIFY(named<QLineEdit>(window, "ed_usuario")->isEnabled());
}

// cbBlock's handler runs on both check and uncheck: checking enables MaskEdit1 with an empty mask,
// and unchecking disables it and writes zeros.
void TestPrincipalRules::checkBoxRunsItsHandlerInBothDirections()
{
    Tfrmprincipal window;
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
    QVERIFY(named<QCheckBox>(window, "cbBlock")->isChecked());
    QVERIFY(named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("  :  :  "));

    window.applyChecked(named<QCheckBox>(window, "cbBlock"), false);
    QVERIFY(!named<QCheckBox>(window, "cbBlock")->isChecked());
    QVERIFY(!named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:00:00"));
    // The caption changes after the zeros are written, which shows the mask's text rule also ran.
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("segundos ocioso"));
}

void TestPrincipalRules::checkBoxWithTheSameStateRunsNothing()
{
    Tfrmprincipal window;
    // cbBlock starts unchecked, so clearing it runs nothing: the mask stays blank and the caption
    // stays in minutes.
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), false);
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("  :  :  "));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("minutos ocioso"));

    window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
    // The field is disabled by hand, so if the second identical applyChecked ran the handler it
    // would enable the field again.
    named<MaskEdit>(window, "MaskEdit1")->setEnabled(false);
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
    QVERIFY(!named<MaskEdit>(window, "MaskEdit1")->isEnabled());
}

void TestPrincipalRules::boxesWithoutHandlerJustChange()
{
    Tfrmprincipal window;
    // These three boxes have no handler; each state change is only checked for the box itself.
    for (const char *name : {"chk_bus_pre", "rmov_cartao", "CheckBox2"}) {
        auto *box = named<QCheckBox>(window, name);
        window.applyChecked(box, true);
        QVERIFY(box->isChecked());
        window.applyChecked(box, false);
        QVERIFY(!box->isChecked());
    }
}

// A mouse click runs the same handlers as applyChecked and also moves focus: Estação focuses
// ed_servidor, and Servidor focuses ed_base because it disables ed_servidor.
void TestPrincipalRules::userClickSelectsAndRunsTheHandler()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;

    QTest::mouseClick(named<QRadioButton>(window, "restacao"), Qt::LeftButton);

    QVERIFY(named<QRadioButton>(window, "restacao")->isChecked());
    QVERIFY(!named<QRadioButton>(window, "rservidor")->isChecked());
    QVERIFY(named<QLineEdit>(window, "ed_servidor")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(window, "ed_servidor"));

    QTest::mouseClick(named<QRadioButton>(window, "rservidor"), Qt::LeftButton);
    QVERIFY(named<QRadioButton>(window, "rservidor")->isChecked());
    QVERIFY(!named<QRadioButton>(window, "restacao")->isChecked());
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), QStringLiteral("LOCALHOST"));
    QVERIFY(!named<QLineEdit>(window, "ed_servidor")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), named<ButtonEdit>(window, "ed_base"));
}

// Clicking a radio button that is already checked leaves it checked and runs no handler, so the
// path typed by hand stays.
void TestPrincipalRules::userClickOnTheSelectedRadioButtonRunsNothing()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    window.applyChecked(named<QRadioButton>(window, "restacao"), true);
    window.applyText(named<ButtonEdit>(window, "ed_base"), QStringLiteral("D:\\chosen.fdb"));

    QTest::mouseClick(named<QRadioButton>(window, "restacao"), Qt::LeftButton);

    QVERIFY(named<QRadioButton>(window, "restacao")->isChecked());
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("D:\\chosen.fdb"));
}

// The second page is opened first because cbBlock is on it and the simulated click needs a visible
// widget.
void TestPrincipalRules::userClickAndSpaceToggleACheckBox()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    named<GlowButton>(window, "bt_config0002")->click();

    QTest::mouseClick(named<QCheckBox>(window, "cbBlock"), Qt::LeftButton);
    QVERIFY(named<QCheckBox>(window, "cbBlock")->isChecked());
    QVERIFY(named<MaskEdit>(window, "MaskEdit1")->isEnabled());

    // Space only toggles the box that has focus, hence focusControl first; the toggle runs the
    // handler's uncheck branch.
    window.focusControl(named<QCheckBox>(window, "cbBlock"));
    QTest::keyClick(named<QCheckBox>(window, "cbBlock"), Qt::Key_Space);
    QVERIFY(!named<QCheckBox>(window, "cbBlock")->isChecked());
    QVERIFY(!named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:00:00"));

    // chk_ver_deb has no handler effect to check; two clicks only flip it on and off.
    QTest::mouseClick(named<QCheckBox>(window, "chk_ver_deb"), Qt::LeftButton);
    QVERIFY(named<QCheckBox>(window, "chk_ver_deb")->isChecked());
    QTest::mouseClick(named<QCheckBox>(window, "chk_ver_deb"), Qt::LeftButton);
    QVERIFY(!named<QCheckBox>(window, "chk_ver_deb")->isChecked());
}

// runClickHandler runs the handler without changing the checked state: rFirebird stays checked but
// ed_base is reset, and cbBlock stays unchecked but the mask gets zeros.
void TestPrincipalRules::runClickHandlerKeepsTheState()
{
    Tfrmprincipal window;
    window.applyText(named<ButtonEdit>(window, "ed_base"), QStringLiteral("D:\\chosen.fdb"));

    window.runClickHandler(named<QRadioButton>(window, "rFirebird"));
    QVERIFY(named<QRadioButton>(window, "rFirebird")->isChecked());
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), kDefaultFirebirdBase);

    window.runClickHandler(named<QCheckBox>(window, "cbBlock"));
    QVERIFY(!named<QCheckBox>(window, "cbBlock")->isChecked());
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:00:00"));
}

// A one-hour value switches the caption to hours.
void TestPrincipalRules::textRuleRunsOnlyOnARealChange()
{
    Tfrmprincipal window;
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("01:00:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("hora(s) ocioso"));

    // The same text again runs nothing: the caption put in by hand stays.
    named<QLabel>(window, "lblblock")->setText(QStringLiteral("marker"));
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("01:00:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("marker"));
    // A text that fits to the same field is no change either.
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("101:00:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("marker"));

    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("00:00:58"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("segundos ocioso"));
    // fieldText reports the mask's text as entered.
    QCOMPARE(window.fieldText(named<MaskEdit>(window, "MaskEdit1")), QStringLiteral("00:00:58"));
}

void TestPrincipalRules::textRuleOnPlainFields()
{
    Tfrmprincipal window;
    // The spy counts textChanged; text equal to the current LOCALHOST must emit nothing.
    QSignalSpy changes(named<QLineEdit>(window, "ed_servidor"), &QLineEdit::textChanged);

    window.applyText(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("LOCALHOST"));
    QCOMPARE(changes.size(), 0);
    window.applyText(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("srv01"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(window.fieldText(named<QLineEdit>(window, "ed_servidor")), QStringLiteral("srv01"));
}

// Code may set text longer than typing allows: ed_aju_usu keeps all three characters. The mask
// still fits each part to two digits: 123:45:678 becomes 23:45:78.
void TestPrincipalRules::textFromCodeIsNotCut()
{
    Tfrmprincipal window;
    window.applyText(named<QLineEdit>(window, "ed_aju_usu"), QStringLiteral("123"));
    QCOMPARE(named<QLineEdit>(window, "ed_aju_usu")->text(), QStringLiteral("123"));
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("123:45:678"));
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("23:45:78"));
}

// Each row sets before from code and optionally selects all, then types, pastes through the
// clipboard, or presses Backspace when both typed and pasted are empty.
void TestPrincipalRules::typingIsHeldToOneCharacter_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    QTest::newRow("typing into an empty field") << "" << false << "ab" << "" << "a";
    QTest::newRow("typing into a full field") << "1" << false << "2" << "" << "1";
    QTest::newRow("typing over the selection") << "1" << true << "7" << "" << "7";
    // Text longer than one character that was set from code stays, but typing more is refused;
    // deleting is still allowed, so xyz becomes xy even though the result is still too long.
    QTest::newRow("a longer text from code stays") << "xyz" << false << "q" << "" << "xyz";
    QTest::newRow("deleting from a longer text") << "xyz" << false << "" << "" << "xy";
    QTest::newRow("pasting into an empty field") << "" << false << "" << "hello" << "h";
    QTest::newRow("pasting over the selection") << "xyz" << true << "" << "hello" << "h";
}

void TestPrincipalRules::typingIsHeldToOneCharacter()
{
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, after);

    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    named<GlowButton>(window, "bt_config0002")->click();
    window.applyText(named<QLineEdit>(window, "ed_aju_usu"), before);
    window.focusControl(named<QLineEdit>(window, "ed_aju_usu"));
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(window, "ed_aju_usu"));
    // end(false) puts the cursor at the end without selecting, so typing appends and Backspace
    // removes the last character.
    named<QLineEdit>(window, "ed_aju_usu")->end(false);
    if (selectAll)
        named<QLineEdit>(window, "ed_aju_usu")->selectAll();

    if (!typed.isEmpty())
        QTest::keyClicks(named<QLineEdit>(window, "ed_aju_usu"), typed);
    else if (!pasted.isEmpty()) {
        // Paste reads the application clipboard, so the text is placed there first and then the
        // platform's paste key sequence is sent.
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(named<QLineEdit>(window, "ed_aju_usu"), QKeySequence::Paste);
    } else
        QTest::keyClick(named<QLineEdit>(window, "ed_aju_usu"), Qt::Key_Backspace);

    QCOMPARE(named<QLineEdit>(window, "ed_aju_usu")->text(), after);
}

// appendLine adds the text as a new line and memoText reports lines ending in \r\n; an empty
// string adds a bare line break.
void TestPrincipalRules::memoLines()
{
    Tfrmprincipal window;
    window.appendLine(named<QPlainTextEdit>(window, "Memo2"), QStringLiteral("Segue o orçamento."));
    QCOMPARE(window.memoText(named<QPlainTextEdit>(window, "Memo2")), QStringLiteral("Segue o orçamento.\r\n"));
    window.appendLine(named<QPlainTextEdit>(window, "Memo2"), QString());
    QCOMPARE(window.memoText(named<QPlainTextEdit>(window, "Memo2")), QStringLiteral("Segue o orçamento.\r\n\r\n"));

    window.appendLine(named<QPlainTextEdit>(window, "Memo3"), QString());
    QCOMPARE(window.memoText(named<QPlainTextEdit>(window, "Memo3")), QStringLiteral("\r\n"));

    named<QPlainTextEdit>(window, "Memo1")->setPlainText(QStringLiteral("typed without a break"));
    // Memo1's hand-set text has no trailing break, yet the result ends it with \r\n before next.
    window.appendLine(named<QPlainTextEdit>(window, "Memo1"), QStringLiteral("next"));
    QCOMPARE(window.memoText(named<QPlainTextEdit>(window, "Memo1")), QStringLiteral("typed without a break\r\nnext\r\n"));
}

// Each row names a control and whether focus may go there; with the server and Firebird choices,
// ed_servidor is disabled and ed_usuario is hidden.
void TestPrincipalRules::focusGoesOnlyWhereItCan_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("takesIt");

    QTest::newRow("enabled field on the active page") << "ed_base" << true;
    QTest::newRow("outside the visible area of the page") << "rFirebird" << true;
    QTest::newRow("disabled field") << "ed_servidor" << false;
    QTest::newRow("hidden field") << "ed_usuario" << false;
    QTest::newRow("field on a hidden page") << "ed_aju_usu" << false;
    QTest::newRow("mail field on a hidden main page") << "edtSmtpHost" << false;
    QTest::newRow("disabled picture button") << "AdvShapeButton1" << false;
}

void TestPrincipalRules::focusGoesOnlyWhereItCan()
{
    QFETCH(QString, target);
    QFETCH(bool, takesIt);

    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    // Focus is first placed on rservidor as a reference: when focusControl refuses a target, focus
    // must stay here.
    named<QRadioButton>(window, "rservidor")->setFocus();
    QCOMPARE(QApplication::focusWidget(), named<QRadioButton>(window, "rservidor"));
    auto *control = window.findChild<QWidget *>(target);
    QVERIFY(control);

    // canFocus and focusControl must agree for every row.
    QCOMPARE(window.canFocus(control), takesIt);
    window.focusControl(control);

    QCOMPARE(QApplication::focusWidget(), takesIt ? control : named<QRadioButton>(window, "rservidor"));
}

// The Estação handler asks for focus on ed_servidor before the window is shown, and the request
// takes effect once the window is active.
void TestPrincipalRules::focusGivenBeforeTheWindowShowsIsKept()
{
    Tfrmprincipal window;
    window.applyChecked(named<QRadioButton>(window, "restacao"), true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(window, "ed_servidor"));
}

// Returning to page 0 with a click clears the focus widget, but the window stays active.
void TestPrincipalRules::switchingPagesDropsTheFocus()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    named<GlowButton>(window, "bt_config0002")->click();
    window.focusControl(named<QLineEdit>(window, "ed_aju_usu"));
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(window, "ed_aju_usu"));

    QTest::mouseClick(named<GlowButton>(window, "bt_config0001"), Qt::LeftButton);

    QCOMPARE(named<PageView>(window, "PageView1")->activeIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(window.isActiveWindow());
}

QTEST_MAIN(TestPrincipalRules)
#include "tst_principal_rules.moc"
