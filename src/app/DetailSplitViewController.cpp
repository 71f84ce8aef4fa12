#include "app/DetailSplitViewController.h"

DetailSplitViewController::DetailSplitViewController(QWidget *parent) : SplitPage(parent)
{
    setHandleWidth(1);
    // A hairline between the list page and its panel, in either appearance.
    setStyleSheet(QStringLiteral("DetailSplitViewController::handle { background-color: palette(mid); }"));
}
