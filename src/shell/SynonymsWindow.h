#pragma once

#include "shell/SecondaryWindow.h"

// Window of the synonyms page.
class SynonymsWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit SynonymsWindow(QWidget *parent = nullptr);
};
