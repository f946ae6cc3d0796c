/*
 * Tests the window font: the Tahoma files must exist and installWindowFonts must make Tahoma the
 * window family. windowFont(11, bold) must then resolve at 11 pixels with the requested weight,
 * and standInFamily must name another installed family. The last test checks that GlowButton size
 * hints with this font fit fixed button sizes. QtTest runs the slots in declaration order, so the
 * later checks run after the fonts are installed.
 */
#include "WindowFont.h"
#include "controls/GlowButton.h"
#include "pictures/Pictures.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class WindowFontTest : public QObject
{
    Q_OBJECT

private slots:
    void tahomaIsLoadedFromItsFiles()
    {
        // The failure message names the package that supplies the files.
        for (const QString &file : tahomaFiles())
            QVERIFY2(QFileInfo::exists(file), qPrintable(file + QStringLiteral(" is missing: install fonts-wine")));
        QVERIFY(installWindowFonts());
        QCOMPARE(windowFontFamily(), QStringLiteral("Tahoma"));
    }

    void theFontResolvesAtElevenPixels_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }

    void theFontResolvesAtElevenPixels()
    {
        QFETCH(bool, bold);
        // QFontInfo reports the font actually matched, so a fallback family, size or weight shows
        // up here.
        const QFont font = windowFont(11, bold);
        const QFontInfo resolved(font);
        QCOMPARE(resolved.family(), windowFontFamily());
        QCOMPARE(resolved.pixelSize(), 11);
        QCOMPARE(resolved.bold(), bold);
    }

    void theStandInIsAnInstalledFamily()
    {
        const QString family = standInFamily();
        QVERIFY(QFontDatabase::hasFamily(family));
        QVERIFY(family != QLatin1String("Tahoma"));
    }

    void captionsFitTheirButtons_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("pictureAbove");
        QTest::addColumn<int>("pictureSide");
        QTest::addColumn<QSize>("size");
        // An & in a caption marks a mnemonic. pictureAbove picks the layout, and size is the space
        // the button must fit in.
        QTest::newRow("Testar Conexão") << "&Testar Conexão" << true << true << 40 << QSize(105, 63);
        QTest::newRow("Confirmar") << "&Confirmar" << true << true << 40 << QSize(105, 63);
        QTest::newRow("Cancelar") << "Cancela&r" << true << true << 40 << QSize(105, 63);
        QTest::newRow("Banco de Dados") << "Banco de Dados" << false << false << 40 << QSize(131, 41);
        QTest::newRow("Funcionalidades") << "Funcionalidades" << false << false << 40 << QSize(144, 41);
        QTest::newRow("Configurações") << "Configurações" << false << false << 40 << QSize(131, 41);
        QTest::newRow("NF-e") << "NF-e" << false << false << 32 << QSize(103, 35);
        QTest::newRow("Orçamentos") << "Orçamentos" << false << false << 32 << QSize(103, 35);
        QTest::newRow("Cotações") << "Cotações" << false << false << 32 << QSize(103, 35);
        QTest::newRow("Financeiro") << "Financeiro" << false << false << 32 << QSize(103, 35);
    }

    void captionsFitTheirButtons()
    {
        QFETCH(QString, caption);
        QFETCH(bool, bold);
        QFETCH(bool, pictureAbove);
        QFETCH(int, pictureSide);
        QFETCH(QSize, size);
        // The confirm icon is used for every row; only the picture side varies, since the size
        // hint is what is measured.
        GlowButton button(caption, Pictures::confirm(), QSize(pictureSide, pictureSide),
                          pictureAbove ? GlowButton::PictureSide::Above : GlowButton::PictureSide::Left);
        button.setFont(windowFont(11, bold));
        const QSize needed = button.sizeHint();
        // Only upper bounds are checked, and a failure reports the size the button needs.
        QVERIFY2(needed.width() <= size.width() && needed.height() <= size.height(),
                 qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
    }
};

QTEST_MAIN(WindowFontTest)
#include "tst_windowfont.moc"
