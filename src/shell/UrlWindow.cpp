/*
 * Provides a URL import window that closes itself on each closeWindow event and through its
 * closeWindow slot.
 */
#include "shell/UrlWindow.h"

#include "core/AppEvents.h"
#include "core/EventCenter.h"

UrlWindow::UrlWindow(QWidget *parent)
    : SecondaryWindow(QStringLiteral("urlWindow"), QStringLiteral("urlViewController"), parent)
{
    EventCenter::instance().observe(AppEvents::closeWindow, this, [this](const AppEvent &) { close(); });
}

void UrlWindow::closeWindow()
{
    close();
}
