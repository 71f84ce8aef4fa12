#pragma once

#include "shell/SplitPage.h"

// The split page holding the list page (item 0) and at most one right panel.
class DetailSplitViewController final : public SplitPage {
    Q_OBJECT
public:
    explicit DetailSplitViewController(QWidget *parent = nullptr);
};
