#pragma once

#include "app/SecondaryWindow.h"

// Article window; closed only through its own close button.
class PostWindows final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit PostWindows(QWidget *parent = nullptr);
};
