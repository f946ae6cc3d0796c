/*
 * Its empty nextCheckState keeps a click from toggling it, and clicked() is still emitted.
 */
#include "ManagedCheckBox.h"

ManagedCheckBox::ManagedCheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
}

void ManagedCheckBox::nextCheckState()
{
}
