#pragma once

#include <QString>

#include <functional>

class MaskEdit;
class QAbstractButton;
class QLineEdit;
class QWidget;

// The window's rules as a page sees them: the pages' interlocks change their fields only
// through these, so a change from code runs the same handlers a change by the user does.
// The window implements them (see Tfrmprincipal for each rule).
class FieldRules
{
public:
    virtual void applyChecked(QAbstractButton *button, bool checked) = 0;
    virtual void applyText(QLineEdit *field, const QString &text) = 0;
    virtual void focusControl(QWidget *control) = 0;
    virtual void setControlEnabled(QWidget *control, bool enabled) = 0;

    // The handler a check box or radio button runs whenever the checked-state rule says so.
    virtual void attachClickRule(QAbstractButton *button, std::function<void()> handler) = 0;
    // The handler a masked field runs when its text changes, typed or from applyText().
    virtual void attachChangeRule(MaskEdit *field, std::function<void()> handler) = 0;

protected:
    ~FieldRules() = default;
};
