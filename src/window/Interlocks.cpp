// The rules that keep dependent fields of the window consistent with each other.

#include "Principal.h"

#include "Dialogs.h"
#include "WindowConstants.h"
#include "settings/SettingsSchema.h"
#include "controls/ButtonEdit.h"
#include "controls/MaskEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace {

const QString kIdleReset = QStringLiteral("00:00:00");
const QString kLastSeconds = QStringLiteral("00:00:59");
const QString kLastMinutes = QStringLiteral("00:59:00");
const QString kSeconds = QStringLiteral("segundos ocioso");
const QString kMinutes = QStringLiteral("minuto(s) ocioso");
const QString kHours = QStringLiteral("hora(s) ocioso");

const QString kBaseDialogTitle = QStringLiteral("Localizar Banco de Dados SQL");
const QString kBaseDialogFolder = QStringLiteral("C:\\Ostrel\\Server\\bd");
const QString kBaseDialogPattern = QStringLiteral("*.FDB");

// Where the database file chooser starts: the designed folder when it exists, else the folder
// of the path in the database field when that exists, else the user's home. Only absolute paths
// count, so that a name like the designed one in the current folder is never taken for it.
QString databaseChooserFolder(const QString &databasePath)
{
    for (const QString &folder : {kBaseDialogFolder, QFileInfo(databasePath).path()}) {
        if (QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// Character codes position by position from the left, as the idle-time labels are chosen:
// negative, zero or positive as a sorts before, with or after b.
int compareByCode(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

void Tfrmprincipal::rservidorClick(QObject *)
{
    applyText(ed_servidor, WindowText::LocalServer);
    setControlEnabled(ed_servidor, false);
    if (rMySQL->isChecked())
        focusControl(ed_usuario);
    if (rFirebird->isChecked())
        focusControl(ed_base);
}

void Tfrmprincipal::restacaoClick(QObject *)
{
    setControlEnabled(ed_servidor, true);
    focusControl(ed_servidor);
    if (rMySQL->isChecked())
        applyText(ed_base, SettingValue::MySqlDatabase);
    if (rFirebird->isChecked())
        applyText(ed_base, WindowText::DefaultFirebirdDatabase);
}

void Tfrmprincipal::rFirebirdClick(QObject *)
{
    applyText(ed_base, WindowText::DefaultFirebirdDatabase);
    setControlEnabled(ed_base, true);
    setControlEnabled(ed_usuario, false);
    setControlEnabled(ed_senha, false);
    setControlEnabled(ed_porta, false);
    applyText(ed_usuario, QString());
    applyText(ed_senha, QString());
    applyText(ed_porta, QString());
}

void Tfrmprincipal::rMySQLClick(QObject *)
{
    applyText(ed_base, SettingValue::MySqlDatabase);
    setControlEnabled(ed_base, false);
    setControlEnabled(ed_usuario, true);
    setControlEnabled(ed_senha, true);
    setControlEnabled(ed_porta, true);
    if (restacao->isChecked())
        focusControl(ed_servidor);
    else
        focusControl(ed_usuario);
}

void Tfrmprincipal::ed_portaExit(QObject *)
{
    if (ed_servidor->isEnabled())
        focusControl(ed_servidor);
    else if (ed_base->isEnabled())
        focusControl(ed_base);
    else if (ed_usuario->isEnabled())
        focusControl(ed_usuario);
}

void Tfrmprincipal::cbBlockClick(QObject *)
{
    if (cbBlock->isChecked()) {
        setControlEnabled(MaskEdit1, true);
        return;
    }
    setControlEnabled(MaskEdit1, false);
    applyText(MaskEdit1, kIdleReset);
    lblblock->setText(kSeconds);
    lblblock->adjustSize();
}

void Tfrmprincipal::MaskEdit1Change(QObject *)
{
    const QString time = MaskEdit1->maskText();
    // "00:59:00" itself is still minutes: below one hour, like every time before it.
    if (compareByCode(time, kLastSeconds) < 0)
        lblblock->setText(kSeconds);
    else if (compareByCode(time, kLastMinutes) <= 0)
        lblblock->setText(kMinutes);
    else
        lblblock->setText(kHours);
    lblblock->adjustSize();
}

void Tfrmprincipal::ed_baseButtonClick(QObject *)
{
    const std::optional<QString> chosen =
        Dialogs::current().openFile(this, kBaseDialogTitle, databaseChooserFolder(ed_base->text()),
                                    kBaseDialogPattern);
    if (chosen)
        applyText(ed_base, *chosen);
}
