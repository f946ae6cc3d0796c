/*
 * A line edit with a tool button at its right end, created by addFieldButton. A click on the
 * button and an unmodified F4 both emit buttonClicked, and each resize places the button again.
 */
#include "ButtonEdit.h"

#include "FieldButton.h"

#include <QIcon>
#include <QKeyEvent>
#include <QToolButton>

ButtonEdit::ButtonEdit(QWidget *parent) : QLineEdit(parent), m_button(addFieldButton(this, QIcon()))
{
    connect(m_button, &QToolButton::clicked, this, &ButtonEdit::buttonClicked);
}

void ButtonEdit::setButtonPicture(const QIcon &picture)
{
    m_button->setIcon(picture);
}

QToolButton *ButtonEdit::button() const
{
    return m_button;
}

void ButtonEdit::keyPressEvent(QKeyEvent *event)
{
    // F4 with any modifier goes to QLineEdit as usual.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        emit buttonClicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ButtonEdit::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first so the field's new size is in place before the button is
    // positioned.
    QLineEdit::resizeEvent(event);
    placeFieldButton(this, m_button);
}
