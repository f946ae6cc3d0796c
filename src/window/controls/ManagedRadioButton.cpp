/*
 * Auto-exclusivity is off and nextCheckState is empty, so no click changes any button's state.
 */
#include "ManagedRadioButton.h"

ManagedRadioButton::ManagedRadioButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    setAutoExclusive(false);
}

void ManagedRadioButton::nextCheckState()
{
}
