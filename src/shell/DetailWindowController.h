#pragma once

#include "shell/SecondaryWindow.h"

// File import window: closes itself when an import has ended ("closeWindow").
class DetailWindowController final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit DetailWindowController(QWidget *parent = nullptr);

public slots:
    void closeWindow();
};
