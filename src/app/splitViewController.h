#pragma once

#include "app/SplitPage.h"

// The main window's content split: sidebar, content page and (on the analysis tool)
// the article list. Its dividers cannot be dragged.
class splitViewController final : public SplitPage {
    Q_OBJECT
public:
    explicit splitViewController(QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};
