// Creation, page selection, showing, closing and the default error display.

#include "seams/Guard.h"
#include "Principal.h"
#include "WindowProbe.h"
#include "ScriptedDialogs.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QTest>
#include <QTimer>

using WindowProbe::named;

// Registering std::exception_ptr as a metatype lets errorText_data put exceptions in a QTest
// column and lets QFETCH in errorText read them back.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// The exact question the close rule must ask; closeRule compares each recorded message text
// against it character for character, accents included.
const QString kAbandonQuestion = QStringLiteral(
    "Tem certeza que deseja abandonar o processo de configuração da instalação do sistema?");

} // namespace

using WindowProbe::kStillRunning;
using WindowProbe::runEventLoopWith;

// Each test slot builds its own window on the stack, so no window state carries over between
// tests; only the scripted dialogs are renewed, by init.
class TestPrincipalLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void creationSelectsTheFirstPages();
    void pageButtons_data();
    void pageButtons();
    void pageSwitchingKeepsTheFields();
    void mailPageIsRememberedAcrossMainPages();
    void mailButtonsLiveOnTheSettingsPageOnly();

    void showingCentresTheWindow();
    void onlyTheFirstShowingPlacesTheWindow();

    void closeRule_data();
    void closeRule();
    void answeringNoLeavesTheWindowAsItWas();
    void endingTheSessionSkipsTheQuestion();

    void handlerFailureIsShownAndTheWindowStays();
    void failingCloseQuestionKeepsTheProgram();
    void errorText_data();
    void errorText();
    void errorDisplayUsesTheApplicationTitle();

private:
    ScriptedDialogs *m_dialogs = nullptr;
    // Owns the instance that m_dialogs points at; handlerFailureIsShownAndTheWindowStays empties
    // it and uses a local instance instead.
    std::unique_ptr<ScriptedDialogs> m_ownedDialogs;
};

void TestPrincipalLifecycle::init()
{
    // The previous instance is destroyed before the next is built, so two ScriptedDialogs never
    // exist at once, and every test and data row starts with no recorded messages and no scripted
    // answers.
    m_ownedDialogs.reset();
    m_ownedDialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = m_ownedDialogs.get();
}

// Before any show the window must already select the first sheet of each view; confirmado starts
// false, which the close rule depends on to ask its question.
void TestPrincipalLifecycle::creationSelectsTheFirstPages()
{
    Tfrmprincipal window;
    QCOMPARE(named<PageView>(window, "PageView1")->activeIndex(), 0);
    QCOMPARE(named<PageView>(window, "PageView1")->activePage(), named<PageSheet>(window, "PageSheet1"));
    QCOMPARE(named<PageView>(window, "PageView2")->activePage(), named<PageSheet>(window, "PageSheet5"));
    QCOMPARE(window.confirmado, false);
}

// Each row lists the GlowButtons clicked in order and the object names of the sheets that must
// then be current in the main view and in the mail view. For example, in "Orçamentos"
// bt_config0003 opens PageSheet3 and AdvGlowButton5 then switches the mail view to PageSheet6.
void TestPrincipalLifecycle::pageButtons_data()
{
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QString>("mainPage");
    QTest::addColumn<QString>("mailPage");

    QTest::newRow("Funcionalidades") << QStringList{"bt_config0002"} << "PageSheet2" << "PageSheet5";
    QTest::newRow("Configurações") << QStringList{"bt_config0003"} << "PageSheet3" << "PageSheet5";
    QTest::newRow("back to Banco de Dados")
        << QStringList{"bt_config0002", "bt_config0001"} << "PageSheet1" << "PageSheet5";
    // Clicking the button of the sheet already current must leave both views as they were.
    QTest::newRow("the page already shown")
        << QStringList{"bt_config0001"} << "PageSheet1" << "PageSheet5";
    QTest::newRow("Orçamentos")
        << QStringList{"bt_config0003", "AdvGlowButton5"} << "PageSheet3" << "PageSheet6";
    QTest::newRow("Cotações")
        << QStringList{"bt_config0003", "AdvGlowButton6"} << "PageSheet3" << "PageSheet7";
    QTest::newRow("Financeiro")
        << QStringList{"bt_config0003", "AdvGlowButton7"} << "PageSheet3" << "PageSheet8";
    // AdvGlowButton4 must bring the mail view back to PageSheet5 after another account was chosen.
    QTest::newRow("back to NF-e")
        << QStringList{"bt_config0003", "AdvGlowButton7", "AdvGlowButton4"} << "PageSheet3"
        << "PageSheet5";
}

void TestPrincipalLifecycle::pageButtons()
{
    QFETCH(QStringList, pressed);
    QFETCH(QString, mainPage);
    QFETCH(QString, mailPage);

    Tfrmprincipal window;
    // Shown and exposed first, so real mouse clicks reach the buttons; the mail buttons become
    // visible only once bt_config0003 has opened the settings page.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString &name : pressed) {
        auto *button = window.findChild<GlowButton *>(name);
        // A row naming a missing button fails here instead of clicking a null pointer.
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QCOMPARE(named<PageView>(window, "PageView1")->activePage()->objectName(), mainPage);
    QCOMPARE(named<PageView>(window, "PageView2")->activePage()->objectName(), mailPage);
    // In each group exactly the expected sheet is not hidden; every other sheet must be hidden
    // outright, not merely covered by the current one.
    for (const char *name : {"PageSheet1", "PageSheet2", "PageSheet3"}) {
        const PageSheet *page = named<PageSheet>(window, name);
        QCOMPARE(page->isHidden(), page->objectName() != mainPage);
    }
    for (const char *name : {"PageSheet5", "PageSheet6", "PageSheet7", "PageSheet8"}) {
        const PageSheet *page = named<PageSheet>(window, name);
        QCOMPARE(page->isHidden(), page->objectName() != mailPage);
    }
}

void TestPrincipalLifecycle::pageSwitchingKeepsTheFields()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Values set on one page must survive a round trip through the other pages: Funcionalidades,
    // then Configurações, then Banco de Dados, then back.
    named<GlowButton>(window, "bt_config0002")->click();
    window.applyChecked(named<QCheckBox>(window, "chk_bus_pre"), true);
    window.applyText(named<QLineEdit>(window, "ed_aju_usu"), QStringLiteral("3"));

    named<GlowButton>(window, "bt_config0003")->click();
    named<QLineEdit>(window, "Edit15")->setText(QStringLiteral("smtp.example.com"));
    named<GlowButton>(window, "bt_config0001")->click();
    named<GlowButton>(window, "bt_config0002")->click();

    QVERIFY(named<QCheckBox>(window, "chk_bus_pre")->isChecked());
    QCOMPARE(named<QLineEdit>(window, "ed_aju_usu")->text(), QStringLiteral("3"));
    QCOMPARE(named<QLineEdit>(window, "Edit15")->text(), QStringLiteral("smtp.example.com"));
}

// Leaving the settings page and returning must keep the mail account chosen before; Memo1 belongs
// to the Orçamentos account and mmEmailMsg to NF-e, so only the first may be visible.
void TestPrincipalLifecycle::mailPageIsRememberedAcrossMainPages()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    named<GlowButton>(window, "bt_config0003")->click();
    named<GlowButton>(window, "AdvGlowButton5")->click();
    named<GlowButton>(window, "bt_config0001")->click();
    named<GlowButton>(window, "bt_config0003")->click();

    QCOMPARE(named<PageView>(window, "PageView2")->activePage(), named<PageSheet>(window, "PageSheet6"));
    QVERIFY(named<QPlainTextEdit>(window, "Memo1")->isVisible());
    QVERIFY(!named<QPlainTextEdit>(window, "mmEmailMsg")->isVisible());
}

void TestPrincipalLifecycle::mailButtonsLiveOnTheSettingsPageOnly()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const char *const mailButtons[] = {"AdvGlowButton4", "AdvGlowButton5", "AdvGlowButton6",
                                       "AdvGlowButton7"};
    for (const char *name : mailButtons)
        QVERIFY(!named<GlowButton>(window, name)->isVisible());
    named<GlowButton>(window, "bt_config0003")->click();
    for (const char *name : mailButtons)
        QVERIFY(named<GlowButton>(window, name)->isVisible());
}

// The expected top-left centres the frame on the virtual desktop. Example: a 1920x1080 desktop at
// the origin and a 715x395 frame give left (1920-715)/2 = 602, since integer division drops the
// half, and top (1080-395)/2 = 342.
void TestPrincipalLifecycle::showingCentresTheWindow()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect frame = window.frameGeometry();
    // qMax keeps the position at the desktop's left or top edge when the frame is larger than the
    // desktop, instead of a negative offset.
    const int left = desktop.left() + qMax(0, (desktop.width() - frame.width()) / 2);
    const int top = desktop.top() + qMax(0, (desktop.height() - frame.height()) / 2);
    QCOMPARE(frame.topLeft(), QPoint(left, top));
}

void TestPrincipalLifecycle::onlyTheFirstShowingPlacesTheWindow()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A small arbitrary offset; were the second show to centre the window again, pos would return
    // to the centred point and the comparison would fail.
    const QPoint moved = window.pos() + QPoint(7, 5);
    window.move(moved);
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), moved);
}

// Columns: request "button" clicks Cancelar and anything else closes the window directly;
// confirmed presets confirmado; answer is the scripted reply; asked says whether the question must
// appear; ends says whether the program must end with code 0.
void TestPrincipalLifecycle::closeRule_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ends");

    QTest::newRow("Cancelar, No") << "button" << false << int(Dialogs::IdNo) << true << false;
    QTest::newRow("Cancelar, Yes") << "button" << false << int(Dialogs::IdYes) << true << true;
    QTest::newRow("system close, No") << "system" << false << int(Dialogs::IdNo) << true << false;
    QTest::newRow("system close, Yes") << "system" << false << int(Dialogs::IdYes) << true << true;
    // Once confirmado is true no question is asked, so the scripted No is never read and the
    // program ends whichever way the close is requested.
    QTest::newRow("after a save") << "system" << true << int(Dialogs::IdNo) << false << true;
    QTest::newRow("Cancelar after a save") << "button" << true << int(Dialogs::IdNo) << false
                                           << true;
}

void TestPrincipalLifecycle::closeRule()
{
    QFETCH(QString, request);
    QFETCH(bool, confirmed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, ends);

    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.confirmado = confirmed;
    m_dialogs->messageAnswers = {answer};

    // The action runs inside an event loop; these comparisons expect 0 when it ended the program
    // and kStillRunning when the loop was still going.
    const int exitCode = runEventLoopWith([&] {
        if (request == QLatin1String("button"))
            QTest::mouseClick(named<GlowButton>(window, "AdvGlowButton3"), Qt::LeftButton);
        else
            window.close();
    });

    QCOMPARE(exitCode, ends ? 0 : kStillRunning);
    QCOMPARE(m_dialogs->messages.size(), asked ? 1 : 0);
    if (asked) {
        const ScriptedDialogs::Message &question = m_dialogs->messages.constFirst();
        QCOMPARE(question.text, kAbandonQuestion);
        QCOMPARE(question.caption, QStringLiteral("Atenção"));
        // The flags are compared as the plain number the window passes to the dialog.
        QCOMPARE(question.flags, 308);
    }
    // The program ends with its window in place: nothing hides or frees it first.
    QVERIFY(window.isVisible());
}

void TestPrincipalLifecycle::answeringNoLeavesTheWindowAsItWas()
{
    Tfrmprincipal window;
    window.show();
    // Active rather than only exposed, so that focusControl can give ed_aju_usu real keyboard
    // focus, which the last check reads back from the application.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    named<GlowButton>(window, "bt_config0002")->click();
    window.applyChecked(named<QCheckBox>(window, "cbBlock"), true);
    window.applyText(named<MaskEdit>(window, "MaskEdit1"), QStringLiteral("00:10:00"));
    window.focusControl(named<QLineEdit>(window, "ed_aju_usu"));

    // No answer is scripted; each Cancelar click must still ask and leave the program running, and
    // the second click must behave like the first.
    QCOMPARE(runEventLoopWith([&] { named<GlowButton>(window, "AdvGlowButton3")->click(); }), kStillRunning);
    QCOMPARE(runEventLoopWith([&] { named<GlowButton>(window, "AdvGlowButton3")->click(); }), kStillRunning);

    QCOMPARE(m_dialogs->messages.size(), 2);
    QVERIFY(window.isVisible());
    QCOMPARE(named<PageView>(window, "PageView1")->activePage(), named<PageSheet>(window, "PageSheet2"));
    QVERIFY(named<QCheckBox>(window, "cbBlock")->isChecked());
    QCOMPARE(window.fieldText(named<MaskEdit>(window, "MaskEdit1")), QStringLiteral("00:10:00"));
    QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(window, "ed_aju_usu"));
}

void TestPrincipalLifecycle::endingTheSessionSkipsTheQuestion()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // endSession by itself must end the program with code 0 without asking anything.
    QCOMPARE(runEventLoopWith([&] { window.endSession(); }), 0);
    // The close that a session manager sends afterwards goes through unasked.
    QVERIFY(window.close());
    QCOMPARE(m_dialogs->messages.size(), 0);
}

void TestPrincipalLifecycle::handlerFailureIsShownAndTheWindowStays()
{
    // A file chooser that cannot open stands for any failure inside a handler.
    struct FailingChooser : ScriptedDialogs {
        std::optional<QString> openFile(QWidget *, const QString &, const QString &,
                                        const QString &) override
        {
            throw std::runtime_error("Sem acesso ao disco");
        }
    };
    // The fixture's instance is destroyed first, so the local FailingChooser is the only
    // ScriptedDialogs while the window runs, and the messages are read from it.
    m_ownedDialogs.reset();
    FailingChooser dialogs;
    // This display name must become the caption of the error message.
    QApplication::setApplicationDisplayName(QStringLiteral("Tavro 2018 - Config"));
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A known path is put in ed_base so the test can show the failed chooser left the field
    // untouched.
    window.applyText(named<ButtonEdit>(window, "ed_base"), QStringLiteral("D:\\loja.fdb"));

    // Clicking the field's button reaches openFile, which throws; the window must report the
    // failure once and keep running.
    const int exitCode = runEventLoopWith(
        [&] { QTest::mouseClick(named<ButtonEdit>(window, "ed_base")->button(), Qt::LeftButton); });

    QCOMPARE(exitCode, kStillRunning);
    QCOMPARE(dialogs.messages.size(), 1);
    // The failure text gains a full stop, by the same rule errorText checks.
    QCOMPARE(dialogs.messages.constFirst().text, QStringLiteral("Sem acesso ao disco."));
    QCOMPARE(dialogs.messages.constFirst().caption, QStringLiteral("Tavro 2018 - Config"));
    QCOMPARE(dialogs.messages.constFirst().flags, Dialogs::OkOnly | Dialogs::IconStop);
    QVERIFY(window.isVisible());
    QCOMPARE(named<ButtonEdit>(window, "ed_base")->text(), QStringLiteral("D:\\loja.fdb"));
}

void TestPrincipalLifecycle::failingCloseQuestionKeepsTheProgram()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool failed = false;
    // Throws only for the first message, the close question; the report of that failure is
    // recorded as the second message without throwing again.
    m_dialogs->onMessage = [&failed](const ScriptedDialogs::Message &) {
        if (!failed) {
            failed = true;
            throw std::runtime_error("Sem janela");
        }
    };

    QCOMPARE(runEventLoopWith([&] { named<GlowButton>(window, "AdvGlowButton3")->click(); }), kStillRunning);

    QCOMPARE(m_dialogs->messages.size(), 2);
    QCOMPARE(m_dialogs->messages.at(1).text, QStringLiteral("Sem janela."));
    QVERIFY(window.isVisible());
}

// Each row pairs a failure with the text expected from defaultErrorText; an empty optional means
// nothing is to be shown at all.
void TestPrincipalLifecycle::errorText_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<std::optional<QString>>("text");

    const auto failure = [](const char *text) {
        return std::make_exception_ptr(std::runtime_error(text));
    };
    // Builds an exception carrying a nested inner one via std::throw_with_nested and returns it as
    // an exception_ptr, so the rows can check which level's text is used.
    const auto nested = [](const char *outer, const char *inner) {
        try {
            try {
                throw std::runtime_error(inner);
            } catch (...) {
                std::throw_with_nested(std::runtime_error(outer));
            }
        } catch (...) {
            return std::current_exception();
        }
    };
    using Text = std::optional<QString>;
    // EAbort gives no text at all, unlike the empty but present text of the "empty" row.
    QTest::newRow("silent abort") << std::make_exception_ptr(EAbort()) << Text();
    QTest::newRow("ends in a letter") << failure("Unable to write to x") << Text("Unable to write to x.");
    QTest::newRow("ends in a digit") << failure("Error 42") << Text("Error 42.");
    // A question mark still gets a full stop ("Quem?" becomes "Quem?."), while a full stop,
    // exclamation mark or closing parenthesis leaves the text as it is.
    QTest::newRow("ends in a question mark") << failure("Quem?") << Text("Quem?.");
    QTest::newRow("ends in a full stop") << failure("Pronto.") << Text("Pronto.");
    QTest::newRow("ends in an exclamation mark") << failure("Falhou!") << Text("Falhou!");
    QTest::newRow("ends in a parenthesis") << failure("Falhou (x)") << Text("Falhou (x)");
    // Empty text stays empty; no lone full stop is added.
    QTest::newRow("empty") << failure("") << Text("");
    // The innermost text is used ("inner" gives "inner."); when it is empty the outer text is used
    // instead ("outer.").
    QTest::newRow("the innermost text") << nested("outer", "inner") << Text("inner.");
    QTest::newRow("an empty inner text") << nested("outer", "") << Text("outer.");
    QTest::newRow("window error")
        << std::make_exception_ptr(EWindowError(QStringLiteral("Configuração inválida")))
        << Text("Configuração inválida.");
}

void TestPrincipalLifecycle::errorText()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(defaultErrorText(failure), text);
}

// guarded must return false when its action throws and true when it finishes; the thrown EAbort
// shows nothing, so exactly one message, from the runtime_error, is recorded.
void TestPrincipalLifecycle::errorDisplayUsesTheApplicationTitle()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Tavro 2018 - Config"));
    QVERIFY(!guarded([] { throw std::runtime_error("Quem?"); }));
    QVERIFY(!guarded([] { throw EAbort(); }));
    QVERIFY(guarded([] {}));

    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.constFirst().text, QStringLiteral("Quem?."));
    QCOMPARE(m_dialogs->messages.constFirst().caption, QStringLiteral("Tavro 2018 - Config"));
    QCOMPARE(m_dialogs->messages.constFirst().flags, Dialogs::OkOnly | Dialogs::IconStop);
}

QTEST_MAIN(TestPrincipalLifecycle)
#include "tst_principal_lifecycle.moc"
