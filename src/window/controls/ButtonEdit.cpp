#include "ButtonEdit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

namespace {
constexpr int kButtonWidth = 24;
constexpr int kPictureSide = 16;
} // namespace

ButtonEdit::ButtonEdit(QWidget *parent) : QLineEdit(parent), m_button(new QToolButton(this))
{
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setIconSize(QSize(kPictureSide, kPictureSide));
    m_button->setAutoRaise(true);
    setTextMargins(0, 0, kButtonWidth, 0);
    connect(m_button, &QToolButton::clicked, this, &ButtonEdit::buttonClicked);
}

void ButtonEdit::setButtonPicture(const QIcon &picture)
{
    m_button->setIcon(picture);
}

QToolButton *ButtonEdit::button() const
{
    return m_button;
}

void ButtonEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        emit buttonClicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ButtonEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    m_button->setGeometry(width() - frame - kButtonWidth, frame, kButtonWidth, height() - 2 * frame);
}
