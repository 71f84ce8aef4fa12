#pragma once

#include <QString>

class QWidget;

// Names a widget for people and tools: the field name becomes its objectName and
// its accessible description; `label` (a human label in the interface language)
// becomes its accessible name. Labels that show data pass no label: on Linux a set
// name would hide their text from assistive technology.
void identify(QWidget *widget, const QString &fieldName, const QString &label = {});
