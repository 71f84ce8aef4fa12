/*
 * Provides a horizontal splitter whose pages each carry a holding priority, stored as a dynamic
 * property. Sizes are worked out again after each insert, removal or show: pages at the lowest
 * priority stretch and share the leftover width, while the others keep their preferred width.
 * Removed pages are moved to a hidden owner widget held by the splitter, so they stay alive.
 */
#include "shell/SplitPage.h"

#include <climits>

namespace {
const char *const kHoldingPriorityProperty = "quorvaneHoldingPriority";
constexpr int kFallbackItemWidth = 360;
} // namespace

SplitPage::SplitPage(QWidget *parent) : QSplitter(Qt::Horizontal, parent), m_removedPages(new QWidget)
{
    setChildrenCollapsible(false);
    setOpaqueResize(true);
}

SplitPage::~SplitPage() = default;

int SplitPage::holdingPriority(int index) const
{
    const QWidget *page = widget(index);
    if (!page)
        return 0;
    const QVariant priority = page->property(kHoldingPriorityProperty);
    // A page with no stored priority counts as the default of 250; an index with no page counts as
    // 0.
    return priority.isValid() ? priority.toInt() : kDefaultHoldingPriority;
}

void SplitPage::insertItem(int index, QWidget *page, int holdingPriority)
{
    if (!page)
        return;
    page->setProperty(kHoldingPriorityProperty, holdingPriority);
    // The clamp makes a negative index insert first and any index past the end append.
    insertWidget(std::clamp(index, 0, count()), page);
    page->show();
    updateItemSizes();
}

void SplitPage::addItem(QWidget *page, int holdingPriority)
{
    insertItem(count(), page, holdingPriority);
}

void SplitPage::removeItem(int index)
{
    QWidget *page = widget(index);
    if (!page)
        return;
    page->hide();
    // Reparenting takes the page out of the splitter while the hidden owner keeps it alive.
    page->setParent(m_removedPages.get());
    updateItemSizes();
}

void SplitPage::showEvent(QShowEvent *event)
{
    QSplitter::showEvent(event);
    updateItemSizes();
}

void SplitPage::updateItemSizes()
{
    int lowest = INT_MAX;
    for (int i = 0; i < count(); ++i)
        lowest = std::min(lowest, holdingPriority(i));

    // The lowest priority takes every change of width; the others hold theirs.
    QList<int> sizes;
    int held = 0;
    int flexible = 0;
    for (int i = 0; i < count(); ++i) {
        const bool takesChange = holdingPriority(i) == lowest;
        setStretchFactor(i, takesChange ? 1 : 0);
        if (takesChange) {
            ++flexible;
            sizes.append(-1);
        } else {
            QWidget *page = widget(i);
            int preferred = page->sizeHint().width();
            if (preferred <= 0)
                preferred = kFallbackItemWidth;
            preferred = std::clamp(preferred, page->minimumWidth(), page->maximumWidth());
            sizes.append(preferred);
            held += preferred;
        }
    }
    if (count() == 0 || width() <= 0)
        return;
    // Example: width 1000, three pages, handle width 5, and one page held at 360 give 1000 - 10 -
    // 360 = 630 to share among the flexible pages; a negative remainder gives them 0.
    const int available = width() - handleWidth() * (count() - 1) - held;
    const int share = flexible > 0 ? std::max(available / flexible, 0) : 0;
    for (int &size : sizes) {
        if (size < 0)
            size = share;
    }
    setSizes(sizes);
}
