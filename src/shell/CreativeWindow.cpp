#include "shell/CreativeWindow.h"

#include "core/AppEvents.h"
#include "core/EventCenter.h"

#include <QCloseEvent>

CreativeWindow::CreativeWindow(QWidget *parent)
    : SecondaryWindow(QStringLiteral("creativeWindow"), QStringLiteral("CreativeDetailViewController"),
                      parent)
{
    resize(900, 700);
}

void CreativeWindow::closeEvent(QCloseEvent *event)
{
    // Only a window that is open is about to close; a repeated close posts nothing.
    const bool wasOpen = isVisible();
    SecondaryWindow::closeEvent(event);
    if (event->isAccepted() && wasOpen)
        EventCenter::instance().post(AppEvents::cancelDownload);
}
