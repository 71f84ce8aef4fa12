#include "panels/PanelSurface.h"

#include "core/Appearance.h"
#include "core/Identification.h"
#include "core/Localisation.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QPalette>
#include <QProgressBar>
#include <QWidget>

// Sets the window, base and both text roles, and turns on auto fill so the surface colour is
// actually painted behind the widget.
void paintSurface(QWidget *widget, bool dark)
{
    const QColor surface = AppColors::surface(dark);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, surface);
    colours.setColor(QPalette::Base, surface);
    colours.setColor(QPalette::Text, AppColors::textColor(dark));
    colours.setColor(QPalette::WindowText, AppColors::textColor(dark));
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
    // A scroll area paints its contents on its viewport, which needs the same colours.
    if (auto *scrolled = qobject_cast<QAbstractScrollArea *>(widget))
        scrolled->viewport()->setPalette(colours);
}

QFrame *makePanelBar(QWidget *parent, const QString &name)
{
    auto *bar = new QFrame(parent);
    identify(bar, name);
    bar->setFixedHeight(36);
    return bar;
}

QProgressBar *makePanelProgress(QWidget *parent)
{
    auto *progress = new QProgressBar(parent);
    identify(progress, QStringLiteral("progressView"), L("ProgressLabel"));
    // A range of 0 to 0 makes the bar a busy indicator with no known end.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(6);
    progress->hide();
    return progress;
}
