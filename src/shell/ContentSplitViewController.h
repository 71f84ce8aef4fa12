#pragma once

#include "shell/SplitPage.h"

// The main window's content split: sidebar, content page and (on the analysis tool)
// the article list. Its dividers cannot be dragged.
class ContentSplitViewController final : public SplitPage {
    Q_OBJECT
public:
    explicit ContentSplitViewController(QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};
