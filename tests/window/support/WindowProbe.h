#pragma once

#include "Principal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace WindowProbe {

inline bool showAndActivate(Tfrmprincipal &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// A control of the window by its design name; fails the test when there is none of that kind.
template <typename Control>
Control *named(const QWidget &window, const char *name)
{
    auto *control = window.findChild<Control *>(QLatin1String(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

inline QString focusedName()
{
    const QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// What a control shows, in one form for every kind: a check box or radio button gives
// "checked" or "unchecked", a memo its text with CR LF breaks, an edit the text as the
// rules read it.
inline QString shown(const Tfrmprincipal &window, const QString &name)
{
    const QObject *control = window.findChild<QObject *>(name);
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return window.memoText(memo);
    if (const auto *field = qobject_cast<const QLineEdit *>(control))
        return window.fieldText(field);
    return QStringLiteral("<no control %1>").arg(name);
}

// What runEventLoopWith() gives when nothing ended the event loop.
constexpr int kStillRunning = 99;

// Runs the event loop with the action as its first event and gives the loop's exit code:
// 0 when the program asked to end, kStillRunning when nothing did.
inline int runEventLoopWith(const std::function<void()> &action)
{
    QTimer::singleShot(0, action);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    deadline.start(300);
    return QCoreApplication::exec();
}

} // namespace WindowProbe
