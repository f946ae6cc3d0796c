// "&Testar Conexão": the connection test with the values in the fields.

#include "Principal.h"

#include "ConnectionTest.h"
#include "Dialogs.h"
#include "controls/ButtonEdit.h"
#include "platform.h"
#include "settings_file.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kCaption = QStringLiteral("Atenção");

// The Firebird administrator's password is a setting, so that an installation whose SYSDBA
// password differs from the usual one can still test. The window neither shows nor saves it.
QString sysdbaPassword()
{
    return LeInistr(settingsFilePath(), QStringLiteral("BANCO"), QStringLiteral("senha-sysdba"),
                    QStringLiteral("quillwort"));
}

} // namespace

void Tfrmprincipal::AdvGlowButton1Click(QObject *)
{
    const DatabaseKind kind = rMySQL->isChecked() ? DatabaseKind::MySql : DatabaseKind::Firebird;
    const ConnectionFields fields{ed_servidor->text(), ed_base->text(), ed_usuario->text(),
                                  ed_senha->text(), ed_porta->text()};
    runConnectionTest(base, kind, fields, sysdbaPassword,
                      [this](const QString &text, MessageIcon icon) {
                          Dialogs::current().messageBox(this, text, kCaption,
                                                        Dialogs::OkOnly | icon);
                      });
}
