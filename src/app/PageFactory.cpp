#include "app/PageFactory.h"

#include "analysis/AnalysisVC.h"
#include "app/CreativeWindows.h"
#include "app/DetailSplitViewController.h"
#include "app/DetailWindowController.h"
#include "app/LoadPageViewController.h"
#include "app/MainWindowController.h"
#include "app/PlaceholderPage.h"
#include "app/PostWindows.h"
#include "app/SidebarViewController.h"
#include "app/SynonymsWindow.h"
#include "app/UrlWindowsVC.h"
#include "importing/FileViewController.h"
#include "importing/urlViewController.h"
#include "rewrite/ItemListViewController.h"

#include <QHash>

namespace {
using Maker = QWidget *(*)(const QString &identifier, QWidget *parent);

template <typename Page> QWidget *make(const QString &, QWidget *parent)
{
    return new Page(parent);
}

// A page whose subsystem has not landed yet.
QWidget *placeholder(const QString &identifier, QWidget *parent)
{
    return new PlaceholderPage(identifier, parent);
}

// The detail split comes with the list page as its first item.
QWidget *detailSplit(const QString &, QWidget *parent)
{
    auto *split = new DetailSplitViewController(parent);
    split->addItem(PageFactory::instantiate(QStringLiteral("ItemListViewController"), split));
    return split;
}

// One line per identifier: replace `placeholder` with `make<ThePage>` when a page lands.
const QHash<QString, Maker> &makers()
{
    static const QHash<QString, Maker> table{
        // Main window.
        {QStringLiteral("MainWindow"), make<MainWindowController>},
        {QStringLiteral("SidebarViewController"), make<SidebarViewController>},
        {QStringLiteral("DetailSplitViewController"), detailSplit},
        // Tool pages and right panels.
        {QStringLiteral("ItemListViewController"), make<ItemListViewController>},
        {QStringLiteral("analysisVC"), make<AnalysisVC>},
        {QStringLiteral("postVCID"), placeholder},              // MPostListViewController
        {QStringLiteral("creativeVC"), placeholder},            // CreativeViewController
        {QStringLiteral("MDetailViewController"), placeholder}, // DetailViewController
        {QStringLiteral("emotionVCID"), placeholder},           // EmotionViewController
        {QStringLiteral("DuplicateID"), placeholder},           // DuplicateViewController
        // Secondary windows and their pages.
        {QStringLiteral("DetailWindow"), make<DetailWindowController>},
        {QStringLiteral("FileViewController"), make<FileViewController>},
        {QStringLiteral("urlWindow"), make<UrlWindowsVC>},
        {QStringLiteral("urlViewController"), make<urlViewController>},
        {QStringLiteral("postWIndow"), make<PostWindows>},
        {QStringLiteral("PostViewController"), placeholder},
        {QStringLiteral("creativeWindow"), make<CreativeWindows>},
        {QStringLiteral("CreativeDetailViewController"), placeholder},
        {QStringLiteral("SynonymsWindow"), make<SynonymsWindow>},
        {QStringLiteral("SynonymsVC"), placeholder},
        {QStringLiteral("LoadPageViewController"), make<LoadPageViewController>},
    };
    return table;
}
} // namespace

QWidget *PageFactory::instantiate(const QString &identifier, QWidget *parent)
{
    const auto found = makers().constFind(identifier);
    if (found == makers().cend())
        return nullptr;
    QWidget *page = (*found)(identifier, parent);
    // A page with a parent waits hidden until a split or layout shows it.
    if (parent && !page->isWindow())
        page->hide();
    return page;
}

QStringList PageFactory::identifiers()
{
    return makers().keys();
}
