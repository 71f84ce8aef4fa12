/*
 * The content split, with one-pixel dividers whose handles are FixedSplitterHandle objects made
 * for the split's orientation.
 */
#include "app/splitViewController.h"

#include "app/FixedSplitterHandle.h"

splitViewController::splitViewController(QWidget *parent) : SplitPage(parent)
{
    setHandleWidth(1);
}

QSplitterHandle *splitViewController::createHandle()
{
    return new FixedSplitterHandle(orientation(), this);
}
