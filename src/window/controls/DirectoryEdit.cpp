/*
 * A folder field built on QLineEdit. A button added by addFieldButton, or Alt+Down, opens the
 * folder chooser, and dropping a local file or folder puts in its folder. A folder model attached
 * at the first focus feeds a completer. Every text passes a LetterCaseValidator, which turns it to
 * capitals when its rule reports that the path's file system ignores case. setLetterCaseRule swaps
 * the validator and refits the current text, and resizeEvent keeps the button at the right edge.
 */
#include "DirectoryEdit.h"
#include "FieldButton.h"

#include "seams/Dialogs.h"
#include "seams/Guard.h"
#include "pictures/Pictures.h"
#include "settings/Platform.h"

#include <QCompleter>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QValidator>

namespace {

// Every text that enters the field passes here, so the letter-case rule holds for all of them.
class LetterCaseValidator : public QValidator
{
public:
    LetterCaseValidator(DirectoryEdit::LetterCaseRule rule, QObject *parent)
        : QValidator(parent), m_rule(std::move(rule))
    {
    }

    State validate(QString &input, int &) const override
    {
        // The whole text is asked about as a path, and empty text skips the rule. Nothing is ever
        // refused: "/data/logs" becomes "/DATA/LOGS" only where the rule returns true.
        if (!input.isEmpty() && m_rule(input))
            input = input.toUpper();
        return Acceptable;
    }

private:
    DirectoryEdit::LetterCaseRule m_rule;
};

} // namespace

DirectoryEdit::DirectoryEdit(QWidget *parent)
    : QLineEdit(parent), m_button(addFieldButton(this, Pictures::folder()))
{
    setAcceptDrops(true);
    setValidator(new LetterCaseValidator(fileSystemIgnoresCase, this));
    connect(m_button, &QToolButton::clicked, this, [this] { guarded([this] { chooseFolder(); }); });
}

QToolButton *DirectoryEdit::button() const
{
    return m_button;
}

void DirectoryEdit::setFolderText(const QString &text)
{
    setText(text);
}

void DirectoryEdit::chooseFolder()
{
    const QString current = text();
    // An empty field, or one naming no existing folder, opens the chooser at the root folder.
    const bool exists = !current.isEmpty() && QFileInfo(current).isDir();
    const std::optional<QString> chosen =
        Dialogs::current().chooseFolder(this, exists ? current : QDir::rootPath());
    // Cancelling gives no value, so the text stays as it was. A chosen folder goes through
    // setFolderText, so the letter-case rule applies to it.
    if (chosen)
        setFolderText(QDir::toNativeSeparators(*chosen));
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

void DirectoryEdit::setLetterCaseRule(LetterCaseRule rule)
{
    // The new validator is installed before the old one is deleted, so the field never points at a
    // freed validator.
    const QValidator *old = validator();
    setValidator(new LetterCaseValidator(std::move(rule), this));
    delete old;
    // The text already in the field was fitted under the old rule, so it is run through the new
    // validator by hand and put back. The cursor is there only because validate() needs it.
    QString current = text();
    int cursor = cursorPosition();
    validator()->validate(current, cursor);
    setText(current);
}

// Suggestions matter only while typing, so the field gets them with its first focus: a folder
// model starts a thread and watches the file system, which no window needs before that.
void DirectoryEdit::focusInEvent(QFocusEvent *event)
{
    if (!completer())
        suggestFolders();
    QLineEdit::focusInEvent(event);
}

void DirectoryEdit::suggestFolders()
{
    auto *folders = new QFileSystemModel(this);
    // Only folders and drives are listed, without "." and "..", so suggestions never name a file.
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QString());
    auto *completer = new QCompleter(folders, this);
    completer->setCaseSensitivity(fileSystemIgnoresCase(QDir::rootPath()) ? Qt::CaseInsensitive
                                                                          : Qt::CaseSensitive);
    setCompleter(completer);
    // The model reads a folder only when asked; ask for the one being typed into.
    connect(this, &QLineEdit::textEdited, folders, [folders](const QString &typed) {
        // QFileInfo::path() gives the folder the typed name sits in. Typing "/home/us" fetches
        // "/home", whose subfolders can then match.
        const QModelIndex folder = folders->index(QFileInfo(typed).path());
        if (folder.isValid() && folders->canFetchMore(folder))
            folders->fetchMore(folder);
    });
}

void DirectoryEdit::keyPressEvent(QKeyEvent *event)
{
    // Only Alt on its own counts; plain Down and Alt+Shift+Down go on to QLineEdit.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        guarded([this] { chooseFolder(); });
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DirectoryEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeFieldButton(this, m_button);
}

QString DirectoryEdit::droppedFolder(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return QString();
    const QFileInfo dropped(url.toLocalFile());
    // A dropped file gives the folder it sits in, and a dropped folder gives itself:
    // "/data/notes.txt" gives "/data", cleaned and with native separators.
    const QString folder = dropped.isDir() ? dropped.absoluteFilePath() : dropped.absolutePath();
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

void DirectoryEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedFolder(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void DirectoryEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppedFolder(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void DirectoryEdit::dropEvent(QDropEvent *event)
{
    guarded([&] {
        const QString folder = droppedFolder(event->mimeData());
        if (folder.isEmpty()) {
            event->ignore();
            return;
        }
        setFolderText(folder);
        event->acceptProposedAction();
    });
}
