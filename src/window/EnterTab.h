#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Makes Enter work as Tab in one form. It watches the application's key events, so it
// sees Enter before the focused control does, and it swallows every Enter meant for the
// form: no memo gets a line break from it and no single-line field ever sees it.
class EnterTab : public QObject
{
    Q_OBJECT
public:
    // How the form runs the click of a check box or radio button: its handler, without
    // touching the checked state.
    using ClickRunner = std::function<void(QAbstractButton *)>;

    EnterTab(QWidget *form, ClickRunner runClick);

    // Enter moves the focus on as Tab does (from the start of the tab order when no
    // control has the focus).
    bool EnterAsTab = true;
    // Enter on a check box or radio button runs its click instead; the focus stays.
    bool AllowDefault = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isForForm(QObject *receiver) const;
    void enter();

    QWidget *m_form;
    ClickRunner m_runClick;
};
