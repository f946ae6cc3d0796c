// The saver: writes the window's settings into com.ini, one write per value, in a fixed
// order, as one batch that replaces the file once, then lets the window close. A failed
// write ends the save where it is and leaves the file as it was.

#include "Principal.h"

#include "DatabasePage.h"
#include "seams/Dialogs.h"
#include "FeaturesPage.h"
#include "SettingsBinding.h"
#include "WindowConstants.h"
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

const QString kUnstorablePassword = QStringLiteral(
    "A senha do banco de dados contém caracteres que não podem ser gravados. "
    "Favor informar outra senha!");
const QString kTooLongPassword = QStringLiteral(
    "A senha do banco de dados tem mais de %1 caracteres. "
    "Favor informar uma senha de até %1 caracteres!").arg(kMaxPasswordLength);

// The flags of the features page in the order a save writes them, before the lock.
const SettingId kFeatureFlags[] = {
    S::CheckOverdueInstalments, S::ChangeCostOnPurchase, S::UnblockCustomer, S::LookUpPrice,
    S::ShowInformationFooter,   S::UsesElectronicInvoice, S::SaleByTotal,
};

// Writes keys into one settings file, each from its bound control unless a value is given;
// commit() stores them all.
class SettingsWriter
{
public:
    SettingsWriter(const Tfrmprincipal &window, const QString &path)
        : m_window(window), m_controls(window), m_batch(path)
    {
    }

    void write(SettingId id, const QString &value) const
    {
        const SettingKey &key = settingKey(id);
        m_batch.write(key.section, key.key, value);
    }

    void commit() const { m_batch.commit(); }

    // The control's value, encoded as its key's encoding says.
    void save(SettingId id) const { write(id, encodedValue(id)); }

private:
    QString encodedValue(SettingId id) const
    {
        switch (settingKey(id).encoding) {
        case SettingEncoding::Flag:
            return encodeFlag(m_controls.as<QAbstractButton>(id)->isChecked());
        case SettingEncoding::SecureFlag:
            return encodeSecureFlag(m_controls.as<QAbstractButton>(id)->isChecked());
        case SettingEncoding::Text:
            return m_window.fieldText(m_controls.as<QLineEdit>(id));
        case SettingEncoding::Memo:
            return m_window.memoText(m_controls.as<QPlainTextEdit>(id));
        case SettingEncoding::DatabaseKind:
        case SettingEncoding::Scrambled:
            break;
        }
        throw std::logic_error("the key " + settingKey(id).key.toStdString() + " needs its own step");
    }

    const Tfrmprincipal &m_window;
    BoundControls m_controls;
    mutable SettingsBatch m_batch;
};

void writeFirebirdDatabase(const SettingsWriter &settings)
{
    settings.save(S::DatabaseCopy);
    settings.save(S::Server);
    settings.save(S::DatabasePath);
    settings.write(S::DatabaseKind, SettingValue::Firebird);
}

void writeMySqlDatabase(Tfrmprincipal &w, const SettingsWriter &settings)
{
    settings.write(S::DatabaseCopy, SettingValue::MySqlDatabase);
    settings.save(S::Server);
    settings.write(S::DatabasePath, SettingValue::MySqlDatabase);
    settings.save(S::DatabaseUser);
    QLineEdit *password = w.databasePage->passwordField;
    w.applyText(password, EmbaralhaSenha(password->text()));
    settings.write(S::DatabasePassword, password->text());
    settings.save(S::DatabasePort);
    settings.write(S::DatabaseKind, SettingValue::MySQL);
}

void writeAllSettings(Tfrmprincipal &w, const SettingsWriter &settings)
{
    settings.save(S::ProductPicturesFolder);
    settings.save(S::CustomerPicturesFolder);

    if (w.databasePage->firebirdChoice->isChecked())
        writeFirebirdDatabase(settings);
    if (w.databasePage->mySqlChoice->isChecked())
        writeMySqlDatabase(w, settings);

    for (SettingId flag : kFeatureFlags)
        settings.save(flag);
    settings.save(S::DeletionLevel);
    settings.save(S::AutoLock);
    // Unlocked, the file keeps the time it had.
    if (w.featuresPage->autoLockBox->isChecked())
        settings.save(S::AutoLockIdleTime);
    settings.save(S::DownloadCardMovements);
    settings.save(S::AskCashWithdrawalTarget);

    for (SettingId mailKey : mailAccountKeys())
        settings.save(mailKey);
}

} // namespace

void Tfrmprincipal::AdvGlowButton2Click(QObject *)
{
    const SettingsWriter settings(*this, settingsFilePath());
    QLineEdit *password = databasePage->passwordField;
    // A password that would not load back unchanged is refused before the file is touched,
    // rather than stored so that the next load shows, and tests with, another one.
    if (databasePage->mySqlChoice->isChecked() && !passwordSurvivesStorage(password->text())) {
        const bool tooLong = password->text().size() > kMaxPasswordLength;
        Dialogs::current().messageBox(this, tooLong ? kTooLongPassword : kUnstorablePassword, WindowText::Attention,
                                      Dialogs::OkOnly | Dialogs::IconExclamation);
        return;
    }
    const QString typedPassword = password->text();
    try {
        writeAllSettings(*this, settings);
        settings.commit();
    } catch (...) {
        // The save scrambles the password in its field; after a failure the field holds the
        // user's password again, for another save or a connection test.
        applyText(password, typedPassword);
        throw;
    }
    confirmado = true;
    close();
}
