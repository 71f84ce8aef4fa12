#include "app/DetailSplitViewController.h"

DetailSplitViewController::DetailSplitViewController(QWidget *parent) : SplitPage(parent)
{
    setHandleWidth(1);
}
