#pragma once

class QIcon;
class QLineEdit;
class QToolButton;

// The button at the right end of a one-line field (the database file's and the folders'
// choosers): never focused, an arrow cursor and a 16 x 16 picture; the text stops before it.
QToolButton *addFieldButton(QLineEdit *field, const QIcon &picture);

// Puts the button inside the field's frame at its right end; the field calls it on each resize.
void placeFieldButton(const QLineEdit *field, QToolButton *button);
