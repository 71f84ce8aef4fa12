/*
 * Opens the file import window on its file page and closes it when a closeWindow event arrives or
 * closeWind is called.
 */
#include "app/DetailWindowController.h"

#include "app/AppEvents.h"
#include "app/EventCenter.h"

DetailWindowController::DetailWindowController(QWidget *parent)
    : SecondaryWindow(QStringLiteral("DetailWindow"), QStringLiteral("FileViewController"), parent)
{
    EventCenter::instance().observe(AppEvents::closeWindow, this, [this](const AppEvent &) { close(); });
}

void DetailWindowController::closeWind()
{
    close();
}
