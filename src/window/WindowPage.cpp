/*
 * Gives each page its design name and fills it with its colour when it is constructed.
 */
#include "WindowPage.h"

#include "DesignLayout.h"

WindowPage::WindowPage(const QString &caption, const char *name, const QColor &colour,
                       QWidget *parent)
    : PageSheet(caption, parent)
{
    setObjectName(QLatin1String(name));
    DesignLayout::fill(this, colour);
}
