/*
 * Builds the window palette for the light or dark appearance, starting from the style's standard
 * palette. The light appearance only whitens the window background. The dark appearance overwrites
 * the listed roles in the active, inactive and disabled groups with the app surface, a raised tone
 * and the accent.
 */
#include "core/WindowPalette.h"

#include "core/Appearance.h"

#include <QApplication>
#include <QStyle>

QPalette WindowPalette::forAppearance(bool dark)
{
    // Roles not set below keep the style's standard colours.
    QPalette colours = QApplication::style()->standardPalette();
    if (!dark) {
        colours.setColor(QPalette::Window, Qt::white);
        return colours;
    }
    // Window and Base share the surface colour; alternate rows, buttons and tooltips use the
    // raised tone.
    const QColor surface = AppColors::surface(true);
    const QColor raised = AppColors::calibrated(0.21, 0.22, 0.245);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the disabled group greys its text roles; the selection is accent on white in every
        // group.
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? QColor(140, 140, 145) : QColor(Qt::white);
        colours.setColor(group, QPalette::Window, surface);
        colours.setColor(group, QPalette::WindowText, text);
        colours.setColor(group, QPalette::Base, surface);
        colours.setColor(group, QPalette::AlternateBase, raised);
        colours.setColor(group, QPalette::Text, text);
        colours.setColor(group, QPalette::Button, raised);
        colours.setColor(group, QPalette::ButtonText, text);
        colours.setColor(group, QPalette::Mid, QColor(70, 72, 80));
        colours.setColor(group, QPalette::Dark, QColor(20, 20, 24));
        colours.setColor(group, QPalette::Light, QColor(90, 92, 100));
        colours.setColor(group, QPalette::Midlight, QColor(80, 82, 90));
        colours.setColor(group, QPalette::Shadow, Qt::black);
        colours.setColor(group, QPalette::ToolTipBase, raised);
        colours.setColor(group, QPalette::ToolTipText, text);
        colours.setColor(group, QPalette::PlaceholderText, QColor(150, 150, 155));
        colours.setColor(group, QPalette::Highlight, AppColors::accent());
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return colours;
}
