#include "WindowFont.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
// Close to Tahoma's widths first, so that the captions still fit.
const QStringList kStandIns = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                               QStringLiteral("DejaVu Sans")};

bool registerFont(const QString &file)
{
    if (!QFileInfo::exists(file))
        return false;
    const int id = QFontDatabase::addApplicationFont(file);
    // addApplicationFont returns -1 on failure, and a file counts only if it really provides the
    // Tahoma family.
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kTahoma);
}

} // namespace

QStringList tahomaFiles()
{
    return {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
            QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
}

bool installWindowFonts()
{
    // The static is initialised only once, so later calls neither register the files again nor
    // check for them again.
    static const bool installed = [] {
        bool any = false;
        for (const QString &file : tahomaFiles())
            any = registerFont(file) || any;
        return any;
    }();
    return installed;
}

QString standInFamily()
{
    for (const QString &family : kStandIns) {
        if (QFontDatabase::hasFamily(family))
            return family;
    }
    return QFont().defaultFamily();
}

QString windowFontFamily()
{
    return installWindowFonts() ? kTahoma : standInFamily();
}

QFont windowFont(int pixelSize, bool bold)
{
    QFont font(windowFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

ApplicationFontWhileBuilding::ApplicationFontWhileBuilding(const QFont &font)
    : m_applicationFont(QApplication::font())
{
    QApplication::setFont(font);
}

ApplicationFontWhileBuilding::~ApplicationFontWhileBuilding()
{
    // Restores the font saved in the constructor.
    QApplication::setFont(m_applicationFont);
}
