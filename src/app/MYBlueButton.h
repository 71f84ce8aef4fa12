#pragma once

#include "app/LayerButton.h"

// A button that pages style directly through its layer properties.
class MYBlueButton : public LayerButton {
    Q_OBJECT
public:
    explicit MYBlueButton(QWidget *parent = nullptr);
};
