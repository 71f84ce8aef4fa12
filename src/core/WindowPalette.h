#pragma once

#include <QPalette>

// The palette of a window in the light or dark appearance, so that menus, scroll
// bars, tables and alerts match the pages.
namespace WindowPalette {
QPalette forAppearance(bool dark);
} // namespace WindowPalette
