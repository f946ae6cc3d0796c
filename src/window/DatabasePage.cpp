/*
 * Builds the "Banco de Dados" page at the design's fixed geometry, then ties its two choices
 * (where the database is, and which kind) to the fields they govern. Every change a choice makes
 * to a field goes through the shared FieldRules (applyText, setControlEnabled, focusControl), not
 * the widgets' own setters. Clicks reach the handlers through the rules attached in attachRules,
 * and the chooser button and the port field's focus loss run theirs inside guarded(). The layout
 * must be built before the rules are attached, since attachRules uses the control pointers that
 * buildLayout fills.
 */
#include "DatabasePage.h"

#include "DesignLayout.h"
#include "seams/Dialogs.h"
#include "FieldRules.h"
#include "seams/Guard.h"
#include "WindowConstants.h"
#include "settings/SettingsSchema.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

using namespace DesignLayout;

namespace {

const QString kBaseDialogTitle = QStringLiteral("Localizar Banco de Dados SQL");
const QString kBaseDialogFolder = QStringLiteral("C:\\Ostrel\\Server\\bd");
const QString kBaseDialogPattern = QStringLiteral("*.FDB");

// Where the database file chooser starts: the designed folder when it exists, else the folder
// of the path in the database field when that exists, else the user's home. Only absolute paths
// count, so that a name like the designed one in the current folder is never taken for it.
QString databaseChooserFolder(const QString &databasePath)
{
    // The designed folder is tried first, so the current path is consulted only when that folder
    // is missing. For example, "/srv/bd/loja.fdb" yields "/srv/bd", while a bare "loja.fdb" yields
    // ".", which is not absolute and is skipped.
    for (const QString &folder : {kBaseDialogFolder, QFileInfo(databasePath).path()}) {
        if (QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir())
            return folder;
    }
    // Reached when neither candidate is an existing absolute folder.
    return QDir::homePath();
}

} // namespace

// Layout first: attachRules dereferences the controls that buildLayout creates.
DatabasePage::DatabasePage(FieldRules &rules, QWidget *parent)
    : WindowPage(QStringLiteral("Banco de Dados"), "PageSheet1", kWhite, parent), m_rules(rules)
{
    buildLayout();
    attachRules();
}

void DatabasePage::buildLayout()
{
    // Captions are lowered by label(), so they sit beneath the controls placed over them.
    label(this, "lbl2", QStringLiteral("Base:"), {37, 83, 81, 13}, Qt::AlignRight);
    label(this, "lbl3", QStringLiteral("Servidor:"), {37, 57, 81, 13}, Qt::AlignRight);
    label(this, "Label5", QStringLiteral("Banco de Dados:"), {610, 131, 81, 13}, Qt::AlignRight);
    // The separator is lowered as well, so the controls that overlap it are drawn on top.
    auto *bevel = place(new QFrame(this), "dxBevel1", {1, 181, 597, 4});
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->lower();
    // The MySQL captions are made but hidden, like the fields they name.
    label(this, "Label6", QStringLiteral("Senha:"), {599, 176, 49, 13}, Qt::AlignRight)->hide();
    label(this, "Label7", QStringLiteral("Usuário:"), {599, 153, 49, 13}, Qt::AlignRight)->hide();
    label(this, "Label8", QStringLiteral("Porta:"), {601, 200, 49, 13}, Qt::AlignRight)->hide();
    emptyPicture(this, "Image2", {604, 141, 60, 53});

    // The place choices live on their own panel rather than on the page, which is the Firebird and
    // MySQL pair's parent.
    QFrame *placeChoices = panel(this, "pnl1", {116, 16, 144, 21}, kWhite);
    serverChoice = radioButton(placeChoices, "rservidor", QStringLiteral("Servidor"),
                               {5, 5, 73, 17}, true);
    workstationChoice = radioButton(placeChoices, "restacao", QStringLiteral("Estação"),
                                    {77, 6, 73, 17}, false);

    serverField = flatEdit(this, "ed_servidor", {122, 54, 361, 19});
    // Matches the initial "Servidor" choice, which fixes the server field to the local text and
    // leaves it read-only.
    serverField->setText(WindowText::LocalServer);
    serverField->setEnabled(false);
    databaseField = flatField(new ButtonEdit(this), "ed_base", {122, 79, 361, 19});
    // Starts with the default that a load reads the database path with. settingKey throws
    // std::out_of_range if that key is absent from the schema.
    databaseField->setText(settingKey(SettingId::DatabasePath).readDefault);
    databaseField->setButtonPicture(Pictures::magnifier());

    // A picture only: disabled and with no focus policy, so its place in tabOrder never takes the
    // focus.
    serverPicture = place(new QToolButton(this), "AdvShapeButton1", {6, 60, 61, 47});
    serverPicture->setIcon(Pictures::server());
    serverPicture->setIconSize(kLargePicture);
    serverPicture->setAutoRaise(true);
    serverPicture->setFocusPolicy(Qt::NoFocus);
    serverPicture->setEnabled(false);

    firebirdChoice = radioButton(this, "rFirebird", QStringLiteral("Firebird"),
                                 {601, 150, 73, 17}, true);
    // MySQL stays hidden but exists, so loading a MySQL setting can still check it.
    mySqlChoice = radioButton(this, "rMySQL", QStringLiteral("MySQL"), {606, 130, 73, 17}, false);
    mySqlChoice->hide();
    // hideTyping gives the field the window's shared password style.
    passwordField = hideTyping(sunkenEdit(this, "ed_senha", {608, 173, 227, 21}));
    userField = sunkenEdit(this, "ed_usuario", {608, 150, 227, 21});
    portField = sunkenEdit(this, "ed_porta", {608, 197, 227, 21});
    passwordField->hide();
    userField->hide();
    portField->hide();
}

void DatabasePage::attachRules()
{
    m_rules.attachClickRule(serverChoice, [this] { serverChosen(); });
    m_rules.attachClickRule(workstationChoice, [this] { workstationChosen(); });
    m_rules.attachClickRule(firebirdChoice, [this] { firebirdChosen(); });
    m_rules.attachClickRule(mySqlChoice, [this] { mySqlChosen(); });
    connect(databaseField, &ButtonEdit::buttonClicked, this,
            [this] { guarded([this] { chooseDatabaseFile(); }); });
    // The page watches the port field's focus loss in its own eventFilter.
    portField->installEventFilter(this);
}

QList<QWidget *> DatabasePage::tabOrder() const
{
    return {serverChoice, workstationChoice, serverField, databaseField, userField,
            passwordField, serverPicture, portField, firebirdChoice, mySqlChoice};
}

bool DatabasePage::eventFilter(QObject *watched, QEvent *event)
{
    // portLeft runs only when the focus moved to another control of this window, not when the
    // whole window lost the focus or the field lost it to itself. The event is always passed on.
    if (watched == portField && event->type() == QEvent::FocusOut) {
        const QWidget *next = QApplication::focusWidget();
        if (next && next != portField && next->window() == window())
            guarded([this] { portLeft(); });
    }
    return WindowPage::eventFilter(watched, event);
}

void DatabasePage::serverChosen()
{
    m_rules.applyText(serverField, WindowText::LocalServer);
    m_rules.setControlEnabled(serverField, false);
    // When neither kind is checked, the focus stays where it is.
    if (mySqlChoice->isChecked())
        m_rules.focusControl(userField);
    if (firebirdChoice->isChecked())
        m_rules.focusControl(databaseField);
}

// Any path already typed in the database field is replaced by the chosen kind's default.
void DatabasePage::workstationChosen()
{
    m_rules.setControlEnabled(serverField, true);
    m_rules.focusControl(serverField);
    if (mySqlChoice->isChecked())
        m_rules.applyText(databaseField, SettingValue::MySqlDatabase);
    if (firebirdChoice->isChecked())
        m_rules.applyText(databaseField, WindowText::DefaultFirebirdDatabase);
}

void DatabasePage::firebirdChosen()
{
    m_rules.applyText(databaseField, WindowText::DefaultFirebirdDatabase);
    m_rules.setControlEnabled(databaseField, true);
    // Disabled first, then emptied, so no MySQL value outlives a switch to Firebird.
    for (QLineEdit *mySqlField : {userField, passwordField, portField})
        m_rules.setControlEnabled(mySqlField, false);
    for (QLineEdit *mySqlField : {userField, passwordField, portField})
        m_rules.applyText(mySqlField, QString());
}

void DatabasePage::mySqlChosen()
{
    // For MySQL the database name is fixed and read-only.
    m_rules.applyText(databaseField, SettingValue::MySqlDatabase);
    m_rules.setControlEnabled(databaseField, false);
    for (QLineEdit *mySqlField : {userField, passwordField, portField})
        m_rules.setControlEnabled(mySqlField, true);
    // On a workstation the server name is still to be typed, so the focus goes there first.
    m_rules.focusControl(workstationChoice->isChecked() ? serverField : userField);
}

// Sends the focus back to the first enabled field of the page. For example, with Firebird on
// "Servidor", the server field is disabled and the database field is enabled, so the database
// field takes it.
void DatabasePage::portLeft()
{
    if (serverField->isEnabled())
        m_rules.focusControl(serverField);
    else if (databaseField->isEnabled())
        m_rules.focusControl(databaseField);
    else if (userField->isEnabled())
        m_rules.focusControl(userField);
}

void DatabasePage::chooseDatabaseFile()
{
    // The dialog is parented to the whole window; its starting folder follows
    // databaseChooserFolder's order.
    const std::optional<QString> chosen = Dialogs::current().openFile(
        window(), kBaseDialogTitle, databaseChooserFolder(databaseField->text()),
        kBaseDialogPattern);
    // A cancelled chooser gives no value and leaves the field as it was.
    if (chosen)
        m_rules.applyText(databaseField, *chosen);
}
