/*
 * Turns image names into SVG resource paths and renders them into pixmaps and multi-size icons;
 * each step returns a null result as soon as the name, the size or the SVG is unusable.
 */
#include "core/AppImages.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace AppImages {

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/images/") + name + QStringLiteral(".svg");
}

bool exists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(resourcePath(name));
}

QPixmap pixmap(const QString &name, const QSize &size, qreal devicePixelRatio)
{
    if (!exists(name) || size.isEmpty())
        return {};
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return {};
    // The pixmap holds physical pixels: 24x24 at ratio 2 gives 48x48, and setDevicePixelRatio
    // below makes it report 24x24 logical pixels again.
    QPixmap result(size * devicePixelRatio);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        renderer.render(&painter);
    }
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon icon(const QString &name)
{
    QIcon result;
    for (const int side : {16, 24, 32, 48}) {
        const QPixmap image = pixmap(name, QSize(side, side));
        // One failing size discards the whole icon rather than returning a partial one.
        if (image.isNull())
            return {};
        result.addPixmap(image);
    }
    return result;
}

} // namespace AppImages
