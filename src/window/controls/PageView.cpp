/*
 * Stacks PageSheet pages, all sized to the view, showing one at a time. addPage makes the first
 * page active, and selectPage switches pages only after the focus has left the page being hidden.
 */
#include "PageView.h"

#include <QResizeEvent>

PageView::PageView(QWidget *parent) : QWidget(parent) {}

void PageView::addPage(PageSheet *page)
{
    page->setParent(this);
    page->setGeometry(rect());
    m_pages.append(page);
    // m_active stays -1 until the first page arrives; every later page starts hidden.
    if (m_active < 0) {
        m_active = 0;
        page->show();
    } else {
        page->hide();
    }
}

int PageView::count() const
{
    return m_pages.size();
}

PageSheet *PageView::page(int index) const
{
    // value() gives null for an index out of range, so activePage() is null while there are no
    // pages.
    return m_pages.value(index);
}

int PageView::activeIndex() const
{
    return m_active;
}

PageSheet *PageView::activePage() const
{
    return page(m_active);
}

void PageView::selectPage(int index)
{
    Q_ASSERT(index >= 0 && index < m_pages.size());
    // Release builds skip the assertion, so a bad index is ignored here as well.
    if (index == m_active || index < 0 || index >= m_pages.size())
        return;
    PageSheet *leaving = activePage();
    if (!releaseFocus(leaving))
        return;
    leaving->hide();
    m_active = index;
    PageSheet *chosen = activePage();
    chosen->show();
    chosen->raise();
}

bool PageView::releaseFocus(PageSheet *page)
{
    // Hiding a page that holds the focus would make Qt move it to the next control;
    // the window must be left without a focused control instead.
    QWidget *focused = page->window()->focusWidget();
    if (!focused || !page->isAncestorOf(focused))
        return true;
    focused->clearFocus();
    QWidget *now = page->window()->focusWidget();
    // The focus counts as released only when no control has it or it now sits outside the page.
    return !now || !page->isAncestorOf(now);
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (PageSheet *page : std::as_const(m_pages))
        page->setGeometry(rect());
}
