// The loader: fills the window from com.ini when it is first shown, one read per value.
// The order of the steps matters: setting a radio button or the lock box runs its rule,
// and later steps overwrite what those rules put into the fields.

#include "Principal.h"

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

const QString kLocalServer = QStringLiteral("LOCALHOST");

template <typename Control>
Control *controlOfKind(QWidget *control)
{
    auto *typed = qobject_cast<Control *>(control);
    if (!typed)
        throw std::logic_error("unexpected control kind for " + control->objectName().toStdString());
    return typed;
}

// Reads the value of a control's key from one settings file, with the key's default.
class SettingsReader
{
public:
    explicit SettingsReader(const QString &path) : m_path(path) {}

    QString valueOf(const QObject *control) const
    {
        const SettingKey &key = loadedKeyOf(control);
        return LeInistr(m_path, key.section, key.key, key.readDefault);
    }

private:
    QString m_path;
};

// Puts the stored value into a control whose key needs no step of its own: check boxes,
// edits and memos, decoded as the key's encoding says.
void loadPlainValue(Tfrmprincipal &window, const SettingsReader &settings, QWidget *control)
{
    const QString value = settings.valueOf(control);
    switch (loadedKeyOf(control).encoding) {
    case SettingEncoding::Flag:
        window.setChecked(controlOfKind<QCheckBox>(control), decodeFlag(value));
        return;
    case SettingEncoding::SecureFlag:
        window.setChecked(controlOfKind<QCheckBox>(control), decodeSecureFlag(value));
        return;
    case SettingEncoding::Text:
        window.setText(controlOfKind<QLineEdit>(control), value);
        return;
    case SettingEncoding::Memo:
        window.appendLine(controlOfKind<QPlainTextEdit>(control), value);
        return;
    case SettingEncoding::DatabaseKind:
    case SettingEncoding::Scrambled:
        break;
    }
    throw std::logic_error("the key of " + control->objectName().toStdString() + " needs its own step");
}

} // namespace

void Tfrmprincipal::FormShow(QObject *)
{
    const SettingsReader settings(settingsFilePath());

    setText(ed_servidor, settings.valueOf(ed_servidor));

    if (settings.valueOf(rFirebird) == SettingValue::MySQL) {
        setChecked(rMySQL, true);
        setText(ed_usuario, settings.valueOf(ed_usuario));
        setText(ed_senha, settings.valueOf(ed_senha));
        setText(ed_senha, EmbaralhaSenha(ed_senha->text()));
        setText(ed_porta, settings.valueOf(ed_porta));
    }
    if (settings.valueOf(rFirebird) == SettingValue::Firebird)
        setChecked(rFirebird, true);

    setChecked(ed_servidor->text() == kLocalServer ? rservidor : restacao, true);
    setText(ed_base, settings.valueOf(ed_base));

    const QList<QCheckBox *> operationalFlags = {chk_ver_deb, chk_alt_cus, chk_des_cli,
                                                 rmov_cartao, cb_inf_sangria, chk_bus_pre,
                                                 chk_ver_dad, chk_usa_nfe, chk_lan_tot};
    for (QCheckBox *box : operationalFlags)
        loadPlainValue(*this, settings, box);
    loadPlainValue(*this, settings, ed_aju_usu);

    // Unlocked, the box is unchecked already: its rule does not run and the disabled field
    // still shows the stored time.
    const bool locked = decodeFlag(settings.valueOf(cbBlock));
    setChecked(cbBlock, locked);
    if (locked)
        setControlEnabled(MaskEdit1, true);
    setText(MaskEdit1, settings.valueOf(MaskEdit1));

    for (QWidget *field : mailAccountFields(*this))
        loadPlainValue(*this, settings, field);

    loadPlainValue(*this, settings, ed_produtos);
    loadPlainValue(*this, settings, ed_clientes);
}
