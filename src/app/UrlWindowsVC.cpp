/*
 * Opens the URL import window on its URL page and closes it on a closeWindow event or a closeWind
 * call.
 */
#include "app/UrlWindowsVC.h"

#include "app/AppEvents.h"
#include "app/EventCenter.h"

UrlWindowsVC::UrlWindowsVC(QWidget *parent)
    : SecondaryWindow(QStringLiteral("urlWindow"), QStringLiteral("urlViewController"), parent)
{
    EventCenter::instance().observe(AppEvents::closeWindow, this, [this](const AppEvent &) { close(); });
}

void UrlWindowsVC::closeWind()
{
    close();
}
