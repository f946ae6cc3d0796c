#pragma once

#include "WindowPage.h"
#include "settings/SettingsSchema.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// What tells one mail account's page from the others: its account, caption, colour and the
// design names of its controls (the tests and fixtures find the controls by these names).
struct MailAccountDesign
{
    MailAccount account;
    const char *sheetName;
    const char *caption;
    bool highlighted; // light orange, where the first page is white
    const char *senderCaption;
    int secureLeft;
    const char *hostLabel, *portLabel, *messageLabel, *userLabel, *passwordLabel, *subjectLabel,
        *senderLabel;
    const char *host, *port, *message, *user, *password, *subject, *sender, *secure;
};

// The four accounts, in the order of their pages and buttons.
extern const MailAccountDesign kMailAccountDesigns[kMailAccountCount];

// The page of one mail account: the eight settings of the account, each under its caption.
class MailAccountPage : public WindowPage
{
    Q_OBJECT
public:
    MailAccountPage(const MailAccountDesign &design, QWidget *parent);

    QList<QWidget *> tabOrder() const override;

    QLineEdit *hostField = nullptr;
    QLineEdit *portField = nullptr;
    QLineEdit *userField = nullptr;
    QLineEdit *passwordField = nullptr;
    QLineEdit *subjectField = nullptr;
    QLineEdit *senderField = nullptr;
    QCheckBox *secureConnection = nullptr;
    QPlainTextEdit *messageMemo = nullptr;
};
