// Builds the window's frame at its designed place: the header, the page buttons, the action
// buttons and the pages, which build their own controls. Among the windowed controls of one
// parent the later one lies above; labels, pictures and the separator lie beneath them.

#include "Principal.h"

#include "DatabasePage.h"
#include "DesignLayout.h"
#include "FeaturesPage.h"
#include "MailPage.h"

using namespace DesignLayout;

// Both buildLayout and arrangeTabOrder walk the pages in this order, so it sets the order in which
// pages are added to the page view and in which their Tab stops are chained.
std::array<WindowPage *, 3> Tfrmprincipal::pages() const
{
    return {databasePage, featuresPage, mailPage};
}

void Tfrmprincipal::buildLayout()
{
    setWindowTitle(QStringLiteral("Tavro 2018 - Config"));
    setWindowIcon(Pictures::application());
    setFixedSize(705, 366);
    setFont(windowFont());
    // Lives until buildLayout returns, so every control built below is made in the window's font,
    // and the application gets its own font back afterwards.
    const ApplicationFontWhileBuilding controlsInTheWindowFont(font());
    fill(this, kWhite);
    // The build order sets the stacking: among the windowed controls of one parent, a control
    // built later lies above one built earlier.
    buildDecoration();
    buildActionButtons();
    pageView = place(new PageView(this), "PageView1", {3, 98, 584, 318});
    // The pages must exist before buildBands, which takes the page buttons' captions from them,
    // and before arrangeTabOrder, which asks each page for its stops.
    databasePage = new DatabasePage(*this, pageView);
    featuresPage = new FeaturesPage(*this, pageView);
    mailPage = new MailPage(pageView);
    // Pages are added in pages() order, the same order as the page buttons in buildBands.
    for (WindowPage *page : pages())
        pageView->addPage(page);
    buildBands();
    // Runs last, when every control it chains exists.
    arrangeTabOrder();
}

void Tfrmprincipal::buildDecoration()
{
    QLabel *title = label(this, "Label1", QStringLiteral("Configurações Iniciais do Sistema"),
                          {301, 350, 204, 14});
    title->setFont(windowFont(12, true));
    setTextColour(title, kBlack);
    QLabel *subtitle = label(this, "Label2",
                             QStringLiteral("Informe os parâmetros de configurações para este computador."),
                             {864, 363, 308, 13});
    setTextColour(subtitle, kBlack);
    emptyPicture(this, "Image1", {867, 335, 501, 58});
}

void Tfrmprincipal::buildActionButtons()
{
    // The band spans x 582 to 705 and y 41 to 366, so it reaches the window's right and bottom
    // edges (582+123=705, 41+325=366).
    QFrame *band = panel(this, "Panel2", {582, 41, 123, 325}, kHeaderBlue);
    // Each action button is 105 by 63 at x 11 in the band, with its picture above the caption; the
    // tops 82, 149 and 216 step by 67, leaving a 4-pixel gap between buttons.
    const auto action = [band](const char *name, const QString &caption, const QIcon &picture,
                               int top) {
        GlowButton *button = glowButton(band, name, caption, picture, kLargePicture,
                                        GlowButton::PictureSide::Above, {11, top, 105, 63});
        button->setFont(windowFont(11, true));
        return button;
    };
    testConnectionButton = action("AdvGlowButton1", QStringLiteral("&Testar Conexão"),
                                  Pictures::testConnection(), 82);
    confirmButton = action("AdvGlowButton2", QStringLiteral("&Confirmar"), Pictures::confirm(),
                           149);
    cancelButton = action("AdvGlowButton3", QStringLiteral("Cancela&r"), Pictures::cancel(), 216);
}

// The header, the band of the page buttons and the orange line between them.
void Tfrmprincipal::buildBands()
{
    // The header fills y 0 to 41 across the whole 705-pixel width, directly above the action
    // band's top at 41.
    auto *title = place(new QLabel(QStringLiteral("Tavro 2018 - Configuração"), this), "Panel1",
                        {0, 0, 705, 41});
    title->setAlignment(Qt::AlignCenter);
    // The SansSerif hint lets font matching pick a sans-serif when Verdana is not installed.
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    title->setFont(titleFont);
    fill(title, kHeaderBlue);
    setTextColour(title, kWhite);

    // The band covers y 45 to 98, ending where the page view begins.
    QFrame *band = panel(this, "Panel3", {-16, 45, 616, 53}, kHeaderBlue);
    const auto pageButton = [band](const char *name, const QString &caption,
                                   const QIcon &picture, const QRect &geometry) {
        return glowButton(band, name, caption, picture, kLargePicture,
                          GlowButton::PictureSide::Left, geometry);
    };
    // Each page button sits 6 pixels after the previous one: 33+131+6=170 and 170+144+6=320. The
    // buttons follow the order of pages().
    pageButtons = {
        pageButton("bt_config0001", databasePage->caption(), Pictures::database(),
                   {33, 6, 131, 41}),
        pageButton("bt_config0002", featuresPage->caption(), Pictures::features(),
                   {170, 6, 144, 41}),
        pageButton("bt_config0003", mailPage->caption(), Pictures::settings(), {320, 6, 131, 41}),
    };

    // The orange line spans y 40 to 45, between the header and the page-button band.
    panel(this, "Panel4", {-14, 40, 744, 5}, kOrange);
}

void Tfrmprincipal::arrangeTabOrder()
{
    // Tab goes through the action buttons, then each page's stops in pages() order, then the page
    // buttons.
    QList<QWidget *> order = {testConnectionButton, confirmButton, cancelButton};
    for (const WindowPage *page : pages())
        order += page->tabOrder();
    for (GlowButton *button : pageButtons)
        order += button;
    // Chains each pair of neighbours, so n widgets take n-1 calls.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
