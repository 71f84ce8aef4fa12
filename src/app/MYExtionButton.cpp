/*
 * A LayerButton whose outlineWithColor sets a 2-wide coloured border with corner radius 4.
 */
#include "app/MYExtionButton.h"

MYExtionButton::MYExtionButton(QWidget *parent) : LayerButton(parent) {}

void MYExtionButton::outlineWithColor(const QColor &color)
{
    setBorderWidth(2);
    setBorderColor(color);
    setCornerRadius(4);
}
