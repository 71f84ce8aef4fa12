#include "panels/PanelSurface.h"

#include "core/Appearance.h"

#include <QAbstractScrollArea>
#include <QPalette>
#include <QWidget>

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
    if (auto *scrolled = qobject_cast<QAbstractScrollArea *>(widget))
        scrolled->viewport()->setPalette(colours);
}
