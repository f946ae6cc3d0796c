#include "ApplicationSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

const char *const kApplicationTitle = "Tavro 2018 - Config";

void setUpApplication()
{
    QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
    // Lets the desktop match the window to its menu entry (and its icon) on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavro-config"));
    // One look everywhere: the controls' sizes were designed for a themed style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installQtTranslations(QLocale::system());
}

bool installQtTranslations(const QLocale &locale)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
