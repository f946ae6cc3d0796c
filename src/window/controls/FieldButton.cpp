/*
 * Adds a picture button inside a one-line field and keeps it at the right edge. The 24-pixel right
 * text margin stops the text before the button; placeFieldButton must run on each resize.
 */
#include "FieldButton.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {
constexpr int kButtonWidth = 24;
constexpr int kPictureSide = 16;
} // namespace

QToolButton *addFieldButton(QLineEdit *field, const QIcon &picture)
{
    auto *button = new QToolButton(field);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRaise(true);
    button->setIcon(picture);
    button->setIconSize(QSize(kPictureSide, kPictureSide));
    field->setTextMargins(0, 0, kButtonWidth, 0);
    return button;
}

void placeFieldButton(const QLineEdit *field, QToolButton *button)
{
    const int frame = field->hasFrame()
                          ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field)
                          : 0;
    // A 200 x 24 field with a 2-pixel frame gets its button at x 174, y 2, 24 wide and 20 high.
    button->setGeometry(field->width() - frame - kButtonWidth, frame, kButtonWidth,
                        field->height() - 2 * frame);
}
