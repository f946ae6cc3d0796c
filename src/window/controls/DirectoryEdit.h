#pragma once

#include <QLineEdit>
#include <functional>

class QMimeData;
class QToolButton;

// A folder field with a folder-chooser button (also Alt+Down), folder suggestions while
// typing (from the field's first focus on), and drops from the file manager (a dropped file names its folder).
// Where the file system ignores letter case the field holds its text in capitals, as the
// settings have always been stored; where it does not, letters stay as typed or chosen,
// so that a stored folder names a folder that exists. The rule applies to every way text
// comes in: typing, the chooser, a drop, setFolderText() and plain setText() alike.
class DirectoryEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Tells, for a path, whether its file system ignores letter case.
    using LetterCaseRule = std::function<bool(const QString &path)>;

    explicit DirectoryEdit(QWidget *parent = nullptr);

    QToolButton *button() const;
    // Puts text in as the user or a chooser would, applying the letter-case rule.
    void setFolderText(const QString &text);
    // Opens the folder chooser (Dialogs::chooseFolder), starting at the folder in the field
    // when it exists, otherwise at the root folder; cancelling changes nothing. Afterwards
    // the field takes the focus if it can.
    void chooseFolder();

    // Replaces the rule that asks the file system (fileSystemIgnoresCase); the text in the
    // field is fitted again at once.
    void setLetterCaseRule(LetterCaseRule rule);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static QString droppedFolder(const QMimeData *data);
    void suggestFolders();

    QToolButton *m_button;
};
