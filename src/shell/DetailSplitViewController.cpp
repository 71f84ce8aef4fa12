#include "shell/DetailSplitViewController.h"

#include "core/Identification.h"

DetailSplitViewController::DetailSplitViewController(QWidget *parent) : SplitPage(parent)
{
    identify(this, QStringLiteral("DetailSplitViewController"));
    setHandleWidth(1);
    // A hairline between the list page and its panel, in either appearance.
    setStyleSheet(QStringLiteral("DetailSplitViewController::handle { background-color: palette(mid); }"));
}
