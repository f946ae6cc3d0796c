// Builds every control of the window at its designed place. Among the windowed controls of
// one parent the later one lies above; labels, pictures and the separator lie beneath them.

#include "Principal.h"

#include "controls/CharacterLimit.h"
#include "controls/ManagedCheckBox.h"
#include "controls/ManagedRadioButton.h"
#include "WindowConstants.h"
#include "WindowFont.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"
#include "pictures/Pictures.h"
#include "settings/settings_schema.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kHeaderBlue(0x3A, 0x84, 0xBA);
const QColor kOrange(0xFF, 0x80, 0x00);
const QColor kDarkGrey(0x53, 0x53, 0x53);
const QColor kFieldBlue(0x9D, 0xDD, 0xF2);
const QColor kLightOrange(0xFD, 0xC8, 0x80);
const QColor kBlack(0x00, 0x00, 0x00);

const QSize kLargePicture(40, 40);
const QSize kMailPicture(32, 32);

template <typename Control>
Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// Fusion tints a group box grey inside; the design's group is white like its page, inside a
// plain frame. Set on the group alone, its controls keep the window's style and font.
class UntintedGroupBoxStyle : public QProxyStyle
{
public:
    // On the application's own style; a proxy without one would take the desktop's.
    UntintedGroupBoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }
};

void fill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// Labels are drawn on their parent, beneath its windowed controls.
QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = place(new QLabel(caption, parent), name, geometry);
    label->setAlignment(alignment | Qt::AlignTop);
    label->lower();
    // Our font may run a pixel wider than the design's: grow away from the aligned edge
    // rather than cut the caption.
    const int missing = label->sizeHint().width() - geometry.width();
    if (missing > 0) {
        QRect grown = geometry;
        if (alignment & Qt::AlignRight)
            grown.setLeft(grown.left() - missing);
        else
            grown.setWidth(grown.width() + missing);
        label->setGeometry(grown);
    }
    return label;
}

// A label as wide and as high as its caption.
QLabel *autoSizeLabel(QWidget *parent, const char *name, const QString &caption, QPoint position)
{
    QLabel *sized = label(parent, name, caption, QRect(position, QSize(1, 1)));
    sized->adjustSize();
    return sized;
}

QLabel *emptyPicture(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *picture = place(new QLabel(parent), name, geometry);
    picture->setScaledContents(true);
    picture->lower();
    return picture;
}

QFrame *panel(QWidget *parent, const char *name, const QRect &geometry, const QColor &colour)
{
    auto *frame = place(new QFrame(parent), name, geometry);
    frame->setFrameShape(QFrame::NoFrame);
    fill(frame, colour);
    return frame;
}

void makeFlat(QWidget *field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kFieldBlue);
    field->setPalette(palette);
}

template <typename Field>
Field *flatField(Field *field, const char *name, const QRect &geometry)
{
    place(field, name, geometry);
    makeFlat(field);
    return field;
}

QLineEdit *flatEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    return flatField(new QLineEdit(parent), name, geometry);
}

QLineEdit *sunkenEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    return place(new QLineEdit(parent), name, geometry);
}

// A password field shows "*" for each character, whatever the style's own
// password character is.
QLineEdit *hideTyping(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return edit;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption,
                    const QRect &geometry)
{
    return place(new ManagedCheckBox(caption, parent), name, geometry);
}

QRadioButton *radioButton(QWidget *parent, const char *name, const QString &caption,
                          const QRect &geometry, bool selected)
{
    auto *radio = place(new ManagedRadioButton(caption, parent), name, geometry);
    radio->setChecked(selected);
    radio->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    return radio;
}

GlowButton *glowButton(QWidget *parent, const char *name, const QString &caption,
                       const QIcon &picture, const QSize &pictureSize,
                       GlowButton::PictureSide side, const QRect &geometry)
{
    return place(new GlowButton(caption, picture, pictureSize, side, parent), name, geometry);
}

PageSheet *pageSheet(PageView *view, const char *name, const QString &caption,
                     const QColor &colour)
{
    auto *page = new PageSheet(caption, view);
    page->setObjectName(QLatin1String(name));
    fill(page, colour);
    view->addPage(page);
    return page;
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *memo = flatField(new QPlainTextEdit(parent), name, geometry);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    return memo;
}

// The names of one mail page's controls, in the page's drawing order.
struct MailPageNames {
    const char *hostLabel, *portLabel, *messageLabel, *userLabel, *passwordLabel, *subjectLabel,
        *senderLabel;
    const char *host, *port, *message, *user, *password, *subject, *sender, *secure;
};

struct MailPage {
    QLabel *hostLabel, *portLabel, *messageLabel, *userLabel, *passwordLabel, *subjectLabel,
        *senderLabel;
    QLineEdit *host, *port;
    QPlainTextEdit *message;
    QLineEdit *user, *password, *subject, *sender;
    QCheckBox *secure;
};

MailPage buildMailPage(PageSheet *page, const MailPageNames &names, const QString &senderCaption,
                       int secureLeft)
{
    MailPage built{};
    built.hostLabel = autoSizeLabel(page, names.hostLabel, QStringLiteral("Servidor SMTP"), {11, 5});
    built.portLabel = autoSizeLabel(page, names.portLabel, QStringLiteral("Porta"), {209, 5});
    built.messageLabel =
        autoSizeLabel(page, names.messageLabel, QStringLiteral("Mensagem do Email"), {275, 5});
    built.userLabel = autoSizeLabel(page, names.userLabel, QStringLiteral("Usuário"), {11, 45});
    built.passwordLabel = autoSizeLabel(page, names.passwordLabel, QStringLiteral("Senha"), {140, 45});
    built.subjectLabel =
        autoSizeLabel(page, names.subjectLabel, QStringLiteral("Assunto do email enviado"), {11, 85});
    built.senderLabel = autoSizeLabel(page, names.senderLabel, senderCaption, {13, 127});
    built.host = flatEdit(page, names.host, {11, 21, 193, 19});
    built.port = flatEdit(page, names.port, {209, 21, 51, 19});
    built.message = memo(page, names.message, {267, 21, 231, 101});
    built.user = flatEdit(page, names.user, {11, 61, 120, 19});
    // Mail passwords are masked like the database password: someone looking
    // over the installer's shoulder must not read them. The file keeps them in
    // clear, as the main programs read them.
    built.password = hideTyping(flatEdit(page, names.password, {140, 61, 120, 19}));
    built.subject = flatEdit(page, names.subject, {11, 101, 249, 19});
    built.sender = flatEdit(page, names.sender, {11, 144, 249, 19});
    built.secure = checkBox(page, names.secure, QStringLiteral("SMTP exige conexão segura"),
                            {secureLeft, 144, 167, 17});
    return built;
}

} // namespace

void Tfrmprincipal::buildLayout()
{
    setWindowTitle(QStringLiteral("Tavro 2018 - Config"));
    setWindowIcon(Pictures::application());
    setFixedSize(705, 366);
    setFont(windowFont());
    fill(this, kWhite);
    buildDecoration();
    buildActionButtons();
    PageView1 = place(new PageView(this), "PageView1", {3, 98, 584, 318});
    PageSheet1 = pageSheet(PageView1, "PageSheet1", QStringLiteral("Banco de Dados"), kWhite);
    PageSheet2 = pageSheet(PageView1, "PageSheet2", QStringLiteral("Funcionalidades"), kWhite);
    PageSheet3 = pageSheet(PageView1, "PageSheet3", QStringLiteral("Configurações"), kWhite);
    buildDatabasePage();
    buildFeaturesPage();
    buildSettingsPage();
    buildBands();
    arrangeTabOrder();
}

void Tfrmprincipal::buildDecoration()
{
    Label1 = label(this, "Label1", QStringLiteral("Configurações Iniciais do Sistema"),
                   {301, 350, 204, 14});
    Label1->setFont(windowFont(12, true));
    setTextColour(Label1, kBlack);
    Label2 = label(this, "Label2",
                   QStringLiteral("Informe os parâmetros de configurações para este computador."),
                   {864, 363, 308, 13});
    setTextColour(Label2, kBlack);
    Image1 = emptyPicture(this, "Image1", {867, 335, 501, 58});
}

void Tfrmprincipal::buildActionButtons()
{
    Panel2 = panel(this, "Panel2", {582, 41, 123, 325}, kHeaderBlue);
    const auto action = [this](const char *name, const QString &caption, const QIcon &picture,
                               int top) {
        GlowButton *button = glowButton(Panel2, name, caption, picture, kLargePicture,
                                        GlowButton::PictureSide::Above, {11, top, 105, 63});
        button->setFont(windowFont(11, true));
        return button;
    };
    AdvGlowButton1 = action("AdvGlowButton1", QStringLiteral("&Testar Conexão"),
                            Pictures::testConnection(), 82);
    AdvGlowButton2 = action("AdvGlowButton2", QStringLiteral("&Confirmar"), Pictures::confirm(),
                            149);
    AdvGlowButton3 = action("AdvGlowButton3", QStringLiteral("Cancela&r"), Pictures::cancel(),
                            216);
}

// The header, the band of the main page buttons and the orange line between them.
void Tfrmprincipal::buildBands()
{
    auto *title = place(new QLabel(QStringLiteral("Tavro 2018 - Configuração"), this), "Panel1",
                        {0, 0, 705, 41});
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    title->setFont(titleFont);
    fill(title, kHeaderBlue);
    setTextColour(title, kWhite);
    Panel1 = title;

    Panel3 = panel(this, "Panel3", {-16, 45, 616, 53}, kHeaderBlue);
    const auto pageButton = [this](const char *name, const QString &caption,
                                   const QIcon &picture, const QRect &geometry) {
        return glowButton(Panel3, name, caption, picture, kLargePicture,
                          GlowButton::PictureSide::Left, geometry);
    };
    bt_config0001 = pageButton("bt_config0001", QStringLiteral("Banco de Dados"),
                               Pictures::database(), {33, 6, 131, 41});
    bt_config0002 = pageButton("bt_config0002", QStringLiteral("Funcionalidades"),
                               Pictures::features(), {170, 6, 144, 41});
    bt_config0003 = pageButton("bt_config0003", QStringLiteral("Configurações"),
                               Pictures::settings(), {320, 6, 131, 41});

    Panel4 = panel(this, "Panel4", {-14, 40, 744, 5}, kOrange);
}

void Tfrmprincipal::buildDatabasePage()
{
    QWidget *page = PageSheet1;
    lbl2 = label(page, "lbl2", QStringLiteral("Base:"), {37, 83, 81, 13}, Qt::AlignRight);
    lbl3 = label(page, "lbl3", QStringLiteral("Servidor:"), {37, 57, 81, 13}, Qt::AlignRight);
    Label5 = label(page, "Label5", QStringLiteral("Banco de Dados:"), {610, 131, 81, 13},
                   Qt::AlignRight);
    dxBevel1 = place(new QFrame(page), "dxBevel1", {1, 181, 597, 4});
    dxBevel1->setFrameShape(QFrame::HLine);
    dxBevel1->setFrameShadow(QFrame::Sunken);
    dxBevel1->lower();
    Label6 = label(page, "Label6", QStringLiteral("Senha:"), {599, 176, 49, 13}, Qt::AlignRight);
    Label7 = label(page, "Label7", QStringLiteral("Usuário:"), {599, 153, 49, 13}, Qt::AlignRight);
    Label8 = label(page, "Label8", QStringLiteral("Porta:"), {601, 200, 49, 13}, Qt::AlignRight);
    Label6->hide();
    Label7->hide();
    Label8->hide();
    Image2 = emptyPicture(page, "Image2", {604, 141, 60, 53});

    pnl1 = panel(page, "pnl1", {116, 16, 144, 21}, kWhite);
    rservidor = radioButton(pnl1, "rservidor", QStringLiteral("Servidor"), {5, 5, 73, 17}, true);
    restacao = radioButton(pnl1, "restacao", QStringLiteral("Estação"), {77, 6, 73, 17}, false);

    ed_servidor = flatEdit(page, "ed_servidor", {122, 54, 361, 19});
    ed_servidor->setText(WindowText::LocalServer);
    ed_servidor->setEnabled(false);
    ed_base = flatField(new ButtonEdit(page), "ed_base", {122, 79, 361, 19});
    ed_base->setText(settingKey(SettingId::DatabasePath).readDefault);
    ed_base->setButtonPicture(Pictures::magnifier());

    AdvShapeButton1 = place(new QToolButton(page), "AdvShapeButton1", {6, 60, 61, 47});
    AdvShapeButton1->setIcon(Pictures::server());
    AdvShapeButton1->setIconSize(kLargePicture);
    AdvShapeButton1->setAutoRaise(true);
    AdvShapeButton1->setFocusPolicy(Qt::NoFocus);
    AdvShapeButton1->setEnabled(false);

    rFirebird = radioButton(page, "rFirebird", QStringLiteral("Firebird"), {601, 150, 73, 17}, true);
    rMySQL = radioButton(page, "rMySQL", QStringLiteral("MySQL"), {606, 130, 73, 17}, false);
    rMySQL->hide();
    ed_senha = hideTyping(sunkenEdit(page, "ed_senha", {608, 173, 227, 21}));
    ed_usuario = sunkenEdit(page, "ed_usuario", {608, 150, 227, 21});
    ed_porta = sunkenEdit(page, "ed_porta", {608, 197, 227, 21});
    ed_senha->hide();
    ed_usuario->hide();
    ed_porta->hide();
}

void Tfrmprincipal::buildFeaturesPage()
{
    QWidget *page = PageSheet2;
    lbl1 = label(page, "lbl1", QStringLiteral("Imagens dos Produtos:"), {0, 12, 118, 13},
                 Qt::AlignRight);
    lbl4 = label(page, "lbl4", QStringLiteral("Imagens dos Clientes:"), {0, 36, 118, 13},
                 Qt::AlignRight);
    lbl6 = label(page, "lbl6", QStringLiteral("Nivel de exclusão:"), {178, 59, 96, 13},
                 Qt::AlignRight);
    chk_ver_deb = checkBox(page, "chk_ver_deb", QStringLiteral("Verifica prestações em atraso"),
                           {8, 59, 169, 17});
    chk_alt_cus = checkBox(page, "chk_alt_cus", QStringLiteral("Altera custo na compra"),
                           {8, 77, 137, 17});
    chk_des_cli = checkBox(page, "chk_des_cli", QStringLiteral("Desbloqueia cliente"),
                           {8, 95, 121, 17});
    chk_bus_pre = checkBox(page, "chk_bus_pre", QStringLiteral("Busca preço"), {8, 113, 97, 17});
    chk_ver_dad = checkBox(page, "chk_ver_dad",
                           QStringLiteral("Mostra rodapé de informações gerais"),
                           {186, 77, 207, 17});
    ed_aju_usu = flatEdit(page, "ed_aju_usu", {280, 56, 31, 19});
    ed_aju_usu->setText(QStringLiteral("1"));
    new CharacterLimit(ed_aju_usu, 1);
    chk_lan_tot = checkBox(page, "chk_lan_tot", QStringLiteral("Lançar venda por valor total"),
                           {186, 113, 167, 17});
    chk_usa_nfe = checkBox(page, "chk_usa_nfe", QStringLiteral("Usa NFe"), {186, 95, 97, 17});
    ed_produtos = flatField(new DirectoryEdit(page), "ed_produtos", {122, 8, 361, 19});
    ed_clientes = flatField(new DirectoryEdit(page), "ed_clientes", {122, 32, 361, 19});

    gbBlock = place(new QGroupBox(page), "gbBlock", {7, 129, 152, 56});
    auto *groupStyle = new UntintedGroupBoxStyle;
    groupStyle->setParent(this); // made after the group, so it outlives it
    gbBlock->setStyle(groupStyle);
    cbBlock = checkBox(gbBlock, "cbBlock", QStringLiteral("Auto-bloquear após"), {8, 7, 117, 18});
    MaskEdit1 = flatField(new MaskEdit(gbBlock), "MaskEdit1", {8, 29, 53, 21});
    MaskEdit1->setEnabled(false);
    lblblock = autoSizeLabel(gbBlock, "lblblock", QStringLiteral("minutos ocioso"), {67, 33});

    rmov_cartao = checkBox(page, "rmov_cartao",
                           QStringLiteral("Baixar automaticamente movimento de cartoes do dia"),
                           {186, 131, 287, 17});
    cb_inf_sangria = checkBox(page, "cb_inf_sangria",
                              QStringLiteral("Informar destino da sangria do caixa"),
                              {186, 150, 267, 17});
}

void Tfrmprincipal::buildSettingsPage()
{
    QWidget *page = PageSheet3;
    PageView2 = place(new PageView(page), "PageView2", {2, 44, 584, 257});
    PageSheet5 = pageSheet(PageView2, "PageSheet5", QStringLiteral("NF-e"), kWhite);
    PageSheet6 = pageSheet(PageView2, "PageSheet6", QStringLiteral("Orçamentos"), kLightOrange);
    PageSheet7 = pageSheet(PageView2, "PageSheet7", QStringLiteral("Cotações"), kLightOrange);
    PageSheet8 = pageSheet(PageView2, "PageSheet8", QStringLiteral("Financeiro"), kLightOrange);
    buildMailPages();

    Panel5 = panel(page, "Panel5", {-1, 0, 593, 44}, kDarkGrey);
    const auto mailButton = [this](const char *name, const QString &caption, int left) {
        return glowButton(Panel5, name, caption, Pictures::mailAccount(), kMailPicture,
                          GlowButton::PictureSide::Left, {left, 4, 103, 35});
    };
    AdvGlowButton4 = mailButton("AdvGlowButton4", QStringLiteral("NF-e"), 11);
    AdvGlowButton5 = mailButton("AdvGlowButton5", QStringLiteral("Orçamentos"), 119);
    AdvGlowButton6 = mailButton("AdvGlowButton6", QStringLiteral("Cotações"), 227);
    AdvGlowButton7 = mailButton("AdvGlowButton7", QStringLiteral("Financeiro"), 335);
}

void Tfrmprincipal::buildMailPages()
{
    const MailPage nfe = buildMailPage(
        PageSheet5,
        {"Label31", "Label32", "Label36", "Label33", "Label34", "Label35", "Label3", "edtSmtpHost",
         "edtSmtpPort", "mmEmailMsg", "edtSmtpUser", "edtSmtpPass", "edtEmailAssunto",
         "edtFinanceiro", "cbEmailSSL"},
        QStringLiteral("Email Remetente Para NF-e"), 267);
    Label31 = nfe.hostLabel, Label32 = nfe.portLabel, Label36 = nfe.messageLabel;
    Label33 = nfe.userLabel, Label34 = nfe.passwordLabel, Label35 = nfe.subjectLabel;
    Label3 = nfe.senderLabel;
    edtSmtpHost = nfe.host, edtSmtpPort = nfe.port, mmEmailMsg = nfe.message;
    edtSmtpUser = nfe.user, edtSmtpPass = nfe.password, edtEmailAssunto = nfe.subject;
    edtFinanceiro = nfe.sender, cbEmailSSL = nfe.secure;

    const MailPage quotes = buildMailPage(
        PageSheet6,
        {"Label9", "Label10", "Label11", "Label13", "Label12", "Label14", "Label15", "Edit1",
         "Edit2", "Memo1", "Edit4", "Edit3", "Edit5", "Edit7", "CheckBox1"},
        QStringLiteral("Email Remetente Para Orçamentos"), 267);
    Label9 = quotes.hostLabel, Label10 = quotes.portLabel, Label11 = quotes.messageLabel;
    Label13 = quotes.userLabel, Label12 = quotes.passwordLabel, Label14 = quotes.subjectLabel;
    Label15 = quotes.senderLabel;
    Edit1 = quotes.host, Edit2 = quotes.port, Memo1 = quotes.message;
    Edit4 = quotes.user, Edit3 = quotes.password, Edit5 = quotes.subject;
    Edit7 = quotes.sender, CheckBox1 = quotes.secure;

    const MailPage prices = buildMailPage(
        PageSheet7,
        {"Label17", "Label18", "Label19", "Label21", "Label20", "Label22", "Label23", "Edit8",
         "Edit9", "Memo2", "Edit11", "Edit10", "Edit12", "Edit14", "CheckBox2"},
        QStringLiteral("Email Remetente Para Cotações"), 267);
    Label17 = prices.hostLabel, Label18 = prices.portLabel, Label19 = prices.messageLabel;
    Label21 = prices.userLabel, Label20 = prices.passwordLabel, Label22 = prices.subjectLabel;
    Label23 = prices.senderLabel;
    Edit8 = prices.host, Edit9 = prices.port, Memo2 = prices.message;
    Edit11 = prices.user, Edit10 = prices.password, Edit12 = prices.subject;
    Edit14 = prices.sender, CheckBox2 = prices.secure;

    const MailPage finance = buildMailPage(
        PageSheet8,
        {"Label25", "Label26", "Label27", "Label29", "Label28", "Label30", "Label37", "Edit15",
         "Edit16", "Memo3", "Edit18", "Edit17", "Edit19", "Edit21", "CheckBox3"},
        QStringLiteral("Email Remetente Para Financeiro"), 265);
    Label25 = finance.hostLabel, Label26 = finance.portLabel, Label27 = finance.messageLabel;
    Label29 = finance.userLabel, Label28 = finance.passwordLabel, Label30 = finance.subjectLabel;
    Label37 = finance.senderLabel;
    Edit15 = finance.host, Edit16 = finance.port, Memo3 = finance.message;
    Edit18 = finance.user, Edit17 = finance.password, Edit19 = finance.subject;
    Edit21 = finance.sender, CheckBox3 = finance.secure;
}

void Tfrmprincipal::arrangeTabOrder()
{
    const QList<QWidget *> order = {
        AdvGlowButton1, AdvGlowButton2, AdvGlowButton3,
        rservidor, restacao, ed_servidor, ed_base, ed_usuario, ed_senha, AdvShapeButton1,
        ed_porta, rFirebird, rMySQL,
        chk_ver_deb, chk_alt_cus, chk_des_cli, chk_bus_pre, chk_ver_dad, chk_usa_nfe,
        chk_lan_tot, ed_aju_usu, ed_produtos, ed_clientes, MaskEdit1, cbBlock, rmov_cartao,
        cb_inf_sangria,
        edtSmtpHost, edtSmtpPort, mmEmailMsg, edtSmtpPass, edtSmtpUser, edtEmailAssunto,
        edtFinanceiro, cbEmailSSL,
        Edit1, Edit2, Memo1, Edit3, Edit4, Edit5, Edit7, CheckBox1,
        Edit8, Edit9, Memo2, Edit10, Edit11, Edit12, Edit14, CheckBox2,
        Edit15, Edit16, Memo3, Edit17, Edit18, Edit19, Edit21, CheckBox3,
        AdvGlowButton4, AdvGlowButton5, AdvGlowButton6, AdvGlowButton7,
        bt_config0001, bt_config0002, bt_config0003,
    };
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
