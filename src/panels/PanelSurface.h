#pragma once

class QFrame;
class QProgressBar;
class QString;
class QWidget;

// Paints a panel's views in the appearance's surface colour (white, or the dark
// calibrated grey) with readable text, the way the panels' layers are coloured.
void paintSurface(QWidget *widget, bool dark);

// A panel's top or bottom bar, 36 points high.
QFrame *makePanelBar(QWidget *parent, const QString &name);
// The panels' hidden "progressView": an indicator that spins (no known end), 6 points high.
QProgressBar *makePanelProgress(QWidget *parent);
