/*
 * Sets a text view's palette Text colour and its current text colour from the shared
 * dark-appearance flag; a null view is ignored.
 */
#include "importing/ImportTextColour.h"

#include "core/Appearance.h"
#include "core/SharedValues.h"

#include <QTextEdit>

void applyImportTextColour(QTextEdit *target)
{
    if (!target)
        return;
    const QColor colour = AppColors::textColor(SharedValues::instance().isDarkAppearance());
    QPalette palette = target->palette();
    palette.setColor(QPalette::Text, colour);
    target->setPalette(palette);
    target->setTextColor(colour);
}
