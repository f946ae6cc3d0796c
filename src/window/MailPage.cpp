/*
 * Builds the "Configurações" page: a page view holding one MailAccountPage per account, in design
 * order, under a dark band with one button per account. A button's index is also its page's index,
 * so a click selects that page. tabOrder() joins the pages' orders and then appends the buttons.
 */
#include "MailPage.h"

#include "DesignLayout.h"
#include "seams/Guard.h"
#include "MailAccountPage.h"

using namespace DesignLayout;

namespace {

const char *const kAccountButtonNames[kMailAccountCount] = {"AdvGlowButton4", "AdvGlowButton5",
                                                           "AdvGlowButton6", "AdvGlowButton7"};

} // namespace

MailPage::MailPage(QWidget *parent)
    : WindowPage(QStringLiteral("Configurações"), "PageSheet3", kWhite, parent)
{
    accountView = place(new PageView(this), "PageView2", {2, 44, 584, 257});
    for (int account = 0; account < kMailAccountCount; ++account) {
        accountPages[account] = new MailAccountPage(kMailAccountDesigns[account], accountView);
        accountView->addPage(accountPages[account]);
    }

    QFrame *buttonBand = panel(this, "Panel5", {-1, 0, 593, 44}, kDarkGrey);
    for (int account = 0; account < kMailAccountCount; ++account) {
        // The buttons start 108 apart and are 103 wide, leaving a gap of 5. For example, account 3
        // starts at 11 + 108 × 3 = 335.
        GlowButton *button = glowButton(
            buttonBand, kAccountButtonNames[account],
            QString::fromUtf8(kMailAccountDesigns[account].caption), Pictures::mailAccount(),
            kMailPicture, GlowButton::PictureSide::Left, {11 + 108 * account, 4, 103, 35});
        connect(button, &QAbstractButton::clicked, this,
                [this, account] { guarded([=] { accountView->selectPage(account); }); });
        accountButtons[account] = button;
    }
}

QList<QWidget *> MailPage::tabOrder() const
{
    QList<QWidget *> order;
    // The orders of all four pages are included, even for pages not currently shown.
    for (const MailAccountPage *page : accountPages)
        order += page->tabOrder();
    for (GlowButton *button : accountButtons)
        order += button;
    return order;
}
