#pragma once

#include "controls/PageSheet.h"

#include <QList>

class QColor;

// A page of the window: a sheet with its design name and colour that builds and owns its
// controls and lists its stops for Tab.
class WindowPage : public PageSheet
{
    Q_OBJECT
public:
    // The page's stops for Tab, in the design's order.
    virtual QList<QWidget *> tabOrder() const = 0;

protected:
    WindowPage(const QString &caption, const char *name, const QColor &colour, QWidget *parent);
};
