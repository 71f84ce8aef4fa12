#pragma once

#include "app/SecondaryWindow.h"

// File import window: closes itself when an import has ended ("closeWindow").
class DetailWindowController final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit DetailWindowController(QWidget *parent = nullptr);

public slots:
    void closeWind();
};
