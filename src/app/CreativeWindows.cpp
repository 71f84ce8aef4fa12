#include "app/CreativeWindows.h"

#include "app/AppEvents.h"
#include "app/EventCenter.h"

#include <QCloseEvent>

CreativeWindows::CreativeWindows(QWidget *parent)
    : SecondaryWindow(QStringLiteral("creativeWindow"), QStringLiteral("CreativeDetailViewController"),
                      parent)
{
    resize(900, 700);
}

void CreativeWindows::closeEvent(QCloseEvent *event)
{
    // Only a window that is open is about to close; a repeated close posts nothing.
    const bool wasOpen = isVisible();
    SecondaryWindow::closeEvent(event);
    if (event->isAccepted() && wasOpen)
        EventCenter::instance().post(AppEvents::cancelDownlaod);
}
