// The window as it is created: every control by its name, with its kind, contents, states
// and place.

#include "Principal.h"
#include "WindowProbe.h"
#include "DatabasePage.h"
#include "FeaturesPage.h"
#include "MailAccountPage.h"
#include "MailPage.h"
#include "SettingsBinding.h"
#include "ScriptedDialogs.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using WindowProbe::named;

namespace {

// Column codes for initialState: -1 marks a widget that is not a checkable button, matching what
// checkedOf returns; the other two enums become bools in addRow.
enum Checked { NotCheckable = -1, Unchecked = 0, Checked = 1 };
enum Enabled { Disabled = 0, Enabled = 1 };
enum Hidden { Shown = 0, Hidden = 1 };

// The control's object name is both the row tag and the name column, so a failing row names its
// control; checked stays an int because it has three values.
void addRow(const char *name, const char *kind, const QString &text, int checked, int enabled,
            int hidden)
{
    QTest::newRow(name) << QString::fromLatin1(name) << QByteArray(kind) << text << checked
                        << bool(enabled) << bool(hidden);
}

// Labels are always enabled and never checkable; only their visibility varies, shown by default.
void addLabel(const char *name, const QString &caption, int hidden = Shown)
{
    addRow(name, "QLabel", caption, NotCheckable, Enabled, hidden);
}

// Returns the text a control displays, by kind. MaskEdit is tried before QLineEdit so that a
// masked field yields its mask text, such as "  :  :  " for the empty MaskEdit1; kinds not listed,
// such as QFrame or PageView, yield an empty string, which their rows expect.
QString textOf(const QWidget *control)
{
    if (auto *mask = qobject_cast<const MaskEdit *>(control))
        return mask->maskText();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *page = qobject_cast<const PageSheet *>(control))
        return page->caption();
    if (auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    return QString();
}

// Widgets that are not buttons, and buttons that cannot be checked, both give NotCheckable.
int checkedOf(const QWidget *control)
{
    auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || !button->isCheckable())
        return NotCheckable;
    return button->isChecked() ? Checked : Unchecked;
}

// The object names of one mail account's controls. The first six labels take the captions of
// kMailLabelCaptions in that same order and the seventh takes senderCaption.
struct MailColumn {
    const char *host, *port, *user, *password, *subject, *sender, *message, *secure;
    const char *labels[7];
    const char *senderCaption;
};

// One entry per mail account, in the order of sheets PageSheet5 to PageSheet8, as the placement
// rows for edtSmtpHost, Edit2, Memo2 and Edit18 agree. The Edit numbers do not follow the field
// order: in the second entry, user is Edit4 and password is Edit3.
const MailColumn kMailColumns[] = {
    {"edtSmtpHost", "edtSmtpPort", "edtSmtpUser", "edtSmtpPass", "edtEmailAssunto",
     "edtFinanceiro", "mmEmailMsg", "cbEmailSSL",
     {"Label31", "Label32", "Label36", "Label33", "Label34", "Label35", "Label3"},
     "Email Remetente Para NF-e"},
    {"Edit1", "Edit2", "Edit4", "Edit3", "Edit5", "Edit7", "Memo1", "CheckBox1",
     {"Label9", "Label10", "Label11", "Label13", "Label12", "Label14", "Label15"},
     "Email Remetente Para Orçamentos"},
    {"Edit8", "Edit9", "Edit11", "Edit10", "Edit12", "Edit14", "Memo2", "CheckBox2",
     {"Label17", "Label18", "Label19", "Label21", "Label20", "Label22", "Label23"},
     "Email Remetente Para Cotações"},
    {"Edit15", "Edit16", "Edit18", "Edit17", "Edit19", "Edit21", "Memo3", "CheckBox3",
     {"Label25", "Label26", "Label27", "Label29", "Label28", "Label30", "Label37"},
     "Email Remetente Para Financeiro"},
};

// Index 2 is the memo's caption, so labels[2] of each column names the memo label, for example
// Label36 for the first account.
const char *const kMailLabelCaptions[] = {"Servidor SMTP", "Porta", "Mensagem do Email",
                                          "Usuário", "Senha", "Assunto do email enviado"};

} // namespace

// Each test builds a fresh window; the single ScriptedDialogs member lives as long as the test
// object and spans every test function.
class TestPrincipalModel : public QObject
{
    Q_OBJECT

private slots:
    void initialState_data();
    void initialState();
    void membersCarryTheirNames();
    void placement_data();
    void placement();
    void windowFrame();
    void controlsAreMadeInTheWindowFontAndTheApplicationKeepsItsOwn();
    void captionsFit();
    void pushButtonsNeverTakeTheFocus();
    void passwordFields_data();
    void passwordFields();
    void everyStoredKeyHasAControlOfItsKind();
    void tabOrderFollowsTheDesign();
    void onlyTheSelectedRadioButtonIsATabStop();

private:
    ScriptedDialogs m_dialogs;
};

void TestPrincipalModel::initialState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hidden");

    // Rows give each control's kind, shown text, check state, enabled state and whether it is
    // hidden outright, exactly as the window is after construction, before any show.
    addRow("AdvGlowButton1", "GlowButton", "&Testar Conexão", NotCheckable, Enabled, Shown);
    addRow("AdvGlowButton2", "GlowButton", "&Confirmar", NotCheckable, Enabled, Shown);
    addRow("AdvGlowButton3", "GlowButton", "Cancela&r", NotCheckable, Enabled, Shown);
    addRow("bt_config0001", "GlowButton", "Banco de Dados", NotCheckable, Enabled, Shown);
    addRow("bt_config0002", "GlowButton", "Funcionalidades", NotCheckable, Enabled, Shown);
    addRow("bt_config0003", "GlowButton", "Configurações", NotCheckable, Enabled, Shown);
    addRow("PageView1", "PageView", "", NotCheckable, Enabled, Shown);
    addRow("PageSheet1", "PageSheet", "Banco de Dados", NotCheckable, Enabled, Shown);
    addRow("PageSheet2", "PageSheet", "Funcionalidades", NotCheckable, Enabled, Hidden);
    addRow("PageSheet3", "PageSheet", "Configurações", NotCheckable, Enabled, Hidden);
    addRow("Panel1", "QLabel", "Tavro 2018 - Configuração", NotCheckable, Enabled, Shown);
    addRow("Panel2", "QFrame", "", NotCheckable, Enabled, Shown);
    addRow("Panel3", "QFrame", "", NotCheckable, Enabled, Shown);
    addRow("Panel4", "QFrame", "", NotCheckable, Enabled, Shown);
    addLabel("Label1", "Configurações Iniciais do Sistema");
    addLabel("Label2", "Informe os parâmetros de configurações para este computador.");
    addLabel("Image1", "");

    addRow("pnl1", "QFrame", "", NotCheckable, Enabled, Shown);
    addRow("rservidor", "QRadioButton", "Servidor", Checked, Enabled, Shown);
    addRow("restacao", "QRadioButton", "Estação", Unchecked, Enabled, Shown);
    // The server field starts disabled with its text preset while the server choice is checked.
    addRow("ed_servidor", "QLineEdit", "LOCALHOST", NotCheckable, Disabled, Shown);
    addRow("ed_base", "ButtonEdit", "C:\\Morvanta\\Server\\bd\\BASE.FDB", NotCheckable, Enabled,
           Shown);
    addRow("rFirebird", "QRadioButton", "Firebird", Checked, Enabled, Shown);
    // The alternative database choice and its user, password and port fields start hidden; the
    // placement rows put them beyond the sheet's right edge.
    addRow("rMySQL", "QRadioButton", "MySQL", Unchecked, Enabled, Hidden);
    addRow("ed_usuario", "QLineEdit", "", NotCheckable, Enabled, Hidden);
    addRow("ed_senha", "QLineEdit", "", NotCheckable, Enabled, Hidden);
    addRow("ed_porta", "QLineEdit", "", NotCheckable, Enabled, Hidden);
    addRow("AdvShapeButton1", "QToolButton", "", NotCheckable, Disabled, Shown);
    addLabel("lbl2", "Base:");
    addLabel("lbl3", "Servidor:");
    addLabel("Label5", "Banco de Dados:");
    addLabel("Label6", "Senha:", Hidden);
    addLabel("Label7", "Usuário:", Hidden);
    addLabel("Label8", "Porta:", Hidden);
    addLabel("Image2", "");
    addRow("dxBevel1", "QFrame", "", NotCheckable, Enabled, Shown);

    addRow("chk_ver_deb", "QCheckBox", "Verifica prestações em atraso", Unchecked, Enabled, Shown);
    addRow("chk_alt_cus", "QCheckBox", "Altera custo na compra", Unchecked, Enabled, Shown);
    addRow("chk_des_cli", "QCheckBox", "Desbloqueia cliente", Unchecked, Enabled, Shown);
    addRow("chk_bus_pre", "QCheckBox", "Busca preço", Unchecked, Enabled, Shown);
    addRow("chk_ver_dad", "QCheckBox", "Mostra rodapé de informações gerais", Unchecked, Enabled,
           Shown);
    addRow("chk_usa_nfe", "QCheckBox", "Usa NFe", Unchecked, Enabled, Shown);
    addRow("chk_lan_tot", "QCheckBox", "Lançar venda por valor total", Unchecked, Enabled, Shown);
    addRow("rmov_cartao", "QCheckBox", "Baixar automaticamente movimento de cartoes do dia",
           Unchecked, Enabled, Shown);
    addRow("cb_inf_sangria", "QCheckBox", "Informar destino da sangria do caixa", Unchecked,
           Enabled, Shown);
    addRow("ed_aju_usu", "QLineEdit", "1", NotCheckable, Enabled, Shown);
    addRow("ed_produtos", "DirectoryEdit", "", NotCheckable, Enabled, Shown);
    addRow("ed_clientes", "DirectoryEdit", "", NotCheckable, Enabled, Shown);
    addRow("gbBlock", "QGroupBox", "", NotCheckable, Enabled, Shown);
    addRow("cbBlock", "QCheckBox", "Auto-bloquear após", Unchecked, Enabled, Shown);
    // The idle time field starts disabled, with an empty mask, while cbBlock is unchecked.
    addRow("MaskEdit1", "MaskEdit", "  :  :  ", NotCheckable, Disabled, Shown);
    addLabel("lblblock", "minutos ocioso");
    addLabel("lbl1", "Imagens dos Produtos:");
    addLabel("lbl4", "Imagens dos Clientes:");
    addLabel("lbl6", "Nivel de exclusão:");

    addRow("PageView2", "PageView", "", NotCheckable, Enabled, Shown);
    addRow("PageSheet5", "PageSheet", "NF-e", NotCheckable, Enabled, Shown);
    addRow("PageSheet6", "PageSheet", "Orçamentos", NotCheckable, Enabled, Hidden);
    addRow("PageSheet7", "PageSheet", "Cotações", NotCheckable, Enabled, Hidden);
    addRow("PageSheet8", "PageSheet", "Financeiro", NotCheckable, Enabled, Hidden);
    addRow("Panel5", "QFrame", "", NotCheckable, Enabled, Shown);
    addRow("AdvGlowButton4", "GlowButton", "NF-e", NotCheckable, Enabled, Shown);
    addRow("AdvGlowButton5", "GlowButton", "Orçamentos", NotCheckable, Enabled, Shown);
    addRow("AdvGlowButton6", "GlowButton", "Cotações", NotCheckable, Enabled, Shown);
    addRow("AdvGlowButton7", "GlowButton", "Financeiro", NotCheckable, Enabled, Shown);
    // Each of the four columns adds six line edits, a memo, a check box and seven labels: 15 rows
    // each, 60 in all.
    for (const MailColumn &column : kMailColumns) {
        for (const char *edit : {column.host, column.port, column.user, column.password,
                                 column.subject, column.sender})
            addRow(edit, "QLineEdit", "", NotCheckable, Enabled, Shown);
        addRow(column.message, "QPlainTextEdit", "", NotCheckable, Enabled, Shown);
        addRow(column.secure, "QCheckBox", "SMTP exige conexão segura", Unchecked, Enabled, Shown);
        for (int i = 0; i < 6; ++i)
            addLabel(column.labels[i], QString::fromUtf8(kMailLabelCaptions[i]));
        addLabel(column.labels[6], QString::fromUtf8(column.senderCaption));
    }
}

// Searching the whole tree by name and expecting exactly one result catches both a missing control
// and a duplicated name.
void TestPrincipalModel::initialState()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QString, text);
    QFETCH(int, checked);
    QFETCH(bool, enabled);
    QFETCH(bool, hidden);

    Tfrmprincipal window;
    const QList<QWidget *> found = window.findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *control = found.constFirst();
    // On a kind mismatch the failure message carries the actual class name.
    QVERIFY2(control->inherits(kind.constData()), control->metaObject()->className());
    QCOMPARE(textOf(control), text);
    QCOMPARE(checkedOf(control), checked);
    QCOMPARE(control->isEnabled(), enabled);
    QCOMPARE(control->isHidden(), hidden);
}

// The members the window exposes must be the very controls that the stored names refer to; for the
// mail accounts a sample from the first and last account is checked.
void TestPrincipalModel::membersCarryTheirNames()
{
    Tfrmprincipal window;
    const DatabasePage &database = *window.databasePage;
    const FeaturesPage &features = *window.featuresPage;
    // accountPages and accountButtons are indexed by MailAccount values cast to int.
    const MailAccountPage *invoices = window.mailPage->accountPages[int(MailAccount::Invoices)];
    const MailAccountPage *finance = window.mailPage->accountPages[int(MailAccount::Finance)];
    const QList<QPair<const QObject *, const char *>> members = {
        {database.serverChoice, "rservidor"},       {database.workstationChoice, "restacao"},
        {database.serverField, "ed_servidor"},      {database.databaseField, "ed_base"},
        {database.firebirdChoice, "rFirebird"},     {database.mySqlChoice, "rMySQL"},
        {database.userField, "ed_usuario"},         {database.passwordField, "ed_senha"},
        {database.portField, "ed_porta"},           {database.serverPicture, "AdvShapeButton1"},
        {features.overdueInstalmentsBox, "chk_ver_deb"}, {features.changeCostBox, "chk_alt_cus"},
        {features.unblockCustomerBox, "chk_des_cli"},    {features.lookUpPriceBox, "chk_bus_pre"},
        {features.informationFooterBox, "chk_ver_dad"},  {features.deletionLevelField, "ed_aju_usu"},
        {features.saleByTotalBox, "chk_lan_tot"},        {features.electronicInvoiceBox, "chk_usa_nfe"},
        {features.productPicturesFolder, "ed_produtos"}, {features.customerPicturesFolder, "ed_clientes"},
        {features.autoLockGroup, "gbBlock"},             {features.autoLockBox, "cbBlock"},
        {features.idleTimeField, "MaskEdit1"},           {features.idleTimeUnit, "lblblock"},
        {features.cardMovementsBox, "rmov_cartao"},
        {features.cashWithdrawalTargetBox, "cb_inf_sangria"},
        {invoices->senderField, "edtFinanceiro"}, {invoices->hostField, "edtSmtpHost"},
        {finance->senderField, "Edit21"},         {finance->messageMemo, "Memo3"},
        {finance->secureConnection, "CheckBox3"}, {finance->passwordField, "Edit17"},
        {window.mailPage->accountView, "PageView2"}, {finance, "PageSheet8"},
        {window.mailPage->accountButtons[int(MailAccount::Finance)], "AdvGlowButton7"},
        {window.pageView, "PageView1"},           {window.databasePage, "PageSheet1"},
        {window.featuresPage, "PageSheet2"},      {window.mailPage, "PageSheet3"},
        {window.testConnectionButton, "AdvGlowButton1"}, {window.confirmButton, "AdvGlowButton2"},
        {window.cancelButton, "AdvGlowButton3"},  {window.pageButtons[0], "bt_config0001"},
        {window.pageButtons[1], "bt_config0002"}, {window.pageButtons[2], "bt_config0003"},
    };
    // Each pair's member must carry exactly that object name; the window itself must be named
    // frmprincipal, the parent name the placement rows use for top-level controls.
    for (const auto &[member, name] : members)
        QCOMPARE(member->objectName(), QString::fromLatin1(name));
    QCOMPARE(window.objectName(), QStringLiteral("frmprincipal"));
}

// Geometry is in the parent's coordinates, before any show. Some rectangles lie partly or wholly
// outside their parent: Panel3 starts at x -16, and Image1 at x 867 lies beyond the 705-pixel
// window.
void TestPrincipalModel::placement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    const auto row = [](const char *name, const char *parent, QRect geometry) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent)
                            << geometry;
    };
    row("Panel1", "frmprincipal", {0, 0, 705, 41});
    row("Panel2", "frmprincipal", {582, 41, 123, 325});
    row("Panel3", "frmprincipal", {-16, 45, 616, 53});
    row("Panel4", "frmprincipal", {-14, 40, 744, 5});
    row("PageView1", "frmprincipal", {3, 98, 584, 318});
    row("Label1", "frmprincipal", {301, 350, 204, 14});
    row("Image1", "frmprincipal", {867, 335, 501, 58});
    row("AdvGlowButton1", "Panel2", {11, 82, 105, 63});
    row("AdvGlowButton2", "Panel2", {11, 149, 105, 63});
    row("AdvGlowButton3", "Panel2", {11, 216, 105, 63});
    row("bt_config0001", "Panel3", {33, 6, 131, 41});
    row("bt_config0002", "Panel3", {170, 6, 144, 41});
    row("bt_config0003", "Panel3", {320, 6, 131, 41});
    row("PageSheet1", "PageView1", {0, 0, 584, 318});
    row("pnl1", "PageSheet1", {116, 16, 144, 21});
    row("rservidor", "pnl1", {5, 5, 73, 17});
    row("restacao", "pnl1", {77, 6, 73, 17});
    row("ed_servidor", "PageSheet1", {122, 54, 361, 19});
    row("ed_base", "PageSheet1", {122, 79, 361, 19});
    row("AdvShapeButton1", "PageSheet1", {6, 60, 61, 47});
    row("dxBevel1", "PageSheet1", {1, 181, 597, 4});
    row("rFirebird", "PageSheet1", {601, 150, 73, 17});
    row("rMySQL", "PageSheet1", {606, 130, 73, 17});
    row("ed_usuario", "PageSheet1", {608, 150, 227, 21});
    row("ed_senha", "PageSheet1", {608, 173, 227, 21});
    row("ed_porta", "PageSheet1", {608, 197, 227, 21});
    row("lbl2", "PageSheet1", {37, 83, 81, 13});
    row("lbl3", "PageSheet1", {37, 57, 81, 13});
    row("chk_ver_deb", "PageSheet2", {8, 59, 169, 17});
    row("chk_ver_dad", "PageSheet2", {186, 77, 207, 17});
    row("ed_aju_usu", "PageSheet2", {280, 56, 31, 19});
    row("ed_produtos", "PageSheet2", {122, 8, 361, 19});
    row("ed_clientes", "PageSheet2", {122, 32, 361, 19});
    row("gbBlock", "PageSheet2", {7, 129, 152, 56});
    row("cbBlock", "gbBlock", {8, 7, 117, 18});
    row("MaskEdit1", "gbBlock", {8, 29, 53, 21});
    row("rmov_cartao", "PageSheet2", {186, 131, 287, 17});
    row("cb_inf_sangria", "PageSheet2", {186, 150, 267, 17});
    row("PageView2", "PageSheet3", {2, 44, 584, 257});
    row("Panel5", "PageSheet3", {-1, 0, 593, 44});
    row("AdvGlowButton4", "Panel5", {11, 4, 103, 35});
    row("AdvGlowButton5", "Panel5", {119, 4, 103, 35});
    row("AdvGlowButton6", "Panel5", {227, 4, 103, 35});
    row("AdvGlowButton7", "Panel5", {335, 4, 103, 35});
    row("edtSmtpHost", "PageSheet5", {11, 21, 193, 19});
    row("Edit2", "PageSheet6", {209, 21, 51, 19});
    row("Memo2", "PageSheet7", {267, 21, 231, 101});
    row("Edit18", "PageSheet8", {11, 61, 120, 19});
    row("Edit3", "PageSheet6", {140, 61, 120, 19});
    row("Edit12", "PageSheet7", {11, 101, 249, 19});
    row("edtFinanceiro", "PageSheet5", {11, 144, 249, 19});
    row("cbEmailSSL", "PageSheet5", {267, 144, 167, 17});
    row("CheckBox3", "PageSheet8", {265, 144, 167, 17});
}

void TestPrincipalModel::placement()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);

    Tfrmprincipal window;
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    // Parents are compared by object name, so a control placed in a different widget with the same
    // geometry still fails.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
}

void TestPrincipalModel::windowFrame()
{
    Tfrmprincipal window;
    // Equal size, minimum and maximum fix the window at 705x366, so the user cannot resize it.
    QCOMPARE(window.size(), QSize(705, 366));
    QCOMPARE(window.minimumSize(), QSize(705, 366));
    QCOMPARE(window.maximumSize(), QSize(705, 366));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tavro 2018 - Config"));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The window manager may close it (the close rule asks the question).
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(window.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(window.font().pixelSize(), 11);
}

// The window's font is every control's; message boxes and file choosers, made later, keep the
// application's font.
void TestPrincipalModel::controlsAreMadeInTheWindowFontAndTheApplicationKeepsItsOwn()
{
    const QFont applicationFont = QApplication::font();
    // Precondition: were the application font already in the window's family, the checks below
    // could not tell the two apart.
    QVERIFY(applicationFont.family() != QStringLiteral("Tahoma"));
    Tfrmprincipal window;
    // Compared again after construction: building the window must leave the application font
    // unchanged.
    QCOMPARE(QApplication::font(), applicationFont);
    for (const char *name : {"ed_servidor", "lbl2", "chk_ver_deb", "edtSmtpHost", "Memo2", "lblblock"}) {
        const QFont font = named<QWidget>(window, name)->font();
        QCOMPARE(font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(font.pixelSize(), 11);
        QVERIFY(!font.bold());
    }
}

// Every caption fits where the user sees it, on each page and mail account. A label takes
// its caption's room when first drawn (or, sized to its caption, when first shown).
void TestPrincipalModel::captionsFit()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList cut;
    QSet<const QLabel *> seen;
    // Records an entry such as "cbBlock needs 120, has 117" whenever the text's advance is wider
    // than the room, so every overflow is reported together at the end.
    const auto check = [&cut](const QWidget *control, int room, const QString &caption) {
        const int needed = control->fontMetrics().horizontalAdvance(caption);
        if (needed > room)
            cut.append(QStringLiteral("%1 needs %2, has %3").arg(control->objectName()).arg(needed).arg(room));
    };
    const auto drawAndCheckLabels = [&] {
        // grab paints the window off screen so every label takes its drawn size before it is
        // measured; labels with an empty visible region are hidden, covered or outside and are
        // skipped.
        window.grab();
        for (QLabel *label : window.findChildren<QLabel *>()) {
            if (label->visibleRegion().isEmpty() || seen.contains(label))
                continue;
            seen.insert(label);
            check(label, label->contentsRect().width(), label->text());
        }
    };
    drawAndCheckLabels();
    // Opens Funcionalidades and Configurações, then the three mail accounts that are not current
    // at start; the NF-e labels are reached with Configurações, because PageSheet5 is then
    // current.
    for (const char *page : {"bt_config0002", "bt_config0003", "AdvGlowButton5", "AdvGlowButton6", "AdvGlowButton7"}) {
        named<GlowButton>(window, page)->click();
        drawAndCheckLabels();
    }
    // The captions the user sees; the others are hidden, covered by the pages or outside.
    QStringList seenNames;
    for (const QLabel *label : std::as_const(seen))
        seenNames.append(label->objectName());
    seenNames.sort();
    // Exactly these 35 labels must have been seen; any other label is never visible to the user
    // and is not measured.
    QCOMPARE(seenNames, (QStringList{"Label10", "Label11", "Label12", "Label13", "Label14", "Label15",
                                     "Label17", "Label18", "Label19", "Label20", "Label21", "Label22",
                                     "Label23", "Label25", "Label26", "Label27", "Label28", "Label29",
                                     "Label3",  "Label30", "Label31", "Label32", "Label33", "Label34",
                                     "Label35", "Label36", "Label37", "Label9",  "Panel1",  "lbl1",
                                     "lbl2",    "lbl3",    "lbl4",    "lbl6",    "lblblock"}));
    // Check boxes and radio buttons: the caption's part beside the mark.
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        // initFrom copies the button's state, font metrics and rectangle, so the style computes
        // the contents area beside the mark for this very button.
        QStyleOptionButton option;
        option.initFrom(button);
        QStyle::SubElement contents = QStyle::SE_CheckBoxContents;
        if (qobject_cast<QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QCheckBox *>(button))
            continue;
        const QRect room = button->style()->subElementRect(contents, &option, button);
        check(button, room.width(), button->text());
    }
    for (GlowButton *button : window.findChildren<GlowButton *>()) {
        // A GlowButton counts as cut when its preferred width is larger than its actual width;
        // only its name is recorded.
        if (button->sizeHint().width() > button->width())
            cut.append(button->objectName());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestPrincipalModel::pushButtonsNeverTakeTheFocus()
{
    Tfrmprincipal window;
    const QList<GlowButton *> buttons = window.findChildren<GlowButton *>();
    // Ten: three action buttons, three page buttons and four mail account buttons.
    QCOMPARE(buttons.size(), 10);
    for (const GlowButton *button : buttons)
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

// One row for the database password and one for each mail account's password.
void TestPrincipalModel::passwordFields_data()
{
    QTest::addColumn<QString>("field");
    for (const char *name : {"ed_senha", "edtSmtpPass", "Edit3", "Edit10", "Edit17"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Typed text stays in the field but only stars are shown.
void TestPrincipalModel::passwordFields()
{
    QFETCH(QString, field);
    Tfrmprincipal window;
    auto *edit = window.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    // Enabled and emptied first, so the typed text reaches the field whatever its initial state
    // and the result holds only what was typed.
    edit->setEnabled(true);
    edit->setText(QString());
    QTest::keyClicks(edit, QStringLiteral("Segredo 91"));
    QCOMPARE(edit->text(), QStringLiteral("Segredo 91"));
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    // Ten characters typed give ten stars.
    QCOMPARE(edit->displayText(), QStringLiteral("**********"));
    // The style's password character must also be the star, matching what displayText showed.
    QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), int('*'));
}

void TestPrincipalModel::tabOrderFollowsTheDesign()
{
    Tfrmprincipal window;
    // The design order; within each mail account the password field comes before the user field,
    // unlike the captions' order.
    const char *const expectedNames[] = {
        "rservidor", "restacao", "ed_servidor", "ed_base", "ed_usuario", "ed_senha",
        "AdvShapeButton1", "ed_porta", "rFirebird", "rMySQL", "chk_ver_deb", "chk_alt_cus",
        "chk_des_cli", "chk_bus_pre", "chk_ver_dad", "chk_usa_nfe", "chk_lan_tot", "ed_aju_usu",
        "ed_produtos", "ed_clientes", "MaskEdit1", "cbBlock", "rmov_cartao", "cb_inf_sangria",
        "edtSmtpHost", "edtSmtpPort", "mmEmailMsg", "edtSmtpPass", "edtSmtpUser", "edtEmailAssunto",
        "edtFinanceiro", "cbEmailSSL", "Edit1", "Edit2", "Memo1", "Edit3", "Edit4", "Edit5",
        "Edit7", "CheckBox1", "Edit8", "Edit9", "Memo2", "Edit10", "Edit11", "Edit12", "Edit14",
        "CheckBox2", "Edit15", "Edit16", "Memo3", "Edit17", "Edit18", "Edit19", "Edit21",
        "CheckBox3",
    };
    QList<QWidget *> expected;
    for (const char *name : expectedNames)
        expected += named<QWidget>(window, name);
    // The listed controls in the order the focus chain visits them from the first one;
    // inner parts of compound controls lie between them and are left out.
    QList<QWidget *> visited;
    // Starts at the first listed control and follows the circular focus chain until it returns;
    // each listed control is kept only on its first visit, so repeats cannot disturb the order.
    QWidget *current = expected.constFirst();
    do {
        if (expected.contains(current) && !visited.contains(current))
            visited.append(current);
        current = current->nextInFocusChain();
    } while (current != expected.constFirst());
    QCOMPARE(visited, expected);
}

void TestPrincipalModel::onlyTheSelectedRadioButtonIsATabStop()
{
    Tfrmprincipal window;
    // rservidor and rFirebird start checked (see initialState), so they alone are tab stops in
    // their pairs.
    QVERIFY(named<QRadioButton>(window, "rservidor")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(named<QRadioButton>(window, "restacao")->focusPolicy() & Qt::TabFocus));
    QVERIFY(named<QRadioButton>(window, "rFirebird")->focusPolicy() & Qt::TabFocus);
    QVERIFY(!(named<QRadioButton>(window, "rMySQL")->focusPolicy() & Qt::TabFocus));
}

// The binding table against the real window: each key the program writes is bound once, to
// a control that exists and can hold the key's encoding; the installer's key is not bound.
void TestPrincipalModel::everyStoredKeyHasAControlOfItsKind()
{
    Tfrmprincipal window;
    const BoundControls controls(window);
    QList<SettingId> bound;
    for (const ControlBinding &binding : controlBindings()) {
        // A key bound twice fails here, naming the control of the second binding.
        QVERIFY2(!bound.contains(binding.key), binding.control);
        bound << binding.key;
    }
    for (const SettingKey &entry : settingsSchema()) {
        // A key is bound exactly when the program writes it; a key it does not write must have no
        // control, and asking for one throws std::logic_error.
        QCOMPARE(bound.contains(entry.id), entry.writtenByProgram);
        if (!entry.writtenByProgram) {
            QVERIFY_THROWS_EXCEPTION(std::logic_error, controls.control(entry.id));
            continue;
        }
        const QWidget *control = controls.control(entry.id);
        // Each encoding needs a control able to hold it: flags a check box, the database kind a
        // radio button, plain and scrambled text a line edit, and memos a plain text edit.
        switch (entry.encoding) {
        case SettingEncoding::Flag:
        case SettingEncoding::SecureFlag:
            QVERIFY2(qobject_cast<const QCheckBox *>(control), qPrintable(entry.key));
            break;
        case SettingEncoding::DatabaseKind:
            QVERIFY2(qobject_cast<const QRadioButton *>(control), qPrintable(entry.key));
            break;
        case SettingEncoding::Text:
        case SettingEncoding::Scrambled:
            QVERIFY2(qobject_cast<const QLineEdit *>(control), qPrintable(entry.key));
            break;
        case SettingEncoding::Memo:
            QVERIFY2(qobject_cast<const QPlainTextEdit *>(control), qPrintable(entry.key));
            break;
        }
    }
    // The database copy key must read the same control as the database path.
    QCOMPARE(controls.control(SettingId::DatabaseCopy), controls.control(SettingId::DatabasePath));
}

QTEST_MAIN(TestPrincipalModel)
#include "tst_principal_model.moc"
