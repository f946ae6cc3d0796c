#pragma once

#include <QWidget>

// One page of a PageView; it fills its container.
class PageSheet : public QWidget
{
    Q_OBJECT
public:
    explicit PageSheet(const QString &caption, QWidget *parent = nullptr);
    QString caption() const;

private:
    QString m_caption;
};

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
    void selectPage(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<PageSheet *> m_pages;
    int m_active = -1;
};
