#include "EnterTab.h"

#include "seams/Guard.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter with Ctrl, Alt or Meta is no Enter character: it is swallowed and does nothing.
bool isPlainEnter(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The suggestion list that a field opened while typing; it is not in the field's window.
QWidget *openSuggestions(const QWidget *focused)
{
    const auto *field = qobject_cast<const QLineEdit *>(focused);
    if (!field || !field->completer())
        return nullptr;
    QWidget *list = field->completer()->popup();
    return list->isVisible() ? list : nullptr;
}

// The family of button controls that take the focus: check boxes and radio buttons.
QAbstractButton *buttonControl(QWidget *control)
{
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box;
    return qobject_cast<QRadioButton *>(control);
}

} // namespace

EnterTab::EnterTab(QWidget *form, ClickRunner runClick)
    : QObject(form), m_form(form), m_runClick(std::move(runClick))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool EnterTab::eventFilter(QObject *watched, QEvent *event)
{
    if (!EnterAsTab || !isEnterKey(event) || !isForForm(watched))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->type() == QEvent::KeyPress && isPlainEnter(key))
        guarded([this] { enter(); });
    return true;
}

// Keys reach the form's focused control, the form itself when nothing has the focus, or the
// suggestion list of its focused field. Menus and dialogs keep their own Enter.
bool EnterTab::isForForm(QObject *receiver) const
{
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (!widget)
        return false;
    if (widget->window() == m_form)
        return true;
    QWidget *focused = m_form->focusWidget();
    return focused && widget->window() == openSuggestions(focused);
}

void EnterTab::enter()
{
    QWidget *focused = m_form->focusWidget();
    if (QWidget *suggestions = openSuggestions(focused))
        suggestions->hide();
    if (QAbstractButton *button = buttonControl(focused); button && AllowDefault) {
        m_runClick(button);
        return;
    }
    // The same way Tab takes, so leaving a field has the same effects.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focused ? focused : m_form, &tab);
}
