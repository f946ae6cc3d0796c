#pragma once

// The helpers that put a control of the design at its place, with its name, colours and kind;
// shared by the window's layout and its page classes.

#include "controls/CharacterLimit.h"
#include "controls/ManagedCheckBox.h"
#include "controls/ManagedRadioButton.h"
#include "WindowConstants.h"
#include "WindowFont.h"
#include "controls/ButtonEdit.h"
#include "controls/DirectoryEdit.h"
#include "controls/GlowButton.h"
#include "controls/MaskEdit.h"
#include "controls/PageView.h"
#include "pictures/Pictures.h"
#include "settings/SettingsSchema.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <utility>

namespace DesignLayout {

inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kHeaderBlue(0x3A, 0x84, 0xBA);
inline const QColor kOrange(0xFF, 0x80, 0x00);
inline const QColor kDarkGrey(0x53, 0x53, 0x53);
inline const QColor kFieldBlue(0x9D, 0xDD, 0xF2);
inline const QColor kLightOrange(0xFD, 0xC8, 0x80);
inline const QColor kBlack(0x00, 0x00, 0x00);

inline const QSize kLargePicture(40, 40);
inline const QSize kMailPicture(32, 32);

template <typename Control>
Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// A style that changes one thing of the application's own style; a proxy made without a base
// would take the desktop's.
class ApplicationProxyStyle : public QProxyStyle
{
protected:
    ApplicationProxyStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
};

// Fusion tints a group box grey inside; the design's group is white like its page, inside a
// plain frame. Set on the group alone, its controls keep the window's style and font.
class UntintedGroupBoxStyle : public ApplicationProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(option->palette.color(QPalette::Mid));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }
};

inline void fill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// A caption of the design, drawn on its parent beneath the windowed controls. Our font may
// run a pixel wider than the design's, so a label placed by the design grows away from its
// aligned edge rather than cut the caption; a label sized to its caption takes the caption's
// size. Measuring needs the caption's font loaded, which a window otherwise first does to
// paint: so a placed label is measured when first painted, and one sized to its caption,
// which has no size before, when first shown (most of them lie on pages not shown at start).
class CaptionLabel : public QLabel
{
public:
    enum class Fit { GrowAwayFromAlignment, ToCaption };

    CaptionLabel(const QString &caption, QWidget *parent, Fit fit) : QLabel(caption, parent), m_fit(fit) {}

protected:
    // A label sized to its caption has no size before: it takes it before it is first drawn.
    void showEvent(QShowEvent *event) override
    {
        if (m_fit == Fit::ToCaption)
            fitOnce();
        QLabel::showEvent(event);
    }

    // A label whose size has just changed is drawn by the update its new size asks for.
    void paintEvent(QPaintEvent *event) override
    {
        if (fitOnce())
            return;
        QLabel::paintEvent(event);
    }

private:
    // Fits the label to its caption the first time; true when that changed its geometry.
    bool fitOnce()
    {
        if (std::exchange(m_fitted, true))
            return false;
        const QRect before = geometry();
        if (m_fit == Fit::ToCaption)
            adjustSize();
        else
            growToCaption();
        return geometry() != before;
    }

    void growToCaption()
    {
        const int missing = sizeHint().width() - width();
        if (missing <= 0)
            return;
        QRect grown = geometry();
        if (alignment() & Qt::AlignRight)
            grown.setLeft(grown.left() - missing);
        else
            grown.setWidth(grown.width() + missing);
        setGeometry(grown);
    }

    Fit m_fit;
    bool m_fitted = false;
};

inline QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &geometry,
                     Qt::Alignment alignment = Qt::AlignLeft,
                     CaptionLabel::Fit fit = CaptionLabel::Fit::GrowAwayFromAlignment)
{
    auto *label = place(new CaptionLabel(caption, parent, fit), name, geometry);
    label->setAlignment(alignment | Qt::AlignTop);
    label->lower();
    return label;
}

// A label as wide and as high as its caption.
inline QLabel *autoSizeLabel(QWidget *parent, const char *name, const QString &caption, QPoint position)
{
    return label(parent, name, caption, QRect(position, QSize(1, 1)), Qt::AlignLeft, CaptionLabel::Fit::ToCaption);
}

inline QLabel *emptyPicture(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *picture = place(new QLabel(parent), name, geometry);
    picture->setScaledContents(true);
    picture->lower();
    return picture;
}

inline QFrame *panel(QWidget *parent, const char *name, const QRect &geometry, const QColor &colour)
{
    auto *frame = place(new QFrame(parent), name, geometry);
    frame->setFrameShape(QFrame::NoFrame);
    fill(frame, colour);
    return frame;
}

// The flat fields' colour, set alone: a field takes every other colour from its parent, and all
// fields share the one palette.
inline void makeFlat(QWidget *field)
{
    static const QPalette flat = [] {
        QPalette palette;
        palette.setColor(QPalette::Base, kFieldBlue);
        return palette;
    }();
    field->setPalette(flat);
}

template <typename Field>
Field *flatField(Field *field, const char *name, const QRect &geometry)
{
    place(field, name, geometry);
    makeFlat(field);
    return field;
}

inline QLineEdit *flatEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    return flatField(new QLineEdit(parent), name, geometry);
}

inline QLineEdit *sunkenEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    return place(new QLineEdit(parent), name, geometry);
}

// A password field shows "*" for each character, whatever the style's own password
// character is (Fusion's would also need a font beyond the window's).
class PasswordFieldStyle : public ApplicationProxyStyle
{
public:
    // The one style of a window's password fields. Owned by the window and made with its first
    // password field, after the containers of every field, so it outlives them.
    static PasswordFieldStyle *of(QWidget *window)
    {
        const QString name = QStringLiteral("passwordFieldStyle");
        if (auto *made = window->findChild<QProxyStyle *>(name, Qt::FindDirectChildrenOnly))
            return static_cast<PasswordFieldStyle *>(made);
        auto *style = new PasswordFieldStyle;
        style->setObjectName(name);
        style->setParent(window);
        return style;
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    PasswordFieldStyle() = default;
};

inline QLineEdit *hideTyping(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyle(PasswordFieldStyle::of(edit->window()));
    return edit;
}

inline QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption,
                    const QRect &geometry)
{
    return place(new ManagedCheckBox(caption, parent), name, geometry);
}

inline QRadioButton *radioButton(QWidget *parent, const char *name, const QString &caption,
                          const QRect &geometry, bool selected)
{
    auto *radio = place(new ManagedRadioButton(caption, parent), name, geometry);
    radio->setChecked(selected);
    radio->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    return radio;
}

inline GlowButton *glowButton(QWidget *parent, const char *name, const QString &caption,
                       const QIcon &picture, const QSize &pictureSize,
                       GlowButton::PictureSide side, const QRect &geometry)
{
    return place(new GlowButton(caption, picture, pictureSize, side, parent), name, geometry);
}

inline QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *memo = flatField(new QPlainTextEdit(parent), name, geometry);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    return memo;
}

} // namespace DesignLayout
