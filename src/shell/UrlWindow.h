#pragma once

#include "shell/SecondaryWindow.h"

// URL import window: closes itself when an import has ended ("closeWindow").
class UrlWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit UrlWindow(QWidget *parent = nullptr);

public slots:
    void closeWindow();
};
