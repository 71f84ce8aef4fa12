#pragma once

#include "core/LayerButton.h"

// A button that pages outline with a colour (import, URL, paste and run buttons).
class OutlineButton : public LayerButton {
    Q_OBJECT
public:
    explicit OutlineButton(QWidget *parent = nullptr);

    // Border width 2 in `color`, corner radius 4, clipped to the rounded bounds.
    void outlineWithColor(const QColor &color);
};
