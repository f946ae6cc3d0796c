// Builds every control of the window at its designed place. Among the windowed controls of
// one parent the later one lies above; labels, pictures and the separator lie beneath them.

#include "Principal.h"

#include "DesignLayout.h"
#include "MailAccountPage.h"
#include "WindowConstants.h"
#include "settings/SettingsSchema.h"

using namespace DesignLayout;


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
    for (int account = 0; account < kMailAccountCount; ++account) {
        auto *mailPage = new MailAccountPage(kMailAccountDesigns[account], PageView2);
        PageView2->addPage(mailPage);
        mailAccountPages[account] = mailPage;
    }

    Panel5 = panel(page, "Panel5", {-1, 0, 593, 44}, kDarkGrey);
    const auto mailButton = [this](const char *name, const QString &caption, int left) {
        return glowButton(Panel5, name, caption, Pictures::mailAccount(), kMailPicture,
                          GlowButton::PictureSide::Left, {left, 4, 103, 35});
    };
    GlowButton **buttons[kMailAccountCount] = {&AdvGlowButton4, &AdvGlowButton5, &AdvGlowButton6,
                                                &AdvGlowButton7};
    const char *buttonNames[kMailAccountCount] = {"AdvGlowButton4", "AdvGlowButton5",
                                                  "AdvGlowButton6", "AdvGlowButton7"};
    for (int account = 0; account < kMailAccountCount; ++account) {
        *buttons[account] = mailButton(buttonNames[account],
                                       QString::fromUtf8(kMailAccountDesigns[account].caption),
                                       11 + 108 * account);
    }
}

void Tfrmprincipal::arrangeTabOrder()
{
    QList<QWidget *> order = {
        AdvGlowButton1, AdvGlowButton2, AdvGlowButton3,
        rservidor, restacao, ed_servidor, ed_base, ed_usuario, ed_senha, AdvShapeButton1,
        ed_porta, rFirebird, rMySQL,
        chk_ver_deb, chk_alt_cus, chk_des_cli, chk_bus_pre, chk_ver_dad, chk_usa_nfe,
        chk_lan_tot, ed_aju_usu, ed_produtos, ed_clientes, MaskEdit1, cbBlock, rmov_cartao,
        cb_inf_sangria,
    };
    for (const MailAccountPage *page : mailAccountPages)
        order += page->tabOrder();
    order += {
        AdvGlowButton4, AdvGlowButton5, AdvGlowButton6, AdvGlowButton7,
        bt_config0001, bt_config0002, bt_config0003,
    };
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
