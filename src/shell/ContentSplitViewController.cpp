/*
 * A content split with one-pixel handles, each a FixedSplitterHandle, so its dividers cannot be
 * dragged.
 */
#include "shell/ContentSplitViewController.h"

#include "shell/FixedSplitterHandle.h"

ContentSplitViewController::ContentSplitViewController(QWidget *parent) : SplitPage(parent)
{
    setHandleWidth(1);
}

QSplitterHandle *ContentSplitViewController::createHandle()
{
    return new FixedSplitterHandle(orientation(), this);
}
