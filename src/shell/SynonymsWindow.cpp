/*
 * Titles the window that holds the synonyms page and sizes it to 800 by 600.
 */
#include "shell/SynonymsWindow.h"

#include "core/Localisation.h"

SynonymsWindow::SynonymsWindow(QWidget *parent)
    : SecondaryWindow(QStringLiteral("SynonymsWindow"), QStringLiteral("SynonymsVC"), parent)
{
    setWindowTitle(L("Synonyms"));
    resize(800, 600);
}
