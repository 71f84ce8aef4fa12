/*
 * Opens the article window on its post page at 900 by 700.
 */
#include "app/PostWindows.h"

PostWindows::PostWindows(QWidget *parent)
    : SecondaryWindow(QStringLiteral("postWIndow"), QStringLiteral("PostViewController"), parent)
{
    resize(900, 700);
}
