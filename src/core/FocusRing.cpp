/*
 * Draws the app's focus ring, and builds the matching style-sheet rules, from one colour choice
 * and a fixed 2 px width.
 */
#include "core/FocusRing.h"

#include "core/Appearance.h"

#include <QPainter>
#include <QRectF>
#include <QWidget>

namespace {
constexpr qreal kRingWidth = 2;
} // namespace

QColor FocusRing::colour(bool dark)
{
    // The accent is too dark to see on the dark surface.
    return dark ? QColor(122, 162, 255) : AppColors::accent();
}

QString FocusRing::itemRules(const QString &selector, bool dark)
{
    // For selector QListView in light mode this yields a rule that gives focused items a 2 px
    // accent border with 6 px rounded corners.
    return QStringLiteral("%1::item:focus { border: %2px solid %3; border-radius: 6px; }")
        .arg(selector)
        .arg(kRingWidth)
        .arg(colour(dark).name());
}

void FocusRing::paint(QPainter &painter, const QRectF &bounds, qreal radius, bool dark)
{
    painter.save();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal half = kRingWidth / 2;
    // Insetting by half the pen width keeps the 2 px line inside bounds, since a pen is centred on
    // its path.
    const QRectF outer = bounds.adjusted(half, half, -half, -half);
    painter.setPen(QPen(colour(dark), kRingWidth));
    painter.drawRoundedRect(outer, radius, radius);
    painter.setPen(QPen(AppColors::surface(dark), 1));
    // The 1 px surface line sits 1.5 px further in, inside the accent line, with its radius
    // reduced to match but never below zero.
    const QRectF inner = outer.adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawRoundedRect(inner, std::max<qreal>(radius - 1.5, 0), std::max<qreal>(radius - 1.5, 0));
    painter.restore();
}

bool FocusRing::shows(const QWidget *control)
{
    return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}
