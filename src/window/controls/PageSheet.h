#pragma once

#include <QWidget>

// One page of a PageView; it fills its container. It paints its palette's window colour,
// so a page takes its colour from its palette.
class PageSheet : public QWidget
{
    Q_OBJECT
public:
    explicit PageSheet(const QString &caption, QWidget *parent = nullptr);
    QString caption() const;

private:
    QString m_caption;
};
