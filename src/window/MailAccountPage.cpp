/*
 * Builds the page of one mail account from its entry in kMailAccountDesigns. Each entry gives the
 * sheet name, caption, colour, sender caption, the left edge of the secure-connection box and the
 * design names of fifteen controls. The constructor places every label and field at fixed design
 * coordinates under those names. tabOrder() gives the order in which focus walks through the
 * account's eight settings.
 */
#include "MailAccountPage.h"

#include "DesignLayout.h"

using namespace DesignLayout;

// Entries follow MailAccount order. Only the first is not highlighted, so its page is white and
// the other three are light orange. The secure box starts at 267 on three pages and at 265 on
// Finance.
const MailAccountDesign kMailAccountDesigns[kMailAccountCount] = {
    {MailAccount::Invoices, "PageSheet5", "NF-e", false, "Email Remetente Para NF-e", 267,
     "Label31", "Label32", "Label36", "Label33", "Label34", "Label35", "Label3",
     "edtSmtpHost", "edtSmtpPort", "mmEmailMsg", "edtSmtpUser", "edtSmtpPass", "edtEmailAssunto",
     "edtFinanceiro", "cbEmailSSL"},
    {MailAccount::Quotes, "PageSheet6", "Orçamentos", true, "Email Remetente Para Orçamentos", 267,
     "Label9", "Label10", "Label11", "Label13", "Label12", "Label14", "Label15",
     "Edit1", "Edit2", "Memo1", "Edit4", "Edit3", "Edit5", "Edit7", "CheckBox1"},
    {MailAccount::Purchases, "PageSheet7", "Cotações", true, "Email Remetente Para Cotações", 267,
     "Label17", "Label18", "Label19", "Label21", "Label20", "Label22", "Label23",
     "Edit8", "Edit9", "Memo2", "Edit11", "Edit10", "Edit12", "Edit14", "CheckBox2"},
    {MailAccount::Finance, "PageSheet8", "Financeiro", true, "Email Remetente Para Financeiro", 265,
     "Label25", "Label26", "Label27", "Label29", "Label28", "Label30", "Label37",
     "Edit15", "Edit16", "Memo3", "Edit18", "Edit17", "Edit19", "Edit21", "CheckBox3"},
};

// The captions are decoded as UTF-8 because they hold non-ASCII letters such as "Orçamentos".
MailAccountPage::MailAccountPage(const MailAccountDesign &design, QWidget *parent)
    : WindowPage(QString::fromUtf8(design.caption), design.sheetName,
                 design.highlighted ? kLightOrange : kWhite, parent)
{
    // Labels first: they lie beneath the fields.
    autoSizeLabel(this, design.hostLabel, QStringLiteral("Servidor SMTP"), {11, 5});
    autoSizeLabel(this, design.portLabel, QStringLiteral("Porta"), {209, 5});
    autoSizeLabel(this, design.messageLabel, QStringLiteral("Mensagem do Email"), {275, 5});
    autoSizeLabel(this, design.userLabel, QStringLiteral("Usuário"), {11, 45});
    autoSizeLabel(this, design.passwordLabel, QStringLiteral("Senha"), {140, 45});
    autoSizeLabel(this, design.subjectLabel, QStringLiteral("Assunto do email enviado"), {11, 85});
    // Only the sender label's text varies by account; the other six labels read the same on every
    // page.
    autoSizeLabel(this, design.senderLabel, QString::fromUtf8(design.senderCaption), {13, 127});
    hostField = flatEdit(this, design.host, {11, 21, 193, 19});
    portField = flatEdit(this, design.port, {209, 21, 51, 19});
    messageMemo = memo(this, design.message, {267, 21, 231, 101});
    userField = flatEdit(this, design.user, {11, 61, 120, 19});
    // Mail passwords are masked like the database password: someone looking over the
    // installer's shoulder must not read them. The file keeps them in clear, as the main
    // programs read them.
    passwordField = hideTyping(flatEdit(this, design.password, {140, 61, 120, 19}));
    subjectField = flatEdit(this, design.subject, {11, 101, 249, 19});
    senderField = flatEdit(this, design.sender, {11, 144, 249, 19});
    // The box shares the sender field's row at 144, and its left edge comes from the design entry.
    secureConnection = checkBox(this, design.secure, QStringLiteral("SMTP exige conexão segura"),
                                {design.secureLeft, 144, 167, 17});
}

QList<QWidget *> MailAccountPage::tabOrder() const
{
    // Focus goes from the memo to the password field and only then to the user field, which sits
    // to its left.
    return {hostField, portField, messageMemo, passwordField, userField, subjectField, senderField,
            secureConnection};
}
