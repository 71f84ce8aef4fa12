#pragma once

#include "shell/SecondaryWindow.h"

// Template detail window: tells the download page to cancel ("cancelDownlaod")
// when it closes.
class CreativeWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    explicit CreativeWindow(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
