#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRectF;
class QWidget;

// The app's focus ring: one look for every control that takes keyboard focus, light and dark.
// An accent line with a line of the surface inside it, so it shows on accent buttons too.
class FocusRing final {
public:
    static QColor colour(bool dark);
    // Style-sheet rules that ring the focused item of the item views `selector` names.
    static QString itemRules(const QString &selector, bool dark);
    static void paint(QPainter &painter, const QRectF &bounds, qreal radius, bool dark);
    // A painted control shows the ring while it holds focus that came from the keyboard.
    static bool shows(const QWidget *control);
};
