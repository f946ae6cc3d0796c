/*
 * Checks GlowButton, a button with a picture and a caption that draws a glow only while it is
 * hovered or pressed. It must never take the focus, must click at once on Alt plus the letter
 * after its ampersand, and must paint its parts in the expected places. Most tests use a
 * ButtonPanel: a blue panel holding a focused field and the button at 11,30, sized 105 by 63.
 * Colours are read from grab() images and compared with near using a tolerance, and describe's
 * text serves as the failure message.
 */
#include "Colours.h"
#include "controls/GlowButton.h"
#include "pictures/Pictures.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The panel's background colour. Wherever the button draws nothing, grabbed pixels must equal it
// with zero tolerance.
const QRgb kPanelBlue = 0xFF3A84BA;
// How far an antialiased glow may stray from its colour.
constexpr int kGlowTolerance = 10;

// A blue panel with an action button and a field that holds the focus.
struct ButtonPanel {
    QWidget panel;
    QLineEdit *field = new QLineEdit(&panel);
    GlowButton *button;

    // The default caption has its ampersand before C, giving Alt+C; the picture is 40 by 40 and
    // sits above the caption.
    explicit ButtonPanel(const QString &caption = QStringLiteral("&Confirmar"))
        : button(new GlowButton(caption, Pictures::confirm(), QSize(40, 40),
                                GlowButton::PictureSide::Above, &panel))
    {
        QPalette blue = panel.palette();
        blue.setColor(QPalette::Window, QColor::fromRgb(kPanelBlue));
        panel.setPalette(blue);
        // Without autoFillBackground the panel would not paint its palette colour, and the
        // button's undrawn pixels would not show the blue.
        panel.setAutoFillBackground(true);
        field->setGeometry(0, 0, 100, 20);
        button->setGeometry(11, 30, 105, 63);
        panel.resize(130, 100);
    }

    bool showWithFocusInField()
    {
        panel.show();
        panel.activateWindow();
        if (!QTest::qWaitForWindowActive(&panel))
            return false;
        field->setFocus();
        return field->hasFocus();
    }

    void hover()
    {
        // Sends an enter event straight to the button instead of moving the real pointer, so the
        // hover state does not depend on where the pointer happens to be. The local point 10,10 is
        // mapped to global coordinates for the event's screen position.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(button, &enter);
    }
};

// The whole image as a rectangle, used to check that the caption lies inside it.
QRect rect(const QImage &image)
{
    return QRect(QPoint(0, 0), image.size());
}

} // namespace

class GlowButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void neverTakesTheFocus()
    {
        ButtonPanel p;
        QVERIFY(p.showWithFocusInField());
        QSignalSpy clicked(p.button, &GlowButton::clicked);
        QCOMPARE(p.button->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(p.button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(QApplication::focusWidget(), p.field);
        // Tab from the field must not land on the button either.
        QTest::keyClick(p.field, Qt::Key_Tab);
        QVERIFY(!p.button->hasFocus());
    }

    void altAndTheLetterClicksAtOnce_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("key");
        QTest::newRow("first letter") << "&Confirmar" << int(Qt::Key_C);
        QTest::newRow("first letter, accented caption") << "&Testar Conexão" << int(Qt::Key_T);
        QTest::newRow("a later letter") << "Cancela&r" << int(Qt::Key_R);
    }

    void altAndTheLetterClicksAtOnce()
    {
        QFETCH(QString, caption);
        QFETCH(int, key);
        ButtonPanel p(caption);
        QVERIFY(p.showWithFocusInField());
        QSignalSpy clicked(p.button, &GlowButton::clicked);
        // The key goes to the field, not to the button: the access key must work while another
        // widget has the focus.
        QTest::keyClick(p.field, Qt::Key(key), Qt::AltModifier);
        // No waiting: the click has happened when the key returns.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(QApplication::focusWidget(), p.field);
        // The letter must not also be typed into the field.
        QCOMPARE(p.field->text(), QString());
    }

    void theLetterAloneIsTyping()
    {
        ButtonPanel p(QStringLiteral("Cancela&r"));
        QVERIFY(p.showWithFocusInField());
        QSignalSpy clicked(p.button, &GlowButton::clicked);
        QTest::keyClicks(p.field, QStringLiteral("rR"));
        // Without Alt, both letter cases are plain typing. The 150 ms wait lets any delayed click
        // show up before the count is read.
        QTest::qWait(150);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(p.field->text(), QStringLiteral("rR"));
    }

    void aDisabledButtonIgnoresItsAccessKey()
    {
        ButtonPanel p;
        QVERIFY(p.showWithFocusInField());
        p.button->setEnabled(false);
        QSignalSpy clicked(p.button, &GlowButton::clicked);
        QTest::keyClick(p.field, Qt::Key_C, Qt::AltModifier);
        QTest::qWait(150);
        QCOMPARE(clicked.count(), 0);
    }

    void aCaptionWithoutAmpersandHasNoAccessKey()
    {
        ButtonPanel p(QStringLiteral("Banco de Dados"));
        QVERIFY(p.showWithFocusInField());
        QSignalSpy clicked(p.button, &GlowButton::clicked);
        QTest::keyClick(p.field, Qt::Key_B, Qt::AltModifier);
        QTest::qWait(150);
        QCOMPARE(clicked.count(), 0);
    }

    void transparentUntilHovered()
    {
        ButtonPanel p;
        QVERIFY(p.showWithFocusInField());
        QVERIFY(!p.button->isHovered());
        const QImage normal = p.button->grab().toImage();
        // At these left-edge and top-border points a hovered button glows; while not hovered they
        // must show exactly the panel blue.
        for (const QPoint point : {QPoint(3, 3), QPoint(3, 31), QPoint(3, 60), QPoint(52, 0)})
            QVERIFY2(near(normal.pixel(point), kPanelBlue, 0), qPrintable(describe(normal.pixel(point))));
    }

    void glowColours_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRgb>("expected");
        // Upper part top and bottom, lower part top and bottom, border; at the left edge,
        // where no picture or caption is drawn.
        QTest::newRow("hover upper top") << false << QPoint(3, 2) << QRgb(0xFFFFFDEB);
        QTest::newRow("hover upper bottom") << false << QPoint(3, 30) << QRgb(0xFFFFECAC);
        QTest::newRow("hover lower top") << false << QPoint(3, 33) << QRgb(0xFFFFDA59);
        QTest::newRow("hover lower bottom") << false << QPoint(3, 60) << QRgb(0xFFFFE9A4);
        QTest::newRow("hover border") << false << QPoint(52, 0) << QRgb(0xFFDBCE99);
        QTest::newRow("pressed upper top") << true << QPoint(3, 2) << QRgb(0xFFF1AF76);
        QTest::newRow("pressed upper bottom") << true << QPoint(3, 30) << QRgb(0xFFF39041);
        QTest::newRow("pressed lower top") << true << QPoint(3, 33) << QRgb(0xFFF1720E);
        QTest::newRow("pressed lower bottom") << true << QPoint(3, 60) << QRgb(0xFFFD9F4C);
        QTest::newRow("pressed border") << true << QPoint(52, 62) << QRgb(0xFF7B6645);
    }

    void glowColours()
    {
        QFETCH(bool, pressed);
        QFETCH(QPoint, point);
        QFETCH(QRgb, expected);
        ButtonPanel p;
        QVERIFY(p.showWithFocusInField());
        p.hover();
        QVERIFY(p.button->isHovered());
        if (pressed)
            QTest::mousePress(p.button, Qt::LeftButton, {}, QPoint(52, 31));
        const QRgb actual = p.button->grab().toImage().pixel(point);
        QVERIFY2(near(actual, expected, kGlowTolerance), qPrintable(describe(actual)));
        if (pressed)
            QTest::mouseRelease(p.button, Qt::LeftButton, {}, QPoint(52, 31));
    }

    void aDisabledButtonDoesNotGlow()
    {
        ButtonPanel p;
        QVERIFY(p.showWithFocusInField());
        p.button->setEnabled(false);
        p.hover();
        // Disabled: a hover must leave pixel 3,3 exactly panel blue.
        QVERIFY(near(p.button->grab().toImage().pixel(3, 3), kPanelBlue, 0));
    }

    void leavingEndsTheGlow()
    {
        ButtonPanel p;
        QVERIFY(p.showWithFocusInField());
        p.hover();
        // A plain Leave event stands for the pointer leaving the button.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(p.button, &leave);
        QVERIFY(!p.button->isHovered());
        QVERIFY(near(p.button->grab().toImage().pixel(3, 3), kPanelBlue, 0));
    }

    void captionBesideOrBelowThePicture_data()
    {
        QTest::addColumn<bool>("above");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pictureSide");
        // Size and square picture side for each layout: Above for the action button, Left for the
        // two page buttons.
        QTest::newRow("above, action button") << true << QSize(105, 63) << 40;
        QTest::newRow("left, page button") << false << QSize(131, 41) << 40;
        QTest::newRow("left, mail page button") << false << QSize(103, 35) << 32;
    }

    void captionBesideOrBelowThePicture()
    {
        QFETCH(bool, above);
        QFETCH(QSize, size);
        QFETCH(int, pictureSide);
        QWidget panel;
        QPalette blue = panel.palette();
        blue.setColor(QPalette::Window, QColor::fromRgb(kPanelBlue));
        panel.setPalette(blue);
        panel.setAutoFillBackground(true);
        // A picture without pure white, so that white pixels belong to the caption.
        GlowButton button(QStringLiteral("Financeiro"), Pictures::magnifier(), QSize(pictureSide, pictureSide),
                          above ? GlowButton::PictureSide::Above : GlowButton::PictureSide::Left, &panel);
        button.resize(size);
        panel.resize(size);
        const QImage image = button.grab().toImage();
        QRect caption;
        QRect picture;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Pure white marks the caption, since the magnifier picture has none. Pixels whose
                // red is more than 0x20 above their blue mark the picture. Each match grows its
                // bounding rectangle through |=.
                if (pixel == 0xFFFFFFFF)
                    caption |= QRect(x, y, 1, 1);
                else if (qRed(pixel) > qBlue(pixel) + 0x20) // the magnifier's brown handle
                    picture |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!caption.isEmpty());
        QVERIFY(!picture.isEmpty());
        if (above) {
            // The caption must start below the picture's lowest pixel.
            QVERIFY(caption.top() > picture.bottom());
            // Centred: with no picture, every light pixel is the caption's.
            button.setIcon(QIcon());
            const QImage plain = button.grab().toImage();
            QRect light;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    // Red above 0x90 counts as light, a threshold that separates the caption from
                    // the blue panel.
                    if (qRed(plain.pixel(x, y)) > 0x90)
                        light |= QRect(x, y, 1, 1);
                }
            }
            // The light area's centre must be within 2 pixels of half the width: for a width of
            // 105, x from 50 to 54.
            QVERIFY2(qAbs(light.center().x() - size.width() / 2) <= 2, qPrintable(QString::number(light.center().x())));
        } else {
            // Beside the picture, the caption must start right of the picture's rightmost pixel.
            QVERIFY(caption.left() > picture.right());
        }
        QVERIFY(rect(image).contains(caption));
    }

    void captionIsWhiteAndPictureIsDrawn()
    {
        ButtonPanel p;
        QVERIFY(p.showWithFocusInField());
        const QImage image = p.button->grab().toImage();
        bool white = false;
        // Scans the rows from y 50 to the bottom, below the 40-pixel picture, for one pure white
        // caption pixel.
        for (int y = 50; y < image.height() && !white; ++y) {
            for (int x = 0; x < image.width() && !white; ++x)
                white = image.pixel(x, y) == 0xFFFFFFFF;
        }
        QVERIFY(white);
        // The green of the check mark's square, in the picture area above the caption.
        QVERIFY2(near(image.pixel(52 - 17, 12), 0xFF3AA63F, 30), qPrintable(describe(image.pixel(35, 12))));
    }
};

QTEST_MAIN(GlowButtonTest)
#include "tst_glowbutton.moc"
