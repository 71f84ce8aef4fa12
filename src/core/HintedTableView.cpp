/*
 * A table view that, after its normal painting, draws a placeholder hint centred in the viewport
 * whenever it has a hint and no rows.
 */
#include "core/HintedTableView.h"

#include <QPainter>

HintedTableView::HintedTableView(QWidget *parent) : QTableView(parent) {}

void HintedTableView::setEmptyHint(const QString &hint)
{
    m_hint = hint;
    viewport()->update();
}

bool HintedTableView::showsHint() const
{
    // Counts only the rows directly under the root index; an empty hint never shows.
    return !m_hint.isEmpty() && (!model() || model()->rowCount(rootIndex()) == 0);
}

void HintedTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (!showsHint())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, m_hint);
}
