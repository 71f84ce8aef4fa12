#pragma once

#include "app/SecondaryWindow.h"

// URL import window: closes itself when an import has ended ("closeWindow").
class UrlWindowsVC final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit UrlWindowsVC(QWidget *parent = nullptr);

public slots:
    void closeWind();
};
