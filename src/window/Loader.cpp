// The loader: fills the window from com.ini when it is first shown, one read per value.
// The order of the steps matters: setting a radio button or the lock box runs its rule,
// and later steps overwrite what those rules put into the fields.

#include "Principal.h"

#include "DatabasePage.h"
#include "FeaturesPage.h"
#include "SettingsBinding.h"
#include "WindowConstants.h"
#include "controls/MaskEdit.h"
#include "settings/PasswordScrambling.h"
#include "settings/Platform.h"
#include "settings/SettingsFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <stdexcept>

namespace {

using S = SettingId;

// The flags of the features page in the order a load reads them.
const SettingId kFeatureFlags[] = {
    S::CheckOverdueInstalments, S::ChangeCostOnPurchase, S::UnblockCustomer,
    S::DownloadCardMovements,   S::AskCashWithdrawalTarget, S::LookUpPrice,
    S::ShowInformationFooter,   S::UsesElectronicInvoice, S::SaleByTotal,
};

// Reads keys from one settings file, each with its default, into the window's controls.
class SettingsReader
{
public:
    SettingsReader(Tfrmprincipal &window, const QString &path)
        : m_window(window), m_controls(window), m_path(path)
    {
    }

    QString value(SettingId id) const
    {
        const SettingKey &key = settingKey(id);
        return LeInistr(m_path, key.section, key.key, key.readDefault);
    }

    // Puts a stored value into its control, decoded as its key's encoding says.
    void load(SettingId id) const
    {
        const QString stored = value(id);
        switch (settingKey(id).encoding) {
        case SettingEncoding::Flag:
            m_window.applyChecked(m_controls.as<QCheckBox>(id), decodeFlag(stored));
            return;
        case SettingEncoding::SecureFlag:
            m_window.applyChecked(m_controls.as<QCheckBox>(id), decodeSecureFlag(stored));
            return;
        case SettingEncoding::Text:
            m_window.applyText(m_controls.as<QLineEdit>(id), stored);
            return;
        case SettingEncoding::Scrambled: {
            QLineEdit *field = m_controls.as<QLineEdit>(id);
            m_window.applyText(field, stored);
            m_window.applyText(field, EmbaralhaSenha(field->text()));
            return;
        }
        case SettingEncoding::Memo:
            m_window.appendLine(m_controls.as<QPlainTextEdit>(id), stored);
            return;
        case SettingEncoding::DatabaseKind:
            break;
        }
        throw std::logic_error("the key " + settingKey(id).key.toStdString() + " needs its own step");
    }

private:
    Tfrmprincipal &m_window;
    BoundControls m_controls;
    QString m_path;
};

} // namespace

void Tfrmprincipal::FormShow(QObject *)
{
    const SettingsReader settings(*this, settingsFilePath());

    settings.load(S::Server);

    if (settings.value(S::DatabaseKind) == SettingValue::MySQL) {
        applyChecked(databasePage->mySqlChoice, true);
        settings.load(S::DatabaseUser);
        settings.load(S::DatabasePassword);
        settings.load(S::DatabasePort);
    }
    if (settings.value(S::DatabaseKind) == SettingValue::Firebird)
        applyChecked(databasePage->firebirdChoice, true);

    const bool onThisComputer = databasePage->serverField->text() == WindowText::LocalServer;
    applyChecked(onThisComputer ? databasePage->serverChoice : databasePage->workstationChoice,
                 true);
    settings.load(S::DatabasePath);

    for (SettingId flag : kFeatureFlags)
        settings.load(flag);
    settings.load(S::DeletionLevel);

    // Unlocked, the box is unchecked already: its rule does not run and the disabled field
    // still shows the stored time.
    const bool locked = decodeFlag(settings.value(S::AutoLock));
    applyChecked(featuresPage->autoLockBox, locked);
    if (locked)
        setControlEnabled(featuresPage->idleTimeField, true);
    settings.load(S::AutoLockIdleTime);

    for (SettingId mailKey : mailAccountKeys())
        settings.load(mailKey);

    settings.load(S::ProductPicturesFolder);
    settings.load(S::CustomerPicturesFolder);
}
