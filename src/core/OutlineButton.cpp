/*
 * Sets border width 2 and radius 4 through LayerButton setters, which repaint only on change.
 */
#include "core/OutlineButton.h"

OutlineButton::OutlineButton(QWidget *parent) : LayerButton(parent) {}

void OutlineButton::outlineWithColor(const QColor &color)
{
    setBorderWidth(2);
    setBorderColor(color);
    setCornerRadius(4);
}
