/*
 * A QAbstractButton painted by hand: a picture and a white caption, with the picture above or to
 * the left. A rounded two-band gradient shows behind them while the mouse is over it or it is
 * pressed. enterEvent and leaveEvent keep m_hovered and repaint, and paintEvent picks the colours
 * from isDown() and m_hovered. pictureRect and captionRect share one layout, and sizeHint uses the
 * same margins and spacing.
 */
#include "GlowButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcutEvent>

namespace {

struct GlowColours {
    QColor upperTop, upperBottom, lowerTop, lowerBottom, border;
};

// Each glow is an upper gradient over the top half and a lower one over the bottom half, then a
// border. Hover uses the pale set and a pressed button the darker one.
const GlowColours kHoverGlow{QColor(0xFF, 0xFD, 0xEB), QColor(0xFF, 0xEC, 0xAC),
                             QColor(0xFF, 0xDA, 0x59), QColor(0xFF, 0xE9, 0xA4),
                             QColor(0xDB, 0xCE, 0x99)};
const GlowColours kPressedGlow{QColor(0xF1, 0xAF, 0x76), QColor(0xF3, 0x90, 0x41),
                               QColor(0xF1, 0x72, 0x0E), QColor(0xFD, 0x9F, 0x4C),
                               QColor(0x7B, 0x66, 0x45)};

constexpr qreal kCornerRadius = 3.0;
constexpr int kSpacing = 4;
// The page buttons' pictures take nearly their whole height, so only the sides keep a margin.
constexpr int kMargin = 4;

QLinearGradient verticalGradient(const QRectF &area, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

} // namespace

GlowButton::GlowButton(const QString &caption, const QIcon &picture, const QSize &pictureSize,
                       PictureSide side, QWidget *parent)
    : QAbstractButton(parent), m_pictureSize(pictureSize), m_side(side)
{
    setText(caption);
    setIcon(picture);
    setIconSize(pictureSize);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

bool GlowButton::isHovered() const
{
    return m_hovered;
}

QSize GlowButton::sizeHint() const
{
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    // With a 32 x 32 picture and a 50 x 16 caption, Above gives 58 x 60. Left gives 94 x 32, since
    // that layout has no top or bottom margin.
    if (m_side == PictureSide::Above)
        return QSize(qMax(m_pictureSize.width(), caption.width()) + 2 * kMargin,
                     m_pictureSize.height() + kSpacing + caption.height() + 2 * kMargin);
    return QSize(m_pictureSize.width() + kSpacing + caption.width() + 2 * kMargin,
                 qMax(m_pictureSize.height(), caption.height()));
}

bool GlowButton::event(QEvent *event)
{
    // Qt's own access key animates the click and answers it later; this one clicks at once.
    if (event->type() == QEvent::Shortcut) {
        // An ambiguous access key, or one on a disabled button, is still consumed but clicks
        // nothing.
        if (isEnabled() && !static_cast<QShortcutEvent *>(event)->isAmbiguous())
            click();
        return true;
    }
    return QAbstractButton::event(event);
}

void GlowButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GlowButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GlowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glow shows only on an enabled button, and a pressed one keeps glowing after the mouse
    // has left it.
    if (isEnabled() && (isDown() || m_hovered))
        paintGlow(painter);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, pictureRect(), Qt::AlignCenter, mode);

    painter.setPen(Qt::white);
    painter.setFont(font());
    const int alignment = m_side == PictureSide::Above ? Qt::AlignHCenter | Qt::AlignTop
                                                       : Qt::AlignLeft | Qt::AlignVCenter;
    painter.drawText(captionRect(), alignment | Qt::TextShowMnemonic, text());
}

void GlowButton::paintGlow(QPainter &painter) const
{
    const GlowColours &colours = isDown() ? kPressedGlow : kHoverGlow;
    // The half-pixel inset puts the one-pixel border on pixel centres.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(area, kCornerRadius, kCornerRadius);

    const QRectF upper(area.left(), area.top(), area.width(), area.height() / 2);
    const QRectF lower(area.left(), upper.bottom(), area.width(), area.height() - upper.height());
    // Saving and restoring removes the clip again, so the border drawn afterwards is not clipped.
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(upper, verticalGradient(upper, colours.upperTop, colours.upperBottom));
    painter.fillRect(lower, verticalGradient(lower, colours.lowerTop, colours.lowerBottom));
    painter.restore();

    painter.setPen(colours.border);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

QRect GlowButton::pictureRect() const
{
    if (m_side == PictureSide::Above) {
        const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
        const int captionHeight = fontMetrics().height();
        const int blockHeight = m_pictureSize.height() + kSpacing + captionHeight;
        // The picture and one caption line form a block centred inside the margins, never starting
        // above them. A 60-high button has a 52-high inner area, so a 32 + 4 + 16 block starts at
        // y 4.
        const int top = inner.top() + qMax(0, (inner.height() - blockHeight) / 2);
        return QRect(QPoint(inner.left() + (inner.width() - m_pictureSize.width()) / 2, top),
                     m_pictureSize);
    }
    return QRect(QPoint(kMargin, (height() - m_pictureSize.height()) / 2), m_pictureSize);
}

QRect GlowButton::captionRect() const
{
    const QRect picture = pictureRect();
    if (m_side == PictureSide::Above)
        return QRect(0, picture.bottom() + 1 + kSpacing, width(), height() - picture.bottom() - 1 - kSpacing);
    const int left = picture.right() + 1 + kSpacing;
    return QRect(left, 0, width() - left, height());
}
