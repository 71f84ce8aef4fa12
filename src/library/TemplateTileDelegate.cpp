/*
 * Paints each cell of a template grid from two item roles. A non-null pixmap is stretched over a
 * rounded tile. While that pixmap is null, the tile gets a grey fill and the placeholder picture,
 * plus three accent dots when the loading role is true. Every cell asks for the fixed tileSize, so
 * the grid is uniform. Hover or selection adds an accent outline, and keyboard focus adds the
 * shared focus ring outside the tile.
 */
#include "library/TemplateTileDelegate.h"

#include "core/AppImages.h"
#include "core/Appearance.h"
#include "core/FocusRing.h"
#include "core/SharedValues.h"

#include <QPainter>
#include <QPainterPath>

TemplateTileDelegate::TemplateTileDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_placeholder(AppImages::pixmap(QStringLiteral("bg"), QSize(64, 64), 2.0))
{
}

QSize TemplateTileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return tileSize();
}

void TemplateTileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Insets 6 px on each side: a 224×150 cell gives a 212×138 tile, leaving room for the focus
    // ring drawn 2 px inside the cell.
    const QRectF tile = QRectF(option.rect).adjusted(6, 6, -6, -6);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, 6, 6);
    painter->setClipPath(rounded);

    const QPixmap picture = index.data(pictureRole).value<QPixmap>();
    if (!picture.isNull()) {
        painter->drawPixmap(tile, picture, picture.rect());
    } else {
        painter->fillRect(tile, AppColors::calibrated(0.93, 0.94, 0.95));
        const QSizeF mark(48, 48);
        const QRectF centre(tile.center() - QPointF(mark.width() / 2, mark.height() / 2), mark);
        painter->drawPixmap(centre, m_placeholder, m_placeholder.rect());
        if (index.data(loadingRole).toBool()) {
            // The loading mark: three dots under the placeholder.
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppColors::accent());
            for (int dot = -1; dot <= 1; ++dot)
                painter->drawEllipse(QPointF(tile.center().x() + dot * 10, centre.bottom() + 12), 3, 3);
        }
    }
    // The clip is dropped before outlining so the 2 px stroke is not cut along the tile's rounded
    // edge.
    painter->setClipping(false);
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        painter->setPen(QPen(AppColors::accent(), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(tile, 6, 6);
    }
    // The tile the keyboard is on, once the focus came from the keyboard.
    if ((option.state & QStyle::State_HasFocus) && option.widget && FocusRing::shows(option.widget))
        FocusRing::paint(*painter, QRectF(option.rect).adjusted(2, 2, -2, -2), 8,
                         SharedValues::instance().isDarkAppearance());
    painter->restore();
}
