/*
 * Tests that each Pictures icon factory returns a non-null icon whose image, at a given side, has
 * the expected colour at a ground point and at a figure point. Colours are compared with near
 * within kTolerance, and the top-left corner must be fully see-through. The application icon has
 * its own check at 64 pixels.
 */
#include "Colours.h"
#include "pictures/Pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtTest>

using PictureFunction = QIcon (*)();
// QTest columns and QFETCH only accept registered metatypes, so the factory pointer type is
// declared here.
Q_DECLARE_METATYPE(PictureFunction)

namespace {

// Pictures are drawn with smoothing: a pixel comes close to its colour, not onto it.
constexpr int kTolerance = 12;

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void picturesShowTheirSubjects_data()
    {
        // Columns: the factory, the pixel side to render, then a background point and a figure
        // point, each with its expected ARGB colour.
        QTest::addColumn<PictureFunction>("picture");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPoint>("ground");
        QTest::addColumn<QRgb>("groundColour");
        QTest::addColumn<QPoint>("figure");
        QTest::addColumn<QRgb>("figureColour");
        // near also requires alpha 255, so both points must fall on opaque pixels.
        const QRgb white = 0xFFFFFFFF;
        QTest::newRow("test connection: red") << &Pictures::testConnection << 40 << QPoint(3, 20) << QRgb(0xFFD93A32) << QPoint(20, 10) << white;
        QTest::newRow("confirm: green") << &Pictures::confirm << 40 << QPoint(3, 20) << QRgb(0xFF3AA63F) << QPoint(17, 28) << white;
        QTest::newRow("cancel: red") << &Pictures::cancel << 40 << QPoint(3, 20) << QRgb(0xFFD93A32) << QPoint(20, 20) << white;
        QTest::newRow("database: orange") << &Pictures::database << 40 << QPoint(3, 20) << QRgb(0xFFF08A1C) << QPoint(20, 12) << white;
        QTest::newRow("features: blue") << &Pictures::features << 40 << QPoint(3, 20) << QRgb(0xFF2F7FD1) << QPoint(13, 13) << white;
        QTest::newRow("settings: purple") << &Pictures::settings << 40 << QPoint(3, 20) << QRgb(0xFF7E3FB5) << QPoint(16, 8) << white;
        QTest::newRow("mail account: light blue") << &Pictures::mailAccount << 32 << QPoint(3, 16) << QRgb(0xFF5BB8EA) << QPoint(18, 14) << white;
        QTest::newRow("server: blue") << &Pictures::server << 40 << QPoint(3, 20) << QRgb(0xFF2F6FB5) << QPoint(12, 12) << QRgb(0xFFE8EEF5);
        QTest::newRow("magnifier") << &Pictures::magnifier << 16 << QPoint(6, 6) << QRgb(0xFFDDEEFF) << QPoint(13, 13) << QRgb(0xFF6B4A24);
        // This row gives the same point and colour twice, so in effect it checks a single pixel.
        QTest::newRow("folder") << &Pictures::folder << 16 << QPoint(8, 10) << QRgb(0xFFF4C542) << QPoint(8, 10) << QRgb(0xFFF4C542);
    }

    void picturesShowTheirSubjects()
    {
        QFETCH(PictureFunction, picture);
        QFETCH(int, side);
        QFETCH(QPoint, ground);
        QFETCH(QRgb, groundColour);
        QFETCH(QPoint, figure);
        QFETCH(QRgb, figureColour);
        const QIcon icon = picture();
        QVERIFY(!icon.isNull());
        // Converting to ARGB32 makes pixel() return alpha with each value, as qAlpha and near
        // need.
        const QImage image = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(side, side));
        // On failure, describe prints the actual pixel as hex ARGB.
        QVERIFY2(near(image.pixel(ground), groundColour, kTolerance), qPrintable(describe(image.pixel(ground))));
        QVERIFY2(near(image.pixel(figure), figureColour, kTolerance), qPrintable(describe(image.pixel(figure))));
        // Rounded corners: the very corner is see-through.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    void theApplicationIconIsDrawn()
    {
        const QImage image = Pictures::application().pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(64, 64));
        // A rounded square in the header blue, see-through at its very corner.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // (5, 32) is midway down the left edge, inside the square and clear of the rounded corner.
        QVERIFY2(near(image.pixel(5, 32), 0xFF3A84BA, kTolerance), qPrintable(describe(image.pixel(5, 32))));
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
