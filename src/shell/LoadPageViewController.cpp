/*
 * Each time the page is shown, it clears its own no-system-background attribute and gives its
 * top-level window a red, auto-filled background with the translucent-background attribute.
 */
#include "shell/LoadPageViewController.h"

#include "core/Identification.h"

LoadPageViewController::LoadPageViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("LoadPageViewController"));
}

void LoadPageViewController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setAttribute(Qt::WA_NoSystemBackground, false);
    QWidget *host = window();
    QPalette colours = host->palette();
    colours.setColor(QPalette::Window, Qt::red);
    host->setPalette(colours);
    host->setAutoFillBackground(true);
    host->setAttribute(Qt::WA_TranslucentBackground);
}
