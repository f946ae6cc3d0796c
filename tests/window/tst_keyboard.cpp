// Working the window from the keyboard: tab stops and their order, the first focus, Enter as
// Tab, access keys, the keys of single controls and the idle-time field's test on leaving.
// Every key goes to the window's QWindow, as the platform delivers it, so the window and
// its focused control see it the way they see a real key.

#include "../dbtest/support/ClientsEndingMain.h"
#include "Principal.h"
#include "WindowProbe.h"
#include "ScriptedDialogs.h"
#include "SettingsFolder.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using WindowProbe::named;

namespace {

// The path the Firebird rule writes into ed_base, expected after Enter on the already selected
// rFirebird.
const QString kDefaultFirebirdBase = QStringLiteral("C:\\Morvanta\\SERVER\\BD\\BASE.FDB");
// The error text shown when the idle-time field is left incomplete; the message contains two
// spaces after the first full stop.
const QString kIncompleteTime =
    QStringLiteral("Invalid input value.  Use escape key to abandon changes.");

// Which main page and mail page are showing, and how the database choices stand.
struct Setup {
    // Index for PageView1: 0 is the database page and 1 the features page, while 2 holds
    // PageView2's mail pages.
    int mainPage = 0;
    // Index for PageView2, used when mainPage is 2: 0 is NF-e, then Orçamentos, Cotações and
    // Financeiro.
    int mailPage = 0;
    // Checks restacao through the window, so the workstation state is in place before keys are
    // sent.
    bool workstation = false;
    // Checks cbBlock through the window, which enables the idle-time field MaskEdit1.
    bool lockOn = false;
};

// The window on screen and active, arranged as the setup says.
class ShownWindow
{
public:
    // Shows and activates the window first, then applies the choices and selects the pages. Tests
    // check active before sending keys, because every key goes to the window handle.
    explicit ShownWindow(const Setup &setup = {})
    {
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        if (setup.workstation)
            window.applyChecked(named<QRadioButton>(window, "restacao"), true);
        if (setup.lockOn)
            window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
        named<PageView>(window, "PageView1")->selectPage(setup.mainPage);
        named<PageView>(window, "PageView2")->selectPage(setup.mailPage);
    }

    // One key, pressed and released, through the window system.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sending to the QWindow, not to a widget, makes the key pass through the application's
        // normal delivery to the focused control, as the file header says.
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    void type(const QString &text)
    {
        // Each character becomes one key click. toLatin1 turns a non-Latin-1 character into 0, so
        // only Latin-1 text types as written.
        for (const QChar character : text)
            QTest::keyClick(window.windowHandle(), character.toLatin1());
    }

    // nullptr when no child has this name; focus() then reports false through the name comparison.
    QWidget *control(const QString &name) const { return window.findChild<QWidget *>(name); }

    QString focusName() const
    {
        const QWidget *focused = QApplication::focusWidget();
        // Empty when no widget has the focus, which is what dropFocusBySwitchingPages and the
        // no-focus rows compare against.
        return focused ? focused->objectName() : QString();
    }

    // Gives a control the focus by the window's focus rule; false when it cannot take it.
    bool focus(const QString &name)
    {
        // The comparison after this call reports whether the control really took the focus.
        // Callers wrap it in QVERIFY so that a refused stop fails the row.
        window.focusControl(control(name));
        return focusName() == name;
    }

    // Leaves the window without a focused control on its page: the focus goes to a control
    // of another page, and the page button brings the page back.
    bool dropFocusBySwitchingPages()
    {
        // The current page is remembered so that its page button can bring it back once the focus
        // has been moved away.
        const int page = named<PageView>(window, "PageView1")->activeIndex();
        // A control on another page: the features page's first box when starting on page 0,
        // otherwise the database field.
        auto *elsewhere = named<QWidget>(window, page == 0 ? "chk_ver_deb" : "ed_base");
        named<PageView>(window, "PageView1")->selectPage(page == 0 ? 1 : 0);
        // Focusing a control on the other page moves the focus away from the remembered page.
        window.focusControl(elsewhere);
        if (QApplication::focusWidget() != elsewhere)
            return false;
        // Button i+1 shows page i, so page must be 0, 1 or 2 for this lookup.
        const char *const pageButtons[] = {"bt_config0001", "bt_config0002", "bt_config0003"};
        QTest::mouseClick(named<GlowButton>(window, pageButtons[page]), Qt::LeftButton);
        // Success requires the original page back on screen and no widget holding the focus.
        return named<PageView>(window, "PageView1")->activeIndex() == page
               && QApplication::focusWidget() == nullptr;
    }

    Tfrmprincipal window;
    bool active = false;
};

// Every GlowButton in findChildren order. accessKeysPressOnlyWithAlt calls this twice and pairs
// the results by index.
QList<GlowButton *> pushButtons(const Tfrmprincipal &window)
{
    return window.findChildren<GlowButton *>();
}

} // namespace

// Registers Setup with the meta-type system, so it can be a data column for addColumn<Setup> and
// QFETCH.
Q_DECLARE_METATYPE(Setup)

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabWalksTheTabStopsOfTheActivePage_data();
    void tabWalksTheTabStopsOfTheActivePage();
    void keysWithoutFocusStartFromTheBeginning_data();
    void keysWithoutFocusStartFromTheBeginning();

    void firstFocusWhenTheWindowBecomesActive_data();
    void firstFocusWhenTheWindowBecomesActive();

    void enterMovesOnAndNoFieldSeesIt_data();
    void enterMovesOnAndNoFieldSeesIt();
    void enterWalksTheNfePageAndStopsAtItsBox();
    void enterWithFolderSuggestionsOpenClosesThemAndMovesOn();
    void enterInAMenuOverTheWindowIsTheMenus();
    void enterOnACheckBoxKeepsItsStateAndTheFocus_data();
    void enterOnACheckBoxKeepsItsStateAndTheFocus();
    void enterOnTheLockBoxRunsItsRule_data();
    void enterOnTheLockBoxRunsItsRule();
    void enterFromTheBaseFieldReachesFirebirdAndRunsItsRule();
    void enterOnTheSelectedServerButtonRunsItsRule();
    void leavingThePortFieldRunsItsExitHandler_data();
    void leavingThePortFieldRunsItsExitHandler();

    void accessKeysPressOnlyWithAlt_data();
    void accessKeysPressOnlyWithAlt();
    void altRAsksTheAbandonQuestionAndPlainRDoesNot();

    void keysOfSingleControls_data();
    void keysOfSingleControls();
    void spaceFollowsTheCheckedStateRule();
    void arrowKeysNeverChangeTheRadioSelection_data();
    void arrowKeysNeverChangeTheRadioSelection();

    void idleTimeFieldRefusesIncompleteTyping_data();
    void idleTimeFieldRefusesIncompleteTyping();
    void idleTimeFieldLetsCompleteOrUntouchedTextGo_data();
    void idleTimeFieldLetsCompleteOrUntouchedTextGo();
    void escapeRestoresTheIdleTimeOnEntry();

private:
    // Scripted dialogs that record messages, beeps and chooser requests, and answer them from
    // queued answers.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<SettingsFolder> m_settings;
};

void TestKeyboard::initTestCase()
{
    // The default error display is captioned with the application's title.
    QApplication::setApplicationDisplayName(QStringLiteral("Tavro 2018 - Config"));
}

// Every window loads Firebird on the server, the design's own choices; what the access keys'
// handlers write stays in the test's folder.
void TestKeyboard::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_settings = std::make_unique<SettingsFolder>();
    // firstFocusWhenTheWindowBecomesActive later swaps this fixture for another one or deletes the
    // file.
    QVERIFY(m_settings->useFixture(QStringLiteral("firebird-server.ini")));
}

void TestKeyboard::cleanup()
{
    // Released in the reverse order of init.
    m_settings.reset();
    m_dialogs.reset();
}

void TestKeyboard::tabWalksTheTabStopsOfTheActivePage_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("forwards");
    QTest::addColumn<QStringList>("visits");

    // On the server role ed_servidor is disabled, so from rservidor the cycle runs ed_base,
    // rFirebird and back to rservidor.
    QTest::newRow("database page, server: off-page Firebird, then wraps")
        << Setup{} << "rservidor" << true << QStringList{"ed_base", "rFirebird", "rservidor"};
    QTest::newRow("database page backwards")
        << Setup{} << "rservidor" << false << QStringList{"rFirebird", "ed_base", "rservidor"};
    // On a workstation the selected restacao is the role group's stop, and the enabled ed_servidor
    // joins the cycle.
    QTest::newRow("database page, workstation: the selected radio button is the stop")
        << Setup{0, 0, true} << "restacao" << true
        << QStringList{"ed_servidor", "ed_base", "rFirebird", "restacao"};
    // The full cycle of 13 stops ends back at the start. MaskEdit1 is missing because the lock is
    // off and the field is disabled.
    QTest::newRow("features page: check boxes before the folders, lock time disabled")
        << Setup{1} << "chk_ver_deb" << true
        << QStringList{"chk_alt_cus", "chk_des_cli", "chk_bus_pre", "chk_ver_dad", "chk_usa_nfe",
                       "chk_lan_tot", "ed_aju_usu", "ed_produtos", "ed_clientes", "cbBlock",
                       "rmov_cartao", "cb_inf_sangria", "chk_ver_deb"};
    // With the lock on, MaskEdit1 comes after ed_clientes and before cbBlock.
    QTest::newRow("features page, lock on: the time field before its box")
        << Setup{1, 0, false, true} << "ed_clientes" << true
        << QStringList{"MaskEdit1", "cbBlock", "rmov_cartao"};
    QTest::newRow("features page backwards from the first stop wraps to the last")
        << Setup{1} << "chk_ver_deb" << false << QStringList{"cb_inf_sangria", "rmov_cartao"};
    // The NF-e order runs from host and port to the message, then password before user, and ends
    // at cbEmailSSL.
    QTest::newRow("NF-e page: password before user")
        << Setup{2, 0} << "edtSmtpHost" << true
        << QStringList{"edtSmtpPort", "mmEmailMsg", "edtSmtpPass", "edtSmtpUser",
                       "edtEmailAssunto", "edtFinanceiro", "cbEmailSSL", "edtSmtpHost"};
    QTest::newRow("Orçamentos page")
        << Setup{2, 1} << "Edit1" << true
        << QStringList{"Edit2", "Memo1", "Edit3", "Edit4", "Edit5", "Edit7", "CheckBox1", "Edit1"};
    QTest::newRow("Cotações page, from the box wraps to its first field")
        << Setup{2, 2} << "CheckBox2" << true << QStringList{"Edit8", "Edit9", "Memo2"};
    QTest::newRow("Financeiro page backwards")
        << Setup{2, 3} << "Edit15" << false
        << QStringList{"CheckBox3", "Edit21", "Edit19", "Edit18", "Edit17", "Memo3", "Edit16",
                       "Edit15"};
}

void TestKeyboard::tabWalksTheTabStopsOfTheActivePage()
{
    QFETCH(Setup, setup);
    QFETCH(QString, from);
    QFETCH(bool, forwards);
    QFETCH(QStringList, visits);

    ShownWindow shown(setup);
    QVERIFY(shown.active);
    QVERIFY(shown.focus(from));

    QStringList visited;
    // One key per expected entry, with the focus recorded after each press, so a wrong stop shows
    // exactly where the order breaks.
    for (int i = 0; i < visits.size(); ++i) {
        // Backwards is sent as Key_Backtab with Shift, which is the form in which Shift+Tab
        // arrives.
        shown.press(forwards ? Qt::Key_Tab : Qt::Key_Backtab,
                    forwards ? Qt::NoModifier : Qt::ShiftModifier);
        visited << shown.focusName();
    }
    QCOMPARE(visited, visits);
}

void TestKeyboard::keysWithoutFocusStartFromTheBeginning_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focused");

    // With nothing focused, Tab and Enter start at the page's first stop and Shift+Tab at its last
    // stop.
    QTest::newRow("Tab on the database page") << 0 << int(Qt::Key_Tab) << 0 << "rservidor";
    QTest::newRow("Enter on the database page") << 0 << int(Qt::Key_Return) << 0 << "rservidor";
    QTest::newRow("Tab on the features page") << 1 << int(Qt::Key_Tab) << 0 << "chk_ver_deb";
    QTest::newRow("Enter on the features page") << 1 << int(Qt::Key_Return) << 0 << "chk_ver_deb";
    QTest::newRow("keypad Enter on the features page")
        << 1 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "chk_ver_deb";
    QTest::newRow("Shift+Tab on the features page")
        << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "cb_inf_sangria";
    QTest::newRow("Enter on the settings page") << 2 << int(Qt::Key_Return) << 0 << "edtSmtpHost";
}

void TestKeyboard::keysWithoutFocusStartFromTheBeginning()
{
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focused);

    ShownWindow shown(Setup{page});
    QVERIFY(shown.active);
    // The row is meaningful only if the page really ends up with no focused control before the key
    // is sent.
    QVERIFY(shown.dropFocusBySwitchingPages());

    // The int columns are cast back to a key and its modifiers.
    shown.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(shown.focusName(), focused);
}

void TestKeyboard::firstFocusWhenTheWindowBecomesActive_data()
{
    QTest::addColumn<QString>("fixture"); // empty: no settings file
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("focused");

    const QString server = QStringLiteral("firebird-server.ini");
    // Each row names the situation and who gave the first focus: a rule run during loading, or the
    // window falling back to the first stop.
    QTest::newRow("no settings file: the loader's rule gave the server field")
        << "" << "first show" << "ed_servidor";
    QTest::newRow("Firebird on the server: no handler gave one, the first stop")
        << server << "first show" << "rservidor";
    QTest::newRow("Firebird on a workstation: the loader's rule gave the server field")
        << "firebird-workstation.ini" << "first show" << "ed_servidor";
    QTest::newRow("MySQL on the server: the rule asked for a hidden field, the first stop")
        << "mysql-server.ini" << "first show" << "rservidor";
    QTest::newRow("back again after a page switch lost the focus")
        << server << "lost on features" << "chk_ver_deb";
    QTest::newRow("back again with a control focused keeps it")
        << server << "kept" << "ed_aju_usu";
}

void TestKeyboard::firstFocusWhenTheWindowBecomesActive()
{
    QFETCH(QString, fixture);
    QFETCH(QString, situation);
    QFETCH(QString, focused);

    // Deleting the settings file makes the window load with no file; QVERIFY fails if the file was
    // not there to remove.
    if (fixture.isEmpty())
        QVERIFY(QFile::remove(m_settings->settingsFile()));
    else
        QVERIFY(m_settings->useFixture(fixture));
    Tfrmprincipal window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Both situations focus ed_aju_usu on the features page, then deactivate the window and
    // activate it again.
    if (situation == QLatin1String("lost on features") || situation == QLatin1String("kept")) {
        named<GlowButton>(window, "bt_config0002")->click();
        window.focusControl(named<QLineEdit>(window, "ed_aju_usu"));
        // Switching to the database page and back leaves no focused widget, and this is checked
        // before the window loses activation.
        if (situation == QLatin1String("lost on features")) {
            named<GlowButton>(window, "bt_config0001")->click();
            named<GlowButton>(window, "bt_config0002")->click();
            QCOMPARE(QApplication::focusWidget(), nullptr);
        }
        // A separate top-level widget takes the activation, so that the window's activation runs
        // again when it comes back.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    const QWidget *now = QApplication::focusWidget();
    QCOMPARE(now ? now->objectName() : QString(), focused);
}

void TestKeyboard::enterMovesOnAndNoFieldSeesIt_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next");

    const int none = Qt::NoModifier;
    // Enter and keypad Enter leave the memo for its next stop without adding a line to it.
    QTest::newRow("Enter in the NF-e message") << Setup{2} << "mmEmailMsg" << int(Qt::Key_Return)
                                               << none << "edtSmtpPass";
    QTest::newRow("keypad Enter in the NF-e message")
        << Setup{2} << "mmEmailMsg" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
        << "edtSmtpPass";
    // Shift+Enter counts as Enter too and moves on from the Financeiro memo.
    QTest::newRow("Shift+Enter in the Financeiro message")
        << Setup{2, 3} << "Memo3" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "Edit17";
    // Ctrl+Enter neither moves the focus nor changes the memo's text.
    QTest::newRow("Ctrl+Enter in a message is swallowed")
        << Setup{2} << "mmEmailMsg" << int(Qt::Key_Return) << int(Qt::ControlModifier)
        << "mmEmailMsg";
    QTest::newRow("Enter in the server field") << Setup{0, 0, true} << "ed_servidor"
                                               << int(Qt::Key_Return) << none << "ed_base";
    // From ed_clientes, the last folder field, Enter reaches cbBlock just as Tab does.
    QTest::newRow("Enter in the last field of the features page wraps")
        << Setup{1} << "ed_clientes" << int(Qt::Key_Return) << none << "cbBlock";
    QTest::newRow("Enter in a folder field") << Setup{1} << "ed_produtos" << int(Qt::Key_Enter)
                                             << int(Qt::KeypadModifier) << "ed_clientes";
    QTest::newRow("Enter in the one-character field")
        << Setup{1} << "ed_aju_usu" << int(Qt::Key_Return) << none << "ed_produtos";
    QTest::newRow("Enter in the NF-e sender reaches its box")
        << Setup{2} << "edtFinanceiro" << int(Qt::Key_Return) << none << "cbEmailSSL";
}

void TestKeyboard::enterMovesOnAndNoFieldSeesIt()
{
    QFETCH(Setup, setup);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);

    ShownWindow shown(setup);
    QVERIFY(shown.active);
    QVERIFY(shown.focus(field));
    // "ab" gives the field text, so an Enter that reached it would show up as a new line in a memo
    // or as a returnPressed signal.
    shown.type(QStringLiteral("ab"));
    auto *memo = qobject_cast<QPlainTextEdit *>(shown.control(field));
    auto *edit = qobject_cast<QLineEdit *>(shown.control(field));
    const QString before = memo ? memo->toPlainText() : edit->text();
    QVERIFY(!before.isEmpty());
    std::unique_ptr<QSignalSpy> returns;
    // A spy is made only for line edits, because memos have no returnPressed signal.
    if (edit)
        returns = std::make_unique<QSignalSpy>(edit, &QLineEdit::returnPressed);

    shown.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(shown.focusName(), next);
    // The text is unchanged and no returnPressed was emitted, so the field never received the
    // Enter as a key.
    QCOMPARE(memo ? memo->toPlainText() : edit->text(), before);
    if (returns)
        QCOMPARE(returns->size(), 0);
}

void TestKeyboard::enterWalksTheNfePageAndStopsAtItsBox()
{
    ShownWindow shown(Setup{2});
    QVERIFY(shown.active);
    QVERIFY(shown.focus(QStringLiteral("edtSmtpHost")));
    const QString message = named<QPlainTextEdit>(shown.window, "mmEmailMsg")->toPlainText();

    QStringList visited;
    // Nine presses: six move the focus to cbEmailSSL, and the last three show that Enter stays
    // there without toggling the box.
    for (int i = 0; i < 9; ++i) {
        shown.press(Qt::Key_Return);
        visited << shown.focusName();
    }

    const QStringList expected{"edtSmtpPort", "mmEmailMsg",    "edtSmtpPass",
                               "edtSmtpUser", "edtEmailAssunto", "edtFinanceiro",
                               "cbEmailSSL",  "cbEmailSSL",    "cbEmailSSL"};
    QCOMPARE(visited, expected);
    QVERIFY(!named<QCheckBox>(shown.window, "cbEmailSSL")->isChecked());
    QCOMPARE(named<QPlainTextEdit>(shown.window, "mmEmailMsg")->toPlainText(), message);
}

void TestKeyboard::enterWithFolderSuggestionsOpenClosesThemAndMovesOn()
{
    ShownWindow shown(Setup{1});
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    QVERIFY(shown.focus(QStringLiteral("ed_produtos")));
    // The completer's popup view of the products folder field, watched for its visibility.
    const QAbstractItemView *suggestions = named<DirectoryEdit>(window, "ed_produtos")->completer()->popup();
    // Typing the root path makes the folder completer list its entries.
    shown.type(QDir::rootPath());
    // Waits up to 5 s for the completer to read the disk and show the popup.
    QVERIFY(QTest::qWaitFor([&] { return suggestions->isVisible(); }, 5000));
    // Down highlights a suggestion, which puts its text into the field.
    shown.press(Qt::Key_Down);
    const QString highlighted = named<DirectoryEdit>(window, "ed_produtos")->text();
    // A text of more than one character shows that the highlighted entry reached the field.
    QVERIFY(highlighted.size() > 1);

    // This single Enter must both close the popup and move on, keeping the highlighted text.
    shown.press(Qt::Key_Return);

    QVERIFY(!suggestions->isVisible());
    QCOMPARE(shown.focusName(), QStringLiteral("ed_clientes"));
    QCOMPARE(named<DirectoryEdit>(window, "ed_produtos")->text(), highlighted);
}

void TestKeyboard::enterInAMenuOverTheWindowIsTheMenus()
{
    ShownWindow shown(Setup{2});
    QVERIFY(shown.active);
    QVERIFY(shown.focus(QStringLiteral("mmEmailMsg")));
    // A menu over the memo that takes the keys while it is open.
    QMenu menu(shown.control(QStringLiteral("mmEmailMsg")));
    const QAction *chosen = menu.addAction(QStringLiteral("Colar"));
    QSignalSpy triggered(chosen, &QAction::triggered);
    // Popped up at window coordinates, so it opens over the window that receives the keys.
    menu.popup(shown.window.mapToGlobal(QPoint(300, 150)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Down selects the menu's only action.
    shown.press(Qt::Key_Down);

    shown.press(Qt::Key_Return);

    // The menu took the Enter: its action triggered once, and the window did not move the focus
    // off the memo.
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(shown.focusName(), QStringLiteral("mmEmailMsg"));
}

void TestKeyboard::enterOnACheckBoxKeepsItsStateAndTheFocus_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("checked");

    QTest::newRow("unchecked feature") << Setup{1} << "chk_bus_pre" << false;
    QTest::newRow("checked feature") << Setup{1} << "chk_bus_pre" << true;
    QTest::newRow("last box of the features page") << Setup{1} << "cb_inf_sangria" << false;
    QTest::newRow("checked secure connection on Cotações") << Setup{2, 2} << "CheckBox2" << true;
}

void TestKeyboard::enterOnACheckBoxKeepsItsStateAndTheFocus()
{
    QFETCH(Setup, setup);
    QFETCH(QString, box);
    QFETCH(bool, checked);

    ShownWindow shown(setup);
    QVERIFY(shown.active);
    auto *control = qobject_cast<QCheckBox *>(shown.control(box));
    // The state is set from code first, so each row can start with the box checked or unchecked.
    shown.window.applyChecked(control, checked);
    QVERIFY(shown.focus(box));

    // Return and keypad Enter are both sent, and neither may toggle the box or move the focus.
    shown.press(Qt::Key_Return);
    shown.press(Qt::Key_Enter, Qt::KeypadModifier);

    QCOMPARE(control->isChecked(), checked);
    QCOMPARE(shown.focusName(), box);
}

void TestKeyboard::enterOnTheLockBoxRunsItsRule_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("timeEnabled");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("caption");

    QTest::newRow("unchecked: time reset and disabled")
        << false << false << "00:00:00" << "segundos ocioso";
    QTest::newRow("checked: time enabled again") << true << true << "01:30:00" << "hora(s) ocioso";
}

void TestKeyboard::enterOnTheLockBoxRunsItsRule()
{
    QFETCH(bool, checked);
    QFETCH(bool, timeEnabled);
    QFETCH(QString, time);
    QFETCH(QString, caption);

    ShownWindow shown(Setup{1});
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), checked);
    // A state the rule would undo, so that its running shows.
    window.setControlEnabled(named<MaskEdit>(window, "MaskEdit1"), !timeEnabled);
    // A non-zero time that the unchecked rule resets, and that the checked rule keeps with the
    // hours caption.
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("01:30:00"));
    QVERIFY(shown.focus(QStringLiteral("cbBlock")));

    // Enter on the box keeps its checked state but runs the rule that follows from it.
    shown.press(Qt::Key_Return);

    QCOMPARE(named<QCheckBox>(window, "cbBlock")->isChecked(), checked);
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->isEnabled(), timeEnabled);
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), time);
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), caption);
    QCOMPARE(shown.focusName(), QStringLiteral("cbBlock"));
}

void TestKeyboard::enterFromTheBaseFieldReachesFirebirdAndRunsItsRule()
{
    ShownWindow shown;
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    QVERIFY(shown.focus(QStringLiteral("ed_base")));
    // Selecting all makes the typed "d" replace the field's text.
    named<ButtonEdit>(window, "ed_base")->selectAll();
    shown.type(QStringLiteral("d"));
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("d"));

    // The first Enter only moves on to rFirebird; the field keeps "d".
    shown.press(Qt::Key_Return);
    QCOMPARE(shown.focusName(), QStringLiteral("rFirebird"));
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("d"));

    // The second Enter on the already selected rFirebird runs its rule, which puts
    // kDefaultFirebirdBase back into the field.
    shown.press(Qt::Key_Return);
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), kDefaultFirebirdBase);
    QVERIFY(named<QRadioButton>(window, "rFirebird")->isChecked());
    QVERIFY(!named<QRadioButton>(window, "rMySQL")->isChecked());
    QCOMPARE(shown.focusName(), QStringLiteral("rFirebird"));
}

void TestKeyboard::enterOnTheSelectedServerButtonRunsItsRule()
{
    ShownWindow shown;
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    // A server name other than LOCALHOST, so a reset by the rule shows.
    window.applyText(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("srv01"));
    QVERIFY(shown.focus(QStringLiteral("rservidor")));

    // Enter on a selected radio button runs its rule, while Space does not, as
    // spaceFollowsTheCheckedStateRule shows.
    shown.press(Qt::Key_Return);

    // The "Servidor" rule ran although the button was already selected: the server field is
    // back to this computer and the rule sent the focus to the database field.
    QVERIFY(named<QRadioButton>(window, "rservidor")->isChecked());
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), QStringLiteral("LOCALHOST"));
    QCOMPARE(shown.focusName(), QStringLiteral("ed_base"));
}

void TestKeyboard::leavingThePortFieldRunsItsExitHandler_data()
{
    QTest::addColumn<bool>("workstation");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");

    // The port's exit handler picks the next field: ed_usuario on the server role, ed_servidor on
    // a workstation, for Tab and Enter alike.
    QTest::newRow("Tab on the server goes to the user field")
        << false << int(Qt::Key_Tab) << "ed_usuario";
    QTest::newRow("Enter on the server goes to the user field")
        << false << int(Qt::Key_Return) << "ed_usuario";
    QTest::newRow("Tab on a workstation goes to the server field")
        << true << int(Qt::Key_Tab) << "ed_servidor";
    QTest::newRow("Enter on a workstation goes to the server field")
        << true << int(Qt::Key_Return) << "ed_servidor";
}

void TestKeyboard::leavingThePortFieldRunsItsExitHandler()
{
    QFETCH(bool, workstation);
    QFETCH(int, key);
    QFETCH(QString, focused);

    ShownWindow shown(Setup{0, 0, workstation});
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    // Selects MySQL, whose fields include the port field.
    window.applyChecked(named<QRadioButton>(window, "rMySQL"), true);
    // The MySQL fields are hidden in the design; shown here so that the port can be left.
    for (const char *name : {"ed_usuario", "ed_senha", "ed_porta"})
        window.setControlVisible(named<QLineEdit>(window, name), true);
    QVERIFY(shown.focus(QStringLiteral("ed_porta")));

    shown.press(Qt::Key(key));

    QCOMPARE(shown.focusName(), focused);
}

void TestKeyboard::accessKeysPressOnlyWithAlt_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed");
    // What the field holds afterwards, after "x" was typed into it first; empty: not looked at.
    QTest::addColumn<QString>("text");

    const int alt = Qt::AltModifier;
    const int none = Qt::NoModifier;
    // Alt+T clicks AdvGlowButton1 and leaves the field's "x" untouched.
    QTest::newRow("Alt+T from a field") << Setup{} << "ed_base" << 't' << alt
                                        << "AdvGlowButton1" << "x";
    QTest::newRow("Alt+C from a memo") << Setup{2} << "mmEmailMsg" << 'c' << alt
                                       << "AdvGlowButton2" << "x";
    // For a check box or the time field, the empty text column means no text is compared.
    QTest::newRow("Alt+R from a check box") << Setup{1} << "chk_ver_deb" << 'r' << alt
                                            << "AdvGlowButton3" << "";
    QTest::newRow("Alt+R from the idle time") << Setup{1, 0, false, true} << "MaskEdit1" << 'r'
                                              << alt << "AdvGlowButton3" << "";
    // Without Alt the letter is typed into the field after the "x".
    QTest::newRow("T typed into a field") << Setup{} << "ed_base" << 't' << none << "" << "xt";
    QTest::newRow("C typed into a memo") << Setup{2} << "mmEmailMsg" << 'c' << none << ""
                                         << "xc";
    QTest::newRow("R typed into a field") << Setup{2} << "edtSmtpUser" << 'r' << none << ""
                                          << "xr";
    // R alone on a check box or radio button clicks no button and leaves the focus in place.
    QTest::newRow("R on a check box") << Setup{1} << "chk_ver_deb" << 'r' << none << "" << "";
    QTest::newRow("R on a radio button") << Setup{} << "rservidor" << 'r' << none << "" << "";
    // The page buttons have no access key, so these Alt letters click nothing.
    QTest::newRow("page buttons have none: Alt+B") << Setup{} << "ed_base" << 'b' << alt << ""
                                                   << "";
    QTest::newRow("page buttons have none: Alt+F") << Setup{} << "ed_base" << 'f' << alt << ""
                                                   << "";
    QTest::newRow("page buttons have none: Alt+O") << Setup{2} << "edtSmtpHost" << 'o' << alt
                                                   << "" << "";
    QTest::newRow("page buttons have none: Alt+N") << Setup{2} << "edtSmtpHost" << 'n' << alt
                                                   << "" << "";
}

void TestKeyboard::accessKeysPressOnlyWithAlt()
{
    QFETCH(Setup, setup);
    QFETCH(QString, focused);
    QFETCH(char, letter);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    QFETCH(QString, text);

    ShownWindow shown(setup);
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    QVERIFY(shown.focus(focused));
    auto *edit = qobject_cast<QLineEdit *>(shown.control(focused));
    auto *memo = qobject_cast<QPlainTextEdit *>(shown.control(focused));
    // Clears the field and types "x", so that the final text shows whether the letter was typed or
    // taken as an access key.
    if (!text.isEmpty()) {
        if (edit)
            window.applyText(edit, QString());
        else
            memo->clear();
        shown.type(QStringLiteral("x"));
    }
    // One spy per GlowButton, in findChildren order. The second call below must return the same
    // buttons in the same order for the indexes to pair up.
    QList<std::shared_ptr<QSignalSpy>> clicks;
    for (GlowButton *button : pushButtons(window))
        clicks << std::make_shared<QSignalSpy>(button, &QAbstractButton::clicked);
    const int mainPage = named<PageView>(window, "PageView1")->activeIndex();
    const int mailPage = named<PageView>(window, "PageView2")->activeIndex();

    // Sent as a character with modifiers, so Alt+letter and a plain letter travel the same path.
    QTest::keyClick(window.windowHandle(), letter, Qt::KeyboardModifiers(modifiers));

    QStringList clicked;
    const QList<GlowButton *> buttons = pushButtons(window);
    for (int i = 0; i < buttons.size(); ++i) {
        if (!clicks.at(i)->isEmpty())
            clicked << buttons.at(i)->objectName();
    }
    // Exactly the expected button clicked, or none at all.
    QCOMPARE(clicked, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    QCOMPARE(shown.focusName(), focused);
    // Neither page view changed, so no page button was pressed by the letter.
    QCOMPARE(named<PageView>(window, "PageView1")->activeIndex(), mainPage);
    QCOMPARE(named<PageView>(window, "PageView2")->activeIndex(), mailPage);
    if (!text.isEmpty())
        QCOMPARE(edit ? edit->text() : memo->toPlainText(), text);
}

void TestKeyboard::altRAsksTheAbandonQuestionAndPlainRDoesNot()
{
    ShownWindow shown(Setup{1});
    QVERIFY(shown.active);
    QVERIFY(shown.focus(QStringLiteral("ed_aju_usu")));
    shown.window.applyText(named<QLineEdit>(shown.window, "ed_aju_usu"), QString());

    // Without Alt, R is only typed and no question is asked.
    shown.press(Qt::Key_R);
    QCOMPARE(m_dialogs->messages.size(), 0);
    QCOMPARE(named<QLineEdit>(shown.window, "ed_aju_usu")->text(), QStringLiteral("r"));

    // No is queued, so answering the question keeps the window open.
    m_dialogs->messageAnswers = {Dialogs::IdNo};
    shown.press(Qt::Key_R, Qt::AltModifier);
    QCOMPARE(m_dialogs->messages.size(), 1);
    // The question is asked once, with the caption checked below, and the No answer leaves the
    // focus and the text as they were.
    QCOMPARE(m_dialogs->messages.at(0).text,
             QStringLiteral("Tem certeza que deseja abandonar o processo de configuração da "
                            "instalação do sistema?"));
    QCOMPARE(m_dialogs->messages.at(0).caption, QStringLiteral("Atenção"));
    QVERIFY(shown.window.isVisible());
    QCOMPARE(shown.focusName(), QStringLiteral("ed_aju_usu"));
    QCOMPARE(named<QLineEdit>(shown.window, "ed_aju_usu")->text(), QStringLiteral("r"));
}

void TestKeyboard::keysOfSingleControls_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("fileChoosers");
    QTest::addColumn<int>("folderChoosers");

    const int none = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    // F4 opens the file chooser only in the database field. Alt+Down opens the folder chooser only
    // in the two folder fields, and Down alone opens nothing.
    QTest::newRow("F4 in the database field")
        << Setup{} << "ed_base" << int(Qt::Key_F4) << none << 1 << 0;
    QTest::newRow("F4 in the server field")
        << Setup{0, 0, true} << "ed_servidor" << int(Qt::Key_F4) << none << 0 << 0;
    QTest::newRow("F4 in a folder field") << Setup{1} << "ed_produtos" << int(Qt::Key_F4) << none
                                          << 0 << 0;
    QTest::newRow("Alt+Down in the products folder")
        << Setup{1} << "ed_produtos" << int(Qt::Key_Down) << alt << 0 << 1;
    QTest::newRow("Alt+Down in the clients folder")
        << Setup{1} << "ed_clientes" << int(Qt::Key_Down) << alt << 0 << 1;
    QTest::newRow("Down alone in a folder field")
        << Setup{1} << "ed_clientes" << int(Qt::Key_Down) << none << 0 << 0;
    QTest::newRow("Alt+Down in the database field")
        << Setup{} << "ed_base" << int(Qt::Key_Down) << alt << 0 << 0;
}

void TestKeyboard::keysOfSingleControls()
{
    QFETCH(Setup, setup);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, fileChoosers);
    QFETCH(int, folderChoosers);

    ShownWindow shown(setup);
    QVERIFY(shown.active);
    QVERIFY(shown.focus(field));
    // One answer of each kind is queued, so any chooser that does open is answered and the test
    // goes on.
    m_dialogs->fileAnswers = {QStringLiteral("D:\\dados\\LOJA.FDB")};
    m_dialogs->folderAnswers = {QStringLiteral("/srv/fotos")};

    shown.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(m_dialogs->fileRequests.size(), fileChoosers);
    QCOMPARE(m_dialogs->folderRequests.size(), folderChoosers);
    if (fileChoosers) {
        QCOMPARE(m_dialogs->fileRequests.at(0).title, QStringLiteral("Localizar Banco de Dados SQL"));
        // The chooser's answer lands in ed_base.
        QCOMPARE(named<ButtonEdit>(shown.window, "ed_base")->text(), QStringLiteral("D:\\dados\\LOJA.FDB"));
    }
    if (folderChoosers) {
        const auto *folder = qobject_cast<QLineEdit *>(shown.control(field));
        // The folder is compared case-insensitively, by upper-casing the field's text.
        QCOMPARE(folder->text().toUpper(), QStringLiteral("/SRV/FOTOS"));
    }
    // Whether or not a chooser opened, the focus ends on the field that received the key.
    QCOMPARE(shown.focusName(), field);
}

void TestKeyboard::spaceFollowsTheCheckedStateRule()
{
    ShownWindow shown(Setup{1});
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    QVERIFY(shown.focus(QStringLiteral("cbBlock")));

    // Space toggles the lock box and runs its rule: checked enables the time field.
    shown.press(Qt::Key_Space);
    QVERIFY(named<QCheckBox>(window, "cbBlock")->isChecked());
    QVERIFY(named<MaskEdit>(window, "MaskEdit1")->isEnabled());

    // Unchecking disables the field and resets it to zeros, while the focus stays on the box.
    shown.press(Qt::Key_Space);
    QVERIFY(!named<QCheckBox>(window, "cbBlock")->isChecked());
    QVERIFY(!named<MaskEdit>(window, "MaskEdit1")->isEnabled());
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:00:00"));
    QCOMPARE(shown.focusName(), QStringLiteral("cbBlock"));

    // Space on the selected radio button is a click on it: nothing runs.
    named<GlowButton>(window, "bt_config0001")->click();
    window.applyText(named<QLineEdit>(window, "ed_servidor"), QStringLiteral("srv01"));
    QVERIFY(shown.focus(QStringLiteral("rservidor")));
    shown.press(Qt::Key_Space);
    QVERIFY(named<QRadioButton>(window, "rservidor")->isChecked());
    // srv01 survives Space on the selected radio button, whereas Enter on it resets the field to
    // LOCALHOST.
    QCOMPARE(named<QLineEdit>(window, "ed_servidor")->text(), QStringLiteral("srv01"));
    QCOMPARE(shown.focusName(), QStringLiteral("rservidor"));
}

void TestKeyboard::arrowKeysNeverChangeTheRadioSelection_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Right") << int(Qt::Key_Right);
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("Left") << int(Qt::Key_Left);
}

void TestKeyboard::arrowKeysNeverChangeTheRadioSelection()
{
    QFETCH(int, key);

    ShownWindow shown;
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    // A base path that a Firebird or role rule overwrites if either runs.
    window.applyText(named<ButtonEdit>(window, "ed_base"), QStringLiteral("D:\\outra.fdb"));

    // Each arrow is pressed twice on both radio groups, in case the first press only moves within
    // a group.
    for (const char *name : {"rservidor", "rFirebird"}) {
        QVERIFY(shown.focus(QLatin1String(name)));
        shown.press(Qt::Key(key));
        shown.press(Qt::Key(key));
    }

    QVERIFY(named<QRadioButton>(window, "rservidor")->isChecked());
    QVERIFY(!named<QRadioButton>(window, "restacao")->isChecked());
    QVERIFY(named<QRadioButton>(window, "rFirebird")->isChecked());
    QVERIFY(!named<QRadioButton>(window, "rMySQL")->isChecked());
    // ed_servidor stays disabled, as it is on the server role.
    QVERIFY(!named<QLineEdit>(window, "ed_servidor")->isEnabled());
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("D:\\outra.fdb"));
}

void TestKeyboard::idleTimeFieldRefusesIncompleteTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // One digit leaves five positions blank.
    QTest::newRow("one digit, then Tab") << "1" << int(Qt::Key_Tab) << 0;
    QTest::newRow("one digit, then Enter") << "1" << int(Qt::Key_Return) << 0;
    // Five digits leave the last seconds digit blank, and Shift+Tab is refused too.
    QTest::newRow("seconds missing, then Shift+Tab")
        << "01234" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    QTest::newRow("last second missing, then keypad Enter")
        << "12345" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestKeyboard::idleTimeFieldRefusesIncompleteTyping()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    ShownWindow shown(Setup{1, 0, false, true});
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    QVERIFY(shown.focus(QStringLiteral("MaskEdit1")));
    named<MaskEdit>(window, "MaskEdit1")->setCursorPosition(0);
    QString focusWhileShown;
    // Records the focused widget while the error is showing; it must still be the time field.
    m_dialogs->onMessage = [&](const ScriptedDialogs::Message &) {
        focusWhileShown = QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                      : QString();
    };
    shown.type(typed);
    // The text before the key, which the refused exit must leave as it was.
    const QString text = named<MaskEdit>(window, "MaskEdit1")->maskText();

    shown.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // The refusal beeps once and shows one message with the stop icon, captioned with the display
    // name set in initTestCase.
    QCOMPARE(m_dialogs->beeps, 1);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.at(0).text, kIncompleteTime);
    QCOMPARE(m_dialogs->messages.at(0).caption, QStringLiteral("Tavro 2018 - Config"));
    QCOMPARE(m_dialogs->messages.at(0).flags, int(Dialogs::IconStop));
    QCOMPARE(focusWhileShown, QStringLiteral("MaskEdit1"));
    QCOMPARE(shown.focusName(), QStringLiteral("MaskEdit1"));
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), text);
}

void TestKeyboard::idleTimeFieldLetsCompleteOrUntouchedTextGo_data()
{
    QTest::addColumn<QString>("fromCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Six digits make the time whole, so it is kept and can be left.
    QTest::newRow("all six digits typed") << "" << "012345" << "01:23:45";
    // Nothing typed, so the blank mask text leaves without an error.
    QTest::newRow("hour's first digit left empty") << "" << "" << "  :  :  ";
    // "1" set from code gives " 1:  :  ". It is incomplete, but the user never touched it, so no
    // error is raised.
    QTest::newRow("incomplete text from code, untouched") << "1" << "" << " 1:  :  ";
    // Typing "02" over "00:10:00" gives "02:10:00", which is whole.
    QTest::newRow("typed over a complete text from code") << "00:10:00" << "02" << "02:10:00";
}

void TestKeyboard::idleTimeFieldLetsCompleteOrUntouchedTextGo()
{
    QFETCH(QString, fromCode);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    ShownWindow shown(Setup{1, 0, false, true});
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), fromCode);
    QVERIFY(shown.focus(QStringLiteral("MaskEdit1")));
    named<MaskEdit>(window, "MaskEdit1")->setCursorPosition(0);
    shown.type(typed);
    // Only the full six-digit row has a typed text worth checking before the field is left.
    if (typed == QLatin1String("012345"))
        QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), kept);

    shown.press(Qt::Key_Return);

    QCOMPARE(m_dialogs->messages.size(), 0);
    QCOMPARE(m_dialogs->beeps, 0);
    // With no error, Enter moves on to cbBlock, the stop after MaskEdit1.
    QCOMPARE(shown.focusName(), QStringLiteral("cbBlock"));
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), kept);
}

void TestKeyboard::escapeRestoresTheIdleTimeOnEntry()
{
    ShownWindow shown(Setup{1, 0, false, true});
    QVERIFY(shown.active);
    Tfrmprincipal &window = shown.window;
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("00:10:00"));
    QVERIFY(shown.focus(QStringLiteral("MaskEdit1")));
    // Selecting all makes the "1" replace the whole time, giving "1 :  :  ".
    named<MaskEdit>(window, "MaskEdit1")->selectAll();
    shown.type(QStringLiteral("1"));
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("1 :  :  "));

    // Tab is refused with the error, and the focus stays on the field.
    shown.press(Qt::Key_Tab);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(shown.focusName(), QStringLiteral("MaskEdit1"));

    // Escape puts back the time the field had when it took the focus, and the caption follows it:
    // 00:10:00 gives minutes.
    shown.press(Qt::Key_Escape);
    QCOMPARE(named<MaskEdit>(window, "MaskEdit1")->maskText(), QStringLiteral("00:10:00"));
    QCOMPARE(named<QLabel>(window, "lblblock")->text(), QStringLiteral("minuto(s) ocioso"));

    // With the text restored, Tab leaves the field without a second message.
    shown.press(Qt::Key_Tab);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(shown.focusName(), QStringLiteral("cbBlock"));
}

TAVRO_CLIENTS_ENDING_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
