#pragma once

#include "app/SecondaryWindow.h"

// Template detail window: tells the download page to cancel ("cancelDownlaod")
// when it closes.
class CreativeWindows final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit CreativeWindows(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
