/*
 * The import window closes itself either through the closeWindow slot or whenever a closeWindow
 * event is posted to the event center.
 */
#include "shell/DetailWindowController.h"

#include "core/AppEvents.h"
#include "core/EventCenter.h"

DetailWindowController::DetailWindowController(QWidget *parent)
    : SecondaryWindow(QStringLiteral("DetailWindow"), QStringLiteral("FileViewController"), parent)
{
    EventCenter::instance().observe(AppEvents::closeWindow, this, [this](const AppEvent &) { close(); });
}

void DetailWindowController::closeWindow()
{
    close();
}
