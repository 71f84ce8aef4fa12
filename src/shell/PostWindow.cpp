/*
 * Sizes the article window, which holds the PostViewController page, to 900 by 700.
 */
#include "shell/PostWindow.h"

PostWindow::PostWindow(QWidget *parent)
    : SecondaryWindow(QStringLiteral("postWIndow"), QStringLiteral("PostViewController"), parent)
{
    resize(900, 700);
}
