// A caption placed by the design grows away from its aligned edge when first drawn, so that it
// is never cut; one sized to its caption takes its size when first shown.

#include "DesignLayout.h"

#include <QTest>

namespace {

// Long enough that a 20-pixel design width cannot hold it, so the narrow rows always need the
// label to grow.
const QString kLongCaption = QStringLiteral("Assunto do email enviado:");

} // namespace

class TestCaptionLabel : public QObject
{
    Q_OBJECT

private slots:
    void growsWhenFirstDrawn_data();
    void growsWhenFirstDrawn();
    void sizedToCaptionWhenFirstShown();
    void sizedToCaptionWhenDrawnWithoutAShow();
};

void TestCaptionLabel::growsWhenFirstDrawn_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("designWidth");

    // Each row gives the alignment, the caption and the design width; whether the 300-pixel rows
    // grow is not assumed, because the expected rectangle is worked out from the label's size
    // hint.
    QTest::newRow("left, too narrow") << int(Qt::AlignLeft) << kLongCaption << 20;
    QTest::newRow("right, too narrow") << int(Qt::AlignRight) << kLongCaption << 20;
    QTest::newRow("left, wide enough") << int(Qt::AlignLeft) << kLongCaption << 300;
    QTest::newRow("right, wide enough") << int(Qt::AlignRight) << kLongCaption << 300;
}

void TestCaptionLabel::growsWhenFirstDrawn()
{
    QFETCH(int, alignment);
    QFETCH(QString, caption);
    QFETCH(int, designWidth);

    QWidget page;
    page.setFixedSize(700, 100);
    page.setFont(windowFont());
    const QRect design(350, 10, designWidth, 13);
    QLabel *label = DesignLayout::label(&page, "lbl", caption, design, Qt::Alignment(alignment));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Grabbing renders the page into a pixmap, which makes sure the first paint has happened
    // before the geometry is read.
    page.grab();

    const int needed = label->sizeHint().width();
    QRect expected = design;
    // A right-aligned label keeps its right edge: with design left 350 and width 20, right() is
    // 369, so a hint of 150 gives left 369 + 1 - 150 = 220; a left-aligned label keeps left 350
    // and takes width 150.
    if (needed > designWidth && alignment == Qt::AlignRight)
        expected.setLeft(design.right() + 1 - needed);
    else if (needed > designWidth)
        expected.setWidth(needed);
    QCOMPARE(label->geometry(), expected);
    // The whole caption must fit inside the contents rectangle, which excludes the margins, and
    // not only inside the outer geometry.
    QVERIFY(label->fontMetrics().horizontalAdvance(caption) <= label->contentsRect().width());
}

void TestCaptionLabel::sizedToCaptionWhenFirstShown()
{
    QWidget page;
    page.setFont(windowFont());
    QWidget hiddenSheet(&page);
    hiddenSheet.hide();
    QLabel *label = DesignLayout::autoSizeLabel(&hiddenSheet, "lbl", kLongCaption, {11, 5});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // While its parent sheet is hidden, the label has its design position but only a 1x1 size,
    // even after the page has been exposed.
    QCOMPARE(label->geometry(), QRect(11, 5, 1, 1));

    hiddenSheet.show();
    // Showing the sheet is the label's first show; the size is compared at once, with no wait for
    // events.
    QCOMPARE(label->geometry(), QRect(QPoint(11, 5), label->sizeHint()));
}

// A window drawn into a picture before it was ever shown (a screenshot) still gets whole captions.
void TestCaptionLabel::sizedToCaptionWhenDrawnWithoutAShow()
{
    QWidget page;
    page.resize(300, 100);
    page.setFont(windowFont());
    QLabel *label = DesignLayout::autoSizeLabel(&page, "lbl", kLongCaption, {11, 5});
    // grab() on a page that was never shown is the first drawing here.
    page.grab();
    QCOMPARE(label->geometry(), QRect(QPoint(11, 5), label->sizeHint()));
}

QTEST_MAIN(TestCaptionLabel)
#include "tst_caption_label.moc"
