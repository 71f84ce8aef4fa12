#pragma once

#include "importing/OpenPanel.h"

// The open panel as a window-less, non-modal file dialog. Qt's dialog picks either
// files or folders; this one accepts a folder when the confirm button is pressed
// with a folder selected, and still opens folders on a double click.
class FileDialogOpenPanel final : public OpenPanel {
public:
    void begin(const Options &options, QObject *context, Completion completion) override;

    // The name filter for `extensions`, matching any letter case: "*.[tT][xX][tT]".
    static QString nameFilter(const QStringList &extensions);
};
