#pragma once

#include "WindowPage.h"
#include "settings/SettingsSchema.h"

#include <array>

class GlowButton;
class MailAccountPage;
class PageView;

// "Configurações": the four mail accounts, one page each, chosen by the buttons above them.
class MailPage : public WindowPage
{
    Q_OBJECT
public:
    explicit MailPage(QWidget *parent);

    // The accounts' fields, then the account buttons.
    QList<QWidget *> tabOrder() const override;

    PageView *accountView = nullptr;
    // In MailAccount order, as their buttons.
    std::array<MailAccountPage *, kMailAccountCount> accountPages{};
    std::array<GlowButton *, kMailAccountCount> accountButtons{};
};
