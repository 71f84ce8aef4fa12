#pragma once

class QWidget;

// Paints a panel's views in the appearance's surface colour (white, or the dark
// calibrated grey) with readable text, the way the panels' layers are coloured.
void paintSurface(QWidget *widget, bool dark);
