#include "SettingsBinding.h"

#include <QWidget>

const QVector<ControlBinding> &controlBindings()
{
    using S = SettingId;
    static const QVector<ControlBinding> bindings = {
        {S::DatabaseCopy, "ed_base"},
        {S::Server, "ed_servidor"},
        {S::DatabasePath, "ed_base"},
        {S::DatabaseKind, "rFirebird"},
        {S::DatabaseUser, "ed_usuario"},
        {S::DatabasePassword, "ed_senha"},
        {S::DatabasePort, "ed_porta"},
        {S::CheckOverdueInstalments, "chk_ver_deb"},
        {S::ChangeCostOnPurchase, "chk_alt_cus"},
        {S::UnblockCustomer, "chk_des_cli"},
        {S::LookUpPrice, "chk_bus_pre"},
        {S::ShowInformationFooter, "chk_ver_dad"},
        {S::UsesElectronicInvoice, "chk_usa_nfe"},
        {S::SaleByTotal, "chk_lan_tot"},
        {S::DeletionLevel, "ed_aju_usu"},
        {S::AutoLock, "cbBlock"},
        {S::AutoLockIdleTime, "MaskEdit1"},
        {S::DownloadCardMovements, "rmov_cartao"},
        {S::AskCashWithdrawalTarget, "cb_inf_sangria"},
        {S::InvoiceMailHost, "edtSmtpHost"},
        {S::InvoiceMailPort, "edtSmtpPort"},
        {S::InvoiceMailUser, "edtSmtpUser"},
        {S::InvoiceMailPassword, "edtSmtpPass"},
        {S::InvoiceMailSubject, "edtEmailAssunto"},
        {S::InvoiceMailSender, "edtFinanceiro"},
        {S::InvoiceMailSecure, "cbEmailSSL"},
        {S::InvoiceMailMessage, "mmEmailMsg"},
        {S::QuoteMailHost, "Edit1"},
        {S::QuoteMailPort, "Edit2"},
        {S::QuoteMailUser, "Edit4"},
        {S::QuoteMailPassword, "Edit3"},
        {S::QuoteMailSubject, "Edit5"},
        {S::QuoteMailSender, "Edit7"},
        {S::QuoteMailSecure, "CheckBox1"},
        {S::QuoteMailMessage, "Memo1"},
        {S::PurchaseMailHost, "Edit8"},
        {S::PurchaseMailPort, "Edit9"},
        {S::PurchaseMailUser, "Edit11"},
        {S::PurchaseMailPassword, "Edit10"},
        {S::PurchaseMailSubject, "Edit12"},
        {S::PurchaseMailSender, "Edit14"},
        {S::PurchaseMailSecure, "CheckBox2"},
        {S::PurchaseMailMessage, "Memo2"},
        {S::FinanceMailHost, "Edit15"},
        {S::FinanceMailPort, "Edit16"},
        {S::FinanceMailUser, "Edit18"},
        {S::FinanceMailPassword, "Edit17"},
        {S::FinanceMailSubject, "Edit19"},
        {S::FinanceMailSender, "Edit21"},
        {S::FinanceMailSecure, "CheckBox3"},
        {S::FinanceMailMessage, "Memo3"},
        {S::ProductPicturesFolder, "ed_produtos"},
        {S::CustomerPicturesFolder, "ed_clientes"},
    };
    return bindings;
}

QVector<SettingId> mailAccountKeys()
{
    QVector<SettingId> keys;
    for (int account = 0; account < kMailAccountCount; ++account) {
        for (int field = 0; field < kMailFieldCount; ++field)
            keys << mailSetting(MailAccount(account), MailField(field));
    }
    return keys;
}

BoundControls::BoundControls(const QWidget &window)
{
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!m_byName.contains(control->objectName()))
            m_byName.insert(control->objectName(), control);
    }
}

QWidget *BoundControls::control(SettingId key) const
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> byKey;
        for (const ControlBinding &binding : controlBindings())
            byKey.insert(int(binding.key), QLatin1String(binding.control));
        return byKey;
    }();
    const QString name = names.value(int(key));
    QWidget *found = m_byName.value(name);
    if (name.isEmpty() || !found)
        throw std::logic_error("no control for the key " + settingKey(key).key.toStdString());
    return found;
}
