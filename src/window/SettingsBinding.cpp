/*
 * Maps each settings key to the objectName of the control that shows it, and resolves those names
 * to the widgets of one window. controlBindings builds the table once: the fixed database, feature
 * and folder keys, followed by the mail keys made account by account from the mail-account design
 * table. Two lookups are derived from that table lazily: names by key, and the set of bound names.
 * BoundControls scans the window's children once when it is made, and control() then goes from key
 * to name to widget, throwing std::logic_error if either step finds nothing.
 */
#include "SettingsBinding.h"

#include "MailAccountPage.h"

#include <QSet>
#include <QWidget>

namespace {

// The mail keys are bound by the mail-account table, account by account.
QVector<ControlBinding> mailBindings()
{
    QVector<ControlBinding> bindings;
    for (const MailAccountDesign &design : kMailAccountDesigns) {
        const auto bind = [&](MailField field, const char *control) {
            bindings.append({mailSetting(design.account, field), control});
        };
        // Each account contributes eight bindings, in this order.
        bind(MailField::Host, design.host);
        bind(MailField::Port, design.port);
        bind(MailField::User, design.user);
        bind(MailField::Password, design.password);
        bind(MailField::Subject, design.subject);
        bind(MailField::Sender, design.sender);
        bind(MailField::Secure, design.secure);
        bind(MailField::Message, design.message);
    }
    return bindings;
}

} // namespace

const QVector<ControlBinding> &controlBindings()
{
    using S = SettingId;
    // Built on the first call and kept for the life of the process; the mail bindings come after
    // the fixed list.
    static const QVector<ControlBinding> bindings = QVector<ControlBinding>{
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
        {S::ProductPicturesFolder, "ed_produtos"},
        {S::CustomerPicturesFolder, "ed_clientes"},
    } + mailBindings();
    return bindings;
}

QVector<SettingId> mailAccountKeys()
{
    QVector<SettingId> keys;
    // Account is the outer loop and field the inner one, so a key's place in the list is account ×
    // kMailFieldCount + field.
    for (int account = 0; account < kMailAccountCount; ++account) {
        for (int field = 0; field < kMailFieldCount; ++field)
            keys << mailSetting(MailAccount(account), MailField(field));
    }
    return keys;
}

namespace {

const QHash<int, QString> &controlNamesByKey()
{
    // insert overwrites, so a key bound twice would keep its last control name.
    static const QHash<int, QString> names = [] {
        QHash<int, QString> byKey;
        for (const ControlBinding &binding : controlBindings())
            byKey.insert(int(binding.key), QLatin1String(binding.control));
        return byKey;
    }();
    return names;
}

const QSet<QString> &boundControlNames()
{
    // Built from the hash's values, so a control bound to two keys, such as ed_base, appears once.
    static const QSet<QString> names(controlNamesByKey().cbegin(), controlNamesByKey().cend());
    return names;
}

} // namespace

BoundControls::BoundControls(const QWidget &window)
{
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        // Only the first child found with a bound name is kept; children with unbound names are
        // ignored.
        if (boundControlNames().contains(name) && !m_byName.contains(name))
            m_byName.insert(name, control);
    }
}

QWidget *BoundControls::control(SettingId key) const
{
    // A key with no binding yields an empty name, and that case throws.
    const QString name = controlNamesByKey().value(int(key));
    QWidget *found = m_byName.value(name);
    if (name.isEmpty() || !found)
        throw std::logic_error("no control for the key " + settingKey(key).key.toStdString());
    return found;
}
