#pragma once

#include <QCheckBox>

// A check box whose state only the window changes: a click or the space bar emits clicked()
// and leaves the toggling to the window's checked-state rule.
class ManagedCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit ManagedCheckBox(const QString &caption, QWidget *parent = nullptr);

protected:
    void nextCheckState() override;
};
