#pragma once

#include "shell/SecondaryWindow.h"

// Article window; closed only through its own close button.
class PostWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit PostWindow(QWidget *parent = nullptr);
};
