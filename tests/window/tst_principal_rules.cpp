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

namespace {

const QString kDefaultFirebirdBase = QStringLiteral("C:\\Morvanta\\SERVER\\BD\\BASE.FDB");

// A window on screen and active, with the database choices as designed.
struct ShownWindow {
    ShownWindow()
    {
        window.show();
        window.activateWindow();
        ok = QTest::qWaitForWindowActive(&window);
        window.applyChecked(window.rservidor, true);
        window.applyChecked(window.rFirebird, true);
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

void TestPrincipalRules::selectingTheSelectedRadioButtonRunsNothing()
{
    Tfrmprincipal window;
    window.applyText(window.ed_servidor, QStringLiteral("typed"));
    window.applyText(window.ed_base, QStringLiteral("D:\\other.fdb"));

    window.applyChecked(window.rservidor, true);
    window.applyChecked(window.rFirebird, true);

    QCOMPARE(window.ed_servidor->text(), QStringLiteral("typed"));
    QCOMPARE(window.ed_base->text(), QStringLiteral("D:\\other.fdb"));
}

void TestPrincipalRules::selectingARadioButtonClearsTheOthersWithoutTheirHandlers()
{
    Tfrmprincipal window;
    window.applyChecked(window.restacao, true);

    QVERIFY(window.restacao->isChecked());
    QVERIFY(!window.rservidor->isChecked());
    // restacaoClick ran, rservidorClick did not (it would have disabled the field again).
    QVERIFY(window.ed_servidor->isEnabled());
    QCOMPARE(window.ed_base->text(), kDefaultFirebirdBase);
    QVERIFY(window.restacao->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(window.rservidor->focusPolicy() & Qt::TabFocus));
    // The other group is untouched.
    QVERIFY(window.rFirebird->isChecked());

    window.applyChecked(window.rservidor, true);
    QVERIFY(!window.restacao->isChecked());
    QVERIFY(!window.ed_servidor->isEnabled());
    QVERIFY(window.rservidor->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(window.restacao->focusPolicy() & Qt::TabFocus));
}

void TestPrincipalRules::clearingARadioButtonRunsNothing()
{
    Tfrmprincipal window;
    window.applyChecked(window.rservidor, false);

    QVERIFY(!window.rservidor->isChecked());
    QVERIFY(!window.restacao->isChecked());
    QVERIFY(!(window.rservidor->focusPolicy() & Qt::TabFocus));
    QVERIFY(!window.ed_servidor->isEnabled());
    QCOMPARE(window.ed_servidor->text(), QStringLiteral("LOCALHOST"));
}

void TestPrincipalRules::radioHandlersRunWhateverTheControlsState_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("disabled") << "disabled";
    QTest::newRow("on a hidden page") << "page";
}

void TestPrincipalRules::radioHandlersRunWhateverTheControlsState()
{
    QFETCH(QString, state);
    Tfrmprincipal window;
    if (state == QLatin1String("disabled"))
        window.rMySQL->setEnabled(false);
    if (state == QLatin1String("page"))
        window.bt_config0002->click();

    window.applyChecked(window.rMySQL, true);

    QVERIFY(!window.rFirebird->isChecked());
    QCOMPARE(window.ed_base->text(), QStringLiteral("BASE"));
    QVERIFY(!window.ed_base->isEnabled());
    QVERIFY(window.ed_usuario->isEnabled());
}

void TestPrincipalRules::checkBoxRunsItsHandlerInBothDirections()
{
    Tfrmprincipal window;
    window.applyChecked(window.cbBlock, true);
    QVERIFY(window.cbBlock->isChecked());
    QVERIFY(window.MaskEdit1->isEnabled());
    QCOMPARE(window.MaskEdit1->maskText(), QStringLiteral("  :  :  "));

    window.applyChecked(window.cbBlock, false);
    QVERIFY(!window.cbBlock->isChecked());
    QVERIFY(!window.MaskEdit1->isEnabled());
    QCOMPARE(window.MaskEdit1->maskText(), QStringLiteral("00:00:00"));
    QCOMPARE(window.lblblock->text(), QStringLiteral("segundos ocioso"));
}

void TestPrincipalRules::checkBoxWithTheSameStateRunsNothing()
{
    Tfrmprincipal window;
    window.applyChecked(window.cbBlock, false);
    QCOMPARE(window.MaskEdit1->maskText(), QStringLiteral("  :  :  "));
    QCOMPARE(window.lblblock->text(), QStringLiteral("minutos ocioso"));

    window.applyChecked(window.cbBlock, true);
    window.MaskEdit1->setEnabled(false);
    window.applyChecked(window.cbBlock, true);
    QVERIFY(!window.MaskEdit1->isEnabled());
}

void TestPrincipalRules::boxesWithoutHandlerJustChange()
{
    Tfrmprincipal window;
    for (QCheckBox *box : {window.chk_bus_pre, window.rmov_cartao, WindowProbe::named<QCheckBox>(window, "CheckBox2")}) {
        window.applyChecked(box, true);
        QVERIFY(box->isChecked());
        window.applyChecked(box, false);
        QVERIFY(!box->isChecked());
    }
}

void TestPrincipalRules::userClickSelectsAndRunsTheHandler()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;

    QTest::mouseClick(window.restacao, Qt::LeftButton);

    QVERIFY(window.restacao->isChecked());
    QVERIFY(!window.rservidor->isChecked());
    QVERIFY(window.ed_servidor->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window.ed_servidor);

    QTest::mouseClick(window.rservidor, Qt::LeftButton);
    QVERIFY(window.rservidor->isChecked());
    QVERIFY(!window.restacao->isChecked());
    QCOMPARE(window.ed_servidor->text(), QStringLiteral("LOCALHOST"));
    QVERIFY(!window.ed_servidor->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window.ed_base);
}

void TestPrincipalRules::userClickOnTheSelectedRadioButtonRunsNothing()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    window.applyChecked(window.restacao, true);
    window.applyText(window.ed_base, QStringLiteral("D:\\chosen.fdb"));

    QTest::mouseClick(window.restacao, Qt::LeftButton);

    QVERIFY(window.restacao->isChecked());
    QCOMPARE(window.ed_base->text(), QStringLiteral("D:\\chosen.fdb"));
}

void TestPrincipalRules::userClickAndSpaceToggleACheckBox()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    window.bt_config0002->click();

    QTest::mouseClick(window.cbBlock, Qt::LeftButton);
    QVERIFY(window.cbBlock->isChecked());
    QVERIFY(window.MaskEdit1->isEnabled());

    window.focusControl(window.cbBlock);
    QTest::keyClick(window.cbBlock, Qt::Key_Space);
    QVERIFY(!window.cbBlock->isChecked());
    QVERIFY(!window.MaskEdit1->isEnabled());
    QCOMPARE(window.MaskEdit1->maskText(), QStringLiteral("00:00:00"));

    QTest::mouseClick(window.chk_ver_deb, Qt::LeftButton);
    QVERIFY(window.chk_ver_deb->isChecked());
    QTest::mouseClick(window.chk_ver_deb, Qt::LeftButton);
    QVERIFY(!window.chk_ver_deb->isChecked());
}

void TestPrincipalRules::runClickHandlerKeepsTheState()
{
    Tfrmprincipal window;
    window.applyText(window.ed_base, QStringLiteral("D:\\chosen.fdb"));

    window.runClickHandler(window.rFirebird);
    QVERIFY(window.rFirebird->isChecked());
    QCOMPARE(window.ed_base->text(), kDefaultFirebirdBase);

    window.runClickHandler(window.cbBlock);
    QVERIFY(!window.cbBlock->isChecked());
    QCOMPARE(window.MaskEdit1->maskText(), QStringLiteral("00:00:00"));
}

void TestPrincipalRules::textRuleRunsOnlyOnARealChange()
{
    Tfrmprincipal window;
    window.applyText(window.MaskEdit1, QStringLiteral("01:00:00"));
    QCOMPARE(window.lblblock->text(), QStringLiteral("hora(s) ocioso"));

    // The same text again runs nothing: the caption put in by hand stays.
    window.lblblock->setText(QStringLiteral("marker"));
    window.applyText(window.MaskEdit1, QStringLiteral("01:00:00"));
    QCOMPARE(window.lblblock->text(), QStringLiteral("marker"));
    // A text that fits to the same field is no change either.
    window.applyText(window.MaskEdit1, QStringLiteral("101:00:00"));
    QCOMPARE(window.lblblock->text(), QStringLiteral("marker"));

    window.applyText(window.MaskEdit1, QStringLiteral("00:00:58"));
    QCOMPARE(window.lblblock->text(), QStringLiteral("segundos ocioso"));
    QCOMPARE(window.fieldText(window.MaskEdit1), QStringLiteral("00:00:58"));
}

void TestPrincipalRules::textRuleOnPlainFields()
{
    Tfrmprincipal window;
    QSignalSpy changes(window.ed_servidor, &QLineEdit::textChanged);

    window.applyText(window.ed_servidor, QStringLiteral("LOCALHOST"));
    QCOMPARE(changes.size(), 0);
    window.applyText(window.ed_servidor, QStringLiteral("srv01"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(window.fieldText(window.ed_servidor), QStringLiteral("srv01"));
}

void TestPrincipalRules::textFromCodeIsNotCut()
{
    Tfrmprincipal window;
    window.applyText(window.ed_aju_usu, QStringLiteral("123"));
    QCOMPARE(window.ed_aju_usu->text(), QStringLiteral("123"));
    window.applyText(window.MaskEdit1, QStringLiteral("123:45:678"));
    QCOMPARE(window.MaskEdit1->maskText(), QStringLiteral("23:45:78"));
}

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
    window.bt_config0002->click();
    window.applyText(window.ed_aju_usu, before);
    window.focusControl(window.ed_aju_usu);
    QCOMPARE(QApplication::focusWidget(), window.ed_aju_usu);
    window.ed_aju_usu->end(false);
    if (selectAll)
        window.ed_aju_usu->selectAll();

    if (!typed.isEmpty())
        QTest::keyClicks(window.ed_aju_usu, typed);
    else if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(window.ed_aju_usu, QKeySequence::Paste);
    } else
        QTest::keyClick(window.ed_aju_usu, Qt::Key_Backspace);

    QCOMPARE(window.ed_aju_usu->text(), after);
}

void TestPrincipalRules::memoLines()
{
    Tfrmprincipal window;
    window.appendLine(WindowProbe::named<QPlainTextEdit>(window, "Memo2"), QStringLiteral("Segue o orçamento."));
    QCOMPARE(window.memoText(WindowProbe::named<QPlainTextEdit>(window, "Memo2")), QStringLiteral("Segue o orçamento.\r\n"));
    window.appendLine(WindowProbe::named<QPlainTextEdit>(window, "Memo2"), QString());
    QCOMPARE(window.memoText(WindowProbe::named<QPlainTextEdit>(window, "Memo2")), QStringLiteral("Segue o orçamento.\r\n\r\n"));

    window.appendLine(WindowProbe::named<QPlainTextEdit>(window, "Memo3"), QString());
    QCOMPARE(window.memoText(WindowProbe::named<QPlainTextEdit>(window, "Memo3")), QStringLiteral("\r\n"));

    WindowProbe::named<QPlainTextEdit>(window, "Memo1")->setPlainText(QStringLiteral("typed without a break"));
    window.appendLine(WindowProbe::named<QPlainTextEdit>(window, "Memo1"), QStringLiteral("next"));
    QCOMPARE(window.memoText(WindowProbe::named<QPlainTextEdit>(window, "Memo1")), QStringLiteral("typed without a break\r\nnext\r\n"));
}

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
    window.rservidor->setFocus();
    QCOMPARE(QApplication::focusWidget(), window.rservidor);
    auto *control = window.findChild<QWidget *>(target);
    QVERIFY(control);

    QCOMPARE(window.canFocus(control), takesIt);
    window.focusControl(control);

    QCOMPARE(QApplication::focusWidget(), takesIt ? control : window.rservidor);
}

void TestPrincipalRules::focusGivenBeforeTheWindowShowsIsKept()
{
    Tfrmprincipal window;
    window.applyChecked(window.restacao, true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.ed_servidor);
}

void TestPrincipalRules::switchingPagesDropsTheFocus()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Tfrmprincipal &window = shown.window;
    window.bt_config0002->click();
    window.focusControl(window.ed_aju_usu);
    QCOMPARE(QApplication::focusWidget(), window.ed_aju_usu);

    QTest::mouseClick(window.bt_config0001, Qt::LeftButton);

    QCOMPARE(window.PageView1->activeIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(window.isActiveWindow());
}

QTEST_MAIN(TestPrincipalRules)
#include "tst_principal_rules.moc"
