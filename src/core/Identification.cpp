/*
 * Sets the field name as object name and accessible description, and sets the accessible name only
 * when a label is given.
 */
#include "core/Identification.h"

#include <QWidget>

void identify(QWidget *widget, const QString &fieldName, const QString &label)
{
    widget->setObjectName(fieldName);
    widget->setAccessibleDescription(fieldName);
    if (!label.isEmpty())
        widget->setAccessibleName(label);
}
