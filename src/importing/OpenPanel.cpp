/*
 * Keeps one installable panel pointer and falls back to a function-local file dialog, created on
 * the first call to current().
 */
#include "importing/OpenPanel.h"

#include "importing/FileDialogOpenPanel.h"

namespace {
OpenPanel *&installed()
{
    static OpenPanel *panel = nullptr;
    return panel;
}
} // namespace

OpenPanel &OpenPanel::current()
{
    static FileDialogOpenPanel fileDialog;
    return installed() ? *installed() : fileDialog;
}

void OpenPanel::install(OpenPanel *panel)
{
    installed() = panel;
}
