/*
 * A page that keeps its caption; auto-fill paints its palette's window colour.
 */
#include "PageSheet.h"

PageSheet::PageSheet(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    setAutoFillBackground(true);
}

QString PageSheet::caption() const
{
    return m_caption;
}
