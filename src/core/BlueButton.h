#pragma once

#include "core/LayerButton.h"

// A button that pages style directly through its layer properties.
class BlueButton : public LayerButton {
    Q_OBJECT
public:
    explicit BlueButton(QWidget *parent = nullptr);
};
