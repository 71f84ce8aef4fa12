#pragma once

#include <QStyledItemDelegate>

// Draws a template tile: its picture scaled to fill the tile on both axes, the
// placeholder with a loading mark until the picture has arrived.
class TemplateTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Item data: the picture (a QPixmap, null while loading) and whether it is still loading.
    static constexpr int pictureRole = Qt::UserRole + 1;
    static constexpr int loadingRole = Qt::UserRole + 2;

    explicit TemplateTileDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QSize tileSize() { return {224, 150}; }

private:
    QPixmap m_placeholder;
};
