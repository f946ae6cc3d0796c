/*
 * Implements the dialog seam with the real Qt dialogs: a message box built from the flag bits, a
 * file chooser that lives on as a named child of its owner and is reused, a folder chooser and the
 * system beep. current() hands out the installed implementation while one is set and the file's
 * own QtDialogs object otherwise; install() swaps it or, with nullptr, clears it.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

// The database file chooser of the design, kept by the window that opens it.
const QString kKeptFileChooser = QStringLiteral("dlgOpen1");

QMessageBox::Icon iconFor(int flags)
{
    // The high nibble carries the icon: YesNo | IconQuestion is 36, and 36 & 0xF0 is 32, which
    // gives Question; any other nibble value gives no icon.
    switch (flags & 0xF0) {
    case Dialogs::IconStop:
        return QMessageBox::Critical;
    case Dialogs::IconQuestion:
        return QMessageBox::Question;
    case Dialogs::IconExclamation:
        return QMessageBox::Warning;
    case Dialogs::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

class QtDialogs : public Dialogs
{
public:
    int messageBox(QWidget *owner, const QString &text, const QString &caption, int flags) override
    {
        QMessageBox box(iconFor(flags), caption, text, QMessageBox::NoButton, owner);
        // The low nibble picks the buttons; every value but YesNo gets a single OK button and
        // answers IdOk.
        if ((flags & 0x0F) == YesNo) {
            QPushButton *yes = box.addButton(QMessageBox::Yes);
            QPushButton *no = box.addButton(QMessageBox::No);
            box.setDefaultButton((flags & DefaultButton2) ? no : yes);
            box.exec();
            // Anything but a click on Yes, closing the box included, answers IdNo.
            return box.clickedButton() == yes ? IdYes : IdNo;
        }
        box.addButton(QMessageBox::Ok);
        box.exec();
        return IdOk;
    }

    std::optional<QString> openFile(QWidget *owner, const QString &title,
                                    const QString &initialFolder, const QString &pattern) override
    {
        // Only a direct child with the kept name is reused, so with no owner a new chooser is made
        // on every call.
        QFileDialog *dialog = owner ? owner->findChild<QFileDialog *>(kKeptFileChooser, Qt::FindDirectChildrenOnly)
                                    : nullptr;
        std::unique_ptr<QFileDialog> withoutOwner;
        if (!dialog) {
            // initialFolder counts only when the chooser is first made, and only if the folder
            // exists; a reused chooser keeps the folder the user last left it in.
            dialog = new QFileDialog(owner, QString(), QDir(initialFolder).exists() ? initialFolder : QString());
            // With an owner, the owner's child list keeps and later deletes the chooser; without
            // one, the unique_ptr deletes it when the call returns.
            if (owner)
                dialog->setObjectName(kKeptFileChooser);
            else
                withoutOwner.reset(dialog);
        }
        // Title, mode and filter are set on every call, because a reused chooser may still hold
        // another call's values.
        dialog->setWindowTitle(title);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(pattern);
        // Qt's own dialog honours the case-insensitive filter: base.fdb must match *.FDB.
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
        // Cancelling and an empty selection both give nothing.
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        return dialog->selectedFiles().constFirst();
    }

    std::optional<QString> chooseFolder(QWidget *owner, const QString &startFolder) override
    {
        // getExistingDirectory returns an empty string on cancel.
        const QString chosen = QFileDialog::getExistingDirectory(owner, QString(), startFolder);
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }

    void beep() override { QApplication::beep(); }
};

QtDialogs realDialogs;
Dialogs *installed = nullptr;

} // namespace

Dialogs &Dialogs::current()
{
    return installed ? *installed : realDialogs;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs;
}
