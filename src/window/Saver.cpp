// The saver: writes the window's settings into com.ini, one write per value, in a fixed
// order, as one batch that replaces the file once, then lets the window close. A failed
// write ends the save where it is and leaves the file as it was.

#include "Principal.h"

#include "Dialogs.h"
#include "SettingsKeys.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/MaskEdit.h"
#include "password_scrambling.h"
#include "platform.h"
#include "settings_file.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <stdexcept>

namespace {

const QString kAttention = QStringLiteral("Atenção");
const QString kUnstorablePassword = QStringLiteral(
    "A senha do banco de dados contém caracteres que não podem ser gravados. "
    "Favor informar outra senha!");
const QString kTooLongPassword = QStringLiteral(
    "A senha do banco de dados tem mais de %1 caracteres. "
    "Favor informar uma senha de até %1 caracteres!").arg(kMaxPasswordLength);

template <typename Control>
const Control *controlOfKind(const QWidget *control)
{
    const auto *typed = qobject_cast<const Control *>(control);
    if (!typed)
        throw std::logic_error("unexpected control kind for " + control->objectName().toStdString());
    return typed;
}

// Writes values into one settings file, each under the key of the control it comes from;
// commit() stores them all.
class SettingsWriter
{
public:
    SettingsWriter(const Tfrmprincipal &window, const QString &path) : m_window(window), m_batch(path) {}

    void write(const SettingKey &key, const QString &value) const
    {
        m_batch.write(key.section, key.key, value);
    }

    void commit() const { m_batch.commit(); }

    // The control's value, encoded as its key's encoding says.
    void writeValueOf(const QWidget *control) const
    {
        write(loadedKeyOf(control), encodedValueOf(control));
    }

private:
    QString encodedValueOf(const QWidget *control) const
    {
        switch (loadedKeyOf(control).encoding) {
        case SettingEncoding::Flag:
            return encodeFlag(controlOfKind<QAbstractButton>(control)->isChecked());
        case SettingEncoding::SecureFlag:
            return encodeSecureFlag(controlOfKind<QAbstractButton>(control)->isChecked());
        case SettingEncoding::Text:
            return m_window.fieldText(controlOfKind<QLineEdit>(control));
        case SettingEncoding::Memo:
            return m_window.memoText(controlOfKind<QPlainTextEdit>(control));
        case SettingEncoding::DatabaseKind:
        case SettingEncoding::Scrambled:
            break;
        }
        throw std::logic_error("the key of " + control->objectName().toStdString() + " needs its own step");
    }

    const Tfrmprincipal &m_window;
    mutable SettingsBatch m_batch;
};

void writeFirebirdDatabase(Tfrmprincipal &w, const SettingsWriter &settings)
{
    settings.write(saveOnlyKeyOf(w.ed_base), w.ed_base->text());
    settings.writeValueOf(w.ed_servidor);
    settings.write(loadedKeyOf(w.ed_base), w.ed_base->text());
    settings.write(loadedKeyOf(w.rFirebird), SettingValue::Firebird);
}

void writeMySqlDatabase(Tfrmprincipal &w, const SettingsWriter &settings)
{
    settings.write(saveOnlyKeyOf(w.ed_base), SettingValue::MySqlDatabase);
    settings.writeValueOf(w.ed_servidor);
    settings.write(loadedKeyOf(w.ed_base), SettingValue::MySqlDatabase);
    settings.writeValueOf(w.ed_usuario);
    w.setText(w.ed_senha, EmbaralhaSenha(w.ed_senha->text()));
    settings.write(loadedKeyOf(w.ed_senha), w.ed_senha->text());
    settings.writeValueOf(w.ed_porta);
    settings.write(loadedKeyOf(w.rFirebird), SettingValue::MySQL);
}

void writeAllSettings(Tfrmprincipal &w, const SettingsWriter &settings)
{
    settings.writeValueOf(w.ed_produtos);
    settings.writeValueOf(w.ed_clientes);

    if (w.rFirebird->isChecked())
        writeFirebirdDatabase(w, settings);
    if (w.rMySQL->isChecked())
        writeMySqlDatabase(w, settings);

    for (const QWidget *box : {w.chk_ver_deb, w.chk_alt_cus, w.chk_des_cli, w.chk_bus_pre,
                               w.chk_ver_dad, w.chk_usa_nfe, w.chk_lan_tot})
        settings.writeValueOf(box);
    settings.writeValueOf(w.ed_aju_usu);
    settings.writeValueOf(w.cbBlock);
    // Unlocked, the file keeps the time it had.
    if (w.cbBlock->isChecked())
        settings.writeValueOf(w.MaskEdit1);
    settings.writeValueOf(w.rmov_cartao);
    settings.writeValueOf(w.cb_inf_sangria);

    for (const QWidget *field : mailAccountFields(w))
        settings.writeValueOf(field);
}

} // namespace

void Tfrmprincipal::AdvGlowButton2Click(QObject *)
{
    const SettingsWriter settings(*this, settingsFilePath());
    // A password that would not load back unchanged is refused before the file is touched,
    // rather than stored so that the next load shows, and tests with, another one.
    if (rMySQL->isChecked() && !passwordSurvivesStorage(ed_senha->text())) {
        const bool tooLong = ed_senha->text().size() > kMaxPasswordLength;
        Dialogs::current().messageBox(this, tooLong ? kTooLongPassword : kUnstorablePassword, kAttention,
                                      Dialogs::OkOnly | Dialogs::IconExclamation);
        return;
    }
    const QString typedPassword = ed_senha->text();
    try {
        writeAllSettings(*this, settings);
        settings.commit();
    } catch (...) {
        // The save scrambles the password in its field; after a failure the field holds the
        // user's password again, for another save or a connection test.
        setText(ed_senha, typedPassword);
        throw;
    }
    confirmado = true;
    close();
}
