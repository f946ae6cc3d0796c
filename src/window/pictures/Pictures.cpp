#include "Pictures.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace {

// Draws one SVG file as Qt's own SVG icons do (the same pixmaps, a disabled picture made by
// the style from the normal one), but reads the file once, when the picture is first drawn,
// instead of once when the icon is made and again for each size.
class PictureEngine final : public QIconEngine
{
public:
    explicit PictureEngine(const QString &path) : m_path(path) {}

    QIconEngine *clone() const override { return new PictureEngine(m_path); }
    QString key() const override { return QStringLiteral("TavroPicture"); }
    // Never null: finding out would read the file before it is drawn.
    bool isNull() override { return false; }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = renderer().defaultSize();
        if (!actual.isNull())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QString cacheKey = QStringLiteral("tavro-picture:%1:%2x%3:%4:%5")
                                     .arg(m_path)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(int(mode))
                                     .arg(int(state));
        QPixmap picture;
        if (QPixmapCache::find(cacheKey, &picture))
            return picture;
        const QSize actual = actualSize(size, mode, state);
        if (!renderer().isValid() || actual.isEmpty())
            return picture;
        picture = QPixmap(actual);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer().render(&painter);
        painter.end();
        if (mode != QIcon::Normal)
            picture = styled(mode, picture);
        QPixmapCache::insert(cacheKey, picture);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize pixmapSize = rect.size();
        if (painter->device())
            pixmapSize *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixmapSize, mode, state));
    }

private:
    QSvgRenderer &renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_path);
        return *m_renderer;
    }

    // The disabled (or active, selected) look, made by the style as for any icon.
    static QPixmap styled(QIcon::Mode mode, const QPixmap &normal)
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return normal;
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        return generated.isNull() ? normal : generated;
    }

    QString m_path;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

} // namespace

QIcon Pictures::picture(const char *name)
{
    // Made on the GUI thread only, like every icon.
    static QHash<QByteArray, QIcon> pictures;
    QIcon &icon = pictures[QByteArray(name)];
    if (icon.isNull())
        icon = QIcon(new PictureEngine(QStringLiteral(":/pictures/") + QLatin1String(name)));
    return icon;
}
