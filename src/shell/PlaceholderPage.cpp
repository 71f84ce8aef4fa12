/*
 * Makes an empty page that carries its identifier and fills itself with the surface colour of the
 * current appearance, refilled on each theme change.
 */
#include "shell/PlaceholderPage.h"

#include "core/Appearance.h"
#include "core/Identification.h"
#include "core/SharedValues.h"

PlaceholderPage::PlaceholderPage(const QString &identifier, QWidget *parent) : QWidget(parent)
{
    identify(this, identifier);
    // Without this the Window colour set in applyAppearance would not be painted behind the page.
    setAutoFillBackground(true);
    applyAppearance();
    connect(&Appearance::instance(), &Appearance::themeChanged, this, &PlaceholderPage::applyAppearance);
}

void PlaceholderPage::applyAppearance()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AppColors::surface(SharedValues::instance().isDarkAppearance()));
    setPalette(colours);
}
