#include "shell/SynonymsWindow.h"

SynonymsWindow::SynonymsWindow(QWidget *parent)
    : SecondaryWindow(QStringLiteral("SynonymsWindow"), QStringLiteral("SynonymsVC"), parent)
{
    resize(800, 600);
}
