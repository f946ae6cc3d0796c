#pragma once

#include "controls/PageSheet.h"
#include "settings/SettingsSchema.h"

#include <QList>

#include <array>

class GlowButton;
class MailAccountPage;
class PageView;

// "Configurações": the four mail accounts, one page each, chosen by the buttons above them.
class MailPage : public PageSheet
{
    Q_OBJECT
public:
    explicit MailPage(QWidget *parent);

    // The page's stops for Tab: the accounts' fields, then the account buttons.
    QList<QWidget *> tabOrder() const;

    PageView *accountView = nullptr;
    // In MailAccount order, as their buttons.
    std::array<MailAccountPage *, kMailAccountCount> accountPages{};
    std::array<GlowButton *, kMailAccountCount> accountButtons{};
};
