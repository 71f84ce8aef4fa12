/*
 * Keeps a Description and paints from it: draw only stores a copy and schedules a repaint, and
 * paintEvent lays out the title, the subtitle with its unit in brackets, then two trapezoid bands
 * narrowing from 80 % to 30 % of the width.
 */
#include "panels/FunnelChartView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

FunnelChartView::FunnelChartView(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(220);
}

void FunnelChartView::draw(const Description &description)
{
    m_description = description;
    update();
}

double FunnelChartView::roundedToQuarter(double value)
{
    // Example: 6.125 * 4 = 24.5 rounds to 25, giving 6.25; -6.125 gives -6.25.
    return std::round(value * 4.0) / 4.0; // std::round rounds halves away from zero
}

QString FunnelChartView::valueText(std::optional<float> value)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("-");
    // 'g' with six significant digits drops trailing zeros: 6.5 reads "6.5", 6.0 reads "6".
    return QString::number(roundedToQuarter(*value), 'g', 6);
}

void FunnelChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Description &d = m_description;
    const QColor background = d.dark ? QColor(53, 55, 62) : QColor(Qt::white);
    const QColor text = d.dark ? QColor(Qt::white) : QColor(Qt::black);
    painter.fillRect(rect(), background);

    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    painter.setFont(titleFont);
    painter.setPen(text);
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(0, 8, width(), titleHeight), Qt::AlignHCenter, d.title);
    painter.setFont(font());
    const int subtitleTop = 8 + titleHeight + 2;
    painter.drawText(QRect(0, subtitleTop, width(), fontMetrics().height()), Qt::AlignHCenter,
                     d.subtitle + QStringLiteral(" (") + d.unit + QLatin1Char(')'));

    const int top = subtitleTop + fontMetrics().height() + 12;
    const int bottom = height() - 12;
    // Under 40 pixels for the bands, only the title and subtitle are painted.
    if (bottom - top < 40)
        return;
    const double middle = width() / 2.0;
    const double full = width() * 0.8;
    const double neck = width() * 0.3;
    const double step = (bottom - top) / 2.0;
    const QColor fills[2] = {QColor(66, 81, 245), QColor(124, 181, 236)};
    const QString labels[2] = {d.firstLabel + QStringLiteral(": ") + valueText(d.firstValue),
                               d.secondLabel + QStringLiteral(": ") + valueText(d.secondValue)};
    QFont labelFont = font();
    labelFont.setPixelSize(12);
    for (int i = 0; i < 2; ++i) {
        const double y0 = top + i * step;
        const double y1 = y0 + step - 4;
        // Each band narrows by half of (full - neck). Example, width 400: full 320, neck 120; the
        // first band runs from 320 to 220, the second from 220 to 120, with 4 pixels of gap below
        // each.
        const double w0 = full - (full - neck) * (i / 2.0);
        const double w1 = full - (full - neck) * ((i + 1) / 2.0);
        QPainterPath shape;
        shape.moveTo(middle - w0 / 2, y0);
        shape.lineTo(middle + w0 / 2, y0);
        shape.lineTo(middle + w1 / 2, y1);
        shape.lineTo(middle - w1 / 2, y1);
        shape.closeSubpath();
        painter.fillPath(shape, fills[i]);
        painter.setFont(labelFont);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(middle - w0 / 2, y0, w0, y1 - y0), Qt::AlignCenter, labels[i]);
    }
}
