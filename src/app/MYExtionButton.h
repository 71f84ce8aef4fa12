#pragma once

#include "app/LayerButton.h"

// A button that pages outline with a colour (import, URL, paste and run buttons).
class MYExtionButton : public LayerButton {
    Q_OBJECT
public:
    explicit MYExtionButton(QWidget *parent = nullptr);

    // Border width 2 in `color`, corner radius 4, clipped to the rounded bounds.
    void outlineWithColor(const QColor &color);
};
