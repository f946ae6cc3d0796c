// Draws each main page and each mail page into PNG files in the build folder
// (renders/*.png, for looking at) and checks the designed colours where the design puts them.

#include "Principal.h"
#include "WindowProbe.h"
#include "ScriptedDialogs.h"
#include "controls/GlowButton.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QTest>

using WindowProbe::named;

namespace {

// Builds the main window, clicks the page buttons listed in each data row, grabs the window into
// an image, saves it as a PNG under renders next to the test binary, and reads single pixels to
// compare with the expected colours. Each row's probes are the shared frame points plus points for
// that page only. Points are in logical window pixels and are scaled by the grab's device pixel
// ratio before reading. A separate test checks that four points inside the idle-time group box are
// white once the second page is open.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kHeaderBlue(0x3A, 0x84, 0xBA);
const QColor kOrange(0xFF, 0x80, 0x00);
const QColor kDarkGrey(0x53, 0x53, 0x53);
const QColor kFieldBlue(0x9D, 0xDD, 0xF2);
const QColor kLightOrange(0xFD, 0xC8, 0x80);

// One pixel check: a logical point in window coordinates and the exact colour expected there,
// compared with QColor equality, so there is no tolerance for shading.
struct Probe {
    QPoint point;
    QColor colour;
};

} // namespace

// Registers the list type so a QTest data column can carry it.
Q_DECLARE_METATYPE(QList<Probe>)

class TestPrincipalRender : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void idleTimeGroupIsWhiteInside();

private:
    ScriptedDialogs m_dialogs;
};

void TestPrincipalRender::pages_data()
{
    // Object names of GlowButtons, clicked in this order; the mail rows click bt_config0003 first
    // and then a second button.
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<QList<Probe>>("probes");

    // Points in the window's client area, away from captions and pictures.
    const QList<Probe> frame = {
        {{5, 5}, kHeaderBlue},     // the header
        {{300, 42}, kOrange},      // the orange line below it
        {{5, 60}, kHeaderBlue},    // the band of the page buttons
        {{690, 360}, kHeaderBlue}, // the panel of the action buttons
    };
    // The row tag also becomes the PNG file name.
    QTest::newRow("banco-de-dados")
        << QStringList{"bt_config0001"}
        << (frame + QList<Probe>{{{300, 330}, kWhite}, {{425, 186}, kFieldBlue}});
    QTest::newRow("funcionalidades")
        << QStringList{"bt_config0002"}
        << (frame + QList<Probe>{{{300, 330}, kWhite}, {{425, 110}, kFieldBlue}});
    // The four mail rows share the same first click and differ only in the second button and the
    // page-specific probes.
    QTest::newRow("configuracoes-nfe")
        << QStringList{"bt_config0003", "AdvGlowButton4"}
        << (frame + QList<Probe>{{{560, 110}, kDarkGrey}, {{550, 330}, kWhite},
                                 {{100, 170}, kFieldBlue}});
    QTest::newRow("configuracoes-orcamentos")
        << QStringList{"bt_config0003", "AdvGlowButton5"}
        << (frame + QList<Probe>{{{560, 110}, kDarkGrey}, {{550, 330}, kLightOrange}});
    QTest::newRow("configuracoes-cotacoes")
        << QStringList{"bt_config0003", "AdvGlowButton6"}
        << (frame + QList<Probe>{{{560, 110}, kDarkGrey}, {{550, 330}, kLightOrange}});
    QTest::newRow("configuracoes-financeiro")
        << QStringList{"bt_config0003", "AdvGlowButton7"}
        << (frame + QList<Probe>{{{560, 110}, kDarkGrey}, {{550, 330}, kLightOrange}});
}

void TestPrincipalRender::pages()
{
    QFETCH(QStringList, pressed);
    QFETCH(QList<Probe>, probes);

    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QVERIFY returns from the test at the first missing button, so later buttons are not clicked.
    for (const QString &name : pressed) {
        auto *button = window.findChild<GlowButton *>(name);
        QVERIFY(button);
        button->click();
    }

    const QImage image = window.grab().toImage();
    // Dividing by the ratio compares logical sizes: at ratio 2 a 1410x732 grab gives 705x366.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(705, 366));
    const QDir renders(QCoreApplication::applicationDirPath() + QStringLiteral("/renders"));
    QVERIFY(renders.mkpath(QStringLiteral(".")));
    const qreal ratio = image.devicePixelRatio();
    // Ratio 1 gives no suffix and ratio 2 gives "@2x", so a high-DPI grab is saved under a
    // different name from a 1x grab of the same page.
    const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
    QVERIFY(image.save(
        renders.filePath(QLatin1String(QTest::currentDataTag()) + suffix + QStringLiteral(".png"))));

    for (const Probe &probe : probes) {
        // QPoint times qreal rounds each coordinate: (425, 186) at ratio 1.5 reads pixel (638,
        // 279).
        const QColor seen = image.pixelColor(probe.point * ratio);
        // The failure message gives the logical point and both colours as #rrggbb.
        QVERIFY2(seen == probe.colour,
                 qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                .arg(probe.point.x()).arg(probe.point.y())
                                .arg(seen.name(), probe.colour.name())));
    }
}

// Inside its frame, away from its controls, the group of the idle time shows the page's white.
void TestPrincipalRender::idleTimeGroupIsWhiteInside()
{
    Tfrmprincipal window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    named<GlowButton>(window, "bt_config0002")->click();
    const QImage image = window.grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Four corners of a rectangle in gbBlock's own coordinates, just inside its frame.
    for (const QPoint inside : {QPoint(4, 4), QPoint(140, 10), QPoint(140, 50), QPoint(4, 50)}) {
        // mapTo converts group coordinates into window coordinates, which match the grab's logical
        // pixels.
        const QPoint point = named<QGroupBox>(window, "gbBlock")->mapTo(&window, inside);
        const QColor seen = image.pixelColor(point * ratio);
        QVERIFY2(seen == kWhite, qPrintable(QStringLiteral("(%1, %2): %3").arg(inside.x()).arg(inside.y()).arg(seen.name())));
    }
}

QTEST_MAIN(TestPrincipalRender)
#include "tst_principal_render.moc"
