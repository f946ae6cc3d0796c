#pragma once

#include <QRadioButton>

// A radio button whose state only the window changes: a click emits clicked() and leaves
// the selection to the window's checked-state rule, which also keeps the group exclusive.
class ManagedRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit ManagedRadioButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void nextCheckState() override;
};
