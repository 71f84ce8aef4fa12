#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The application's images, looked up by name (":/images/<name>.svg"). A missing
// image gives a null pixmap or icon.
namespace AppImages {
QString resourcePath(const QString &name);
bool exists(const QString &name);
QPixmap pixmap(const QString &name, const QSize &size, qreal devicePixelRatio = 1.0);
QIcon icon(const QString &name);
} // namespace AppImages
