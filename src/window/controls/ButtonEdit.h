#pragma once

#include <QLineEdit>

class QToolButton;

// A single-line edit with a button at its right end; F4 in the field presses the button.
class ButtonEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ButtonEdit(QWidget *parent = nullptr);

    void setButtonPicture(const QIcon &picture);
    QToolButton *button() const;

signals:
    // The button was pressed, or F4 was typed in the field.
    void buttonClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_button;
};
