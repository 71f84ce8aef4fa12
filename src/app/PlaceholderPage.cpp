/*
 * A plain page for identifiers that have no page of their own. It carries the identifier and fills
 * its background with the surface colour, reapplied on every theme change.
 */
#include "app/PlaceholderPage.h"

#include "app/Appearance.h"
#include "app/Identification.h"
#include "app/SharedValues.h"

PlaceholderPage::PlaceholderPage(const QString &identifier, QWidget *parent) : QWidget(parent)
{
    identify(this, identifier);
    setAutoFillBackground(true);
    applyAppearance();
    connect(&Appearance::instance(), &Appearance::themeChanged, this, &PlaceholderPage::applyAppearance);
}

void PlaceholderPage::applyAppearance()
{
    // The current palette is copied and changed, so its other roles stay as they were.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AppColors::surface(SharedValues::instance().isDarkAppearance));
    setPalette(colours);
}
