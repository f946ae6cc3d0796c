/*
 * Finds a control's schema entry by matching the control's objectName, together with whether a
 * load reads that key. The search goes through settingsSchema in order, the first match wins, and
 * std::logic_error is thrown when nothing matches. mailAccountFields lists the window's mail
 * controls account by account.
 */
#include "SettingsKeys.h"

#include "Principal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <stdexcept>

namespace {

const SettingKey &keyOf(const QObject *control, bool readByLoad)
{
    const QString name = control->objectName();
    // This is a linear scan over the whole schema on every call.
    for (const SettingKey &entry : settingsSchema()) {
        if (entry.control == name && entry.readByLoad == readByLoad)
            return entry;
    }
    throw std::logic_error("no settings key for the control " + name.toStdString());
}

} // namespace

const SettingKey &loadedKeyOf(const QObject *control)
{
    return keyOf(control, true);
}

const SettingKey &saveOnlyKeyOf(const QObject *control)
{
    return keyOf(control, false);
}

QList<QWidget *> mailAccountFields(const Tfrmprincipal &w)
{
    // Four rows of eight controls, one row per mail account.
    return {
        w.edtSmtpHost, w.edtSmtpPort, w.edtSmtpUser, w.edtSmtpPass, w.edtEmailAssunto, w.edtFinanceiro, w.cbEmailSSL, w.mmEmailMsg,
        w.Edit1,       w.Edit2,       w.Edit4,       w.Edit3,       w.Edit5,           w.Edit7,        w.CheckBox1,  w.Memo1,
        w.Edit8,       w.Edit9,       w.Edit11,      w.Edit10,      w.Edit12,          w.Edit14,       w.CheckBox2,  w.Memo2,
        w.Edit15,      w.Edit16,      w.Edit18,      w.Edit17,      w.Edit19,          w.Edit21,       w.CheckBox3,  w.Memo3,
    };
}
