#pragma once

#include "PageSheet.h"

#include <QList>
#include <QWidget>

// A page container without tabs: pages are chosen by index from code.
class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // The first page added becomes the active one; every later page starts hidden.
    void addPage(PageSheet *page);
    int count() const;
    PageSheet *page(int index) const;
    int activeIndex() const;
    PageSheet *activePage() const;

    // Already active: nothing happens. Otherwise the active page is hidden (a focused
    // control on it loses the focus, leaving the window with none), then the chosen
    // page becomes active, is shown and brought to the front.
    // A control that refuses to give up the focus (the idle-time field with incomplete
    // typed input takes it back) keeps its page active: the selection does not happen.
    void selectPage(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Clears the focus of a control on the page; false when the control took it back.
    static bool releaseFocus(PageSheet *page);

    QList<PageSheet *> m_pages;
    int m_active = -1;
};
