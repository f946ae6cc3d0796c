#pragma once

#include <QLineEdit>

class QToolButton;

// A folder field with a folder-chooser button (also Alt+Down), folder suggestions while
// typing, and drops from the file manager (a dropped file names its folder).
// Where the file system ignores letter case the field holds its text in capitals, as the
// settings have always been stored; where it does not, letters stay as typed or chosen,
// so that a stored folder names a folder that exists.
class DirectoryEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DirectoryEdit(QWidget *parent = nullptr);

    QToolButton *button() const;
    // Puts text in as the user or a chooser would, applying the letter-case rule.
    void setFolderText(const QString &text);
    // Opens the folder chooser (Dialogs::chooseFolder), starting at the folder in the field
    // when it exists, otherwise at the root folder; cancelling changes nothing. Afterwards
    // the field takes the focus if it can.
    void chooseFolder();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QToolButton *m_button;
};
