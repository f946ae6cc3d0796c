#pragma once

#include <QAbstractButton>
#include <QIcon>

// A push button with a picture and a white caption: transparent on its panel until the
// mouse is over it, then a rounded two-part glow; another gradient while pressed.
// It never takes the keyboard focus. A caption with "&" gives it an access key (Alt+letter)
// that clicks it at once, as the mouse does.
class GlowButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class PictureSide { Above, Left };

    GlowButton(const QString &caption, const QIcon &picture, const QSize &pictureSize,
               PictureSide side, QWidget *parent = nullptr);

    bool isHovered() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paintGlow(QPainter &painter) const;
    QRect pictureRect() const;
    QRect captionRect() const;

    QSize m_pictureSize;
    PictureSide m_side;
    bool m_hovered = false;
};
