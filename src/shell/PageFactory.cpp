#include "shell/PageFactory.h"

#include "analysis/AnalysisVC.h"
#include "analysis/LastAnalysis.h"
#include "core/AfterFirstPaint.h"
#include "importing/FileViewController.h"
#include "importing/UrlViewController.h"
#include "library/CreativeDetailViewController.h"
#include "library/CreativeViewController.h"
#include "library/MPostListViewController.h"
#include "library/PostDetailViewController.h"
#include "library/PostViewController.h"
#include "panels/DetailViewController.h"
#include "panels/DuplicateViewController.h"
#include "panels/EmotionViewController.h"
#include "rewrite/ItemListViewController.h"
#include "shell/CreativeWindow.h"
#include "shell/DetailSplitViewController.h"
#include "shell/DetailWindowController.h"
#include "shell/LoadPageViewController.h"
#include "shell/MainWindowController.h"
#include "shell/PlaceholderPage.h"
#include "shell/PostWindow.h"
#include "shell/SecondaryWindow.h"
#include "shell/SidebarViewController.h"
#include "shell/SynonymsWindow.h"
#include "shell/UrlWindow.h"
#include "synonyms/SynonymsVC.h"

#include <QHash>

namespace {
using Maker = QWidget *(*)(const QString &identifier, QWidget *parent);

template <typename Page> QWidget *make(const QString &, QWidget *parent)
{
    return new Page(parent);
}

// A page with import buttons: the shell gives it the two import windows, which it owns.
template <typename Page> QWidget *addImportWindows(Page *page)
{
    QWidget *fileWindow = PageFactory::instantiate(QStringLiteral("DetailWindow"), page);
    QWidget *urlWindow = PageFactory::instantiate(QStringLiteral("urlWindow"), page);
    QObject::connect(page, &Page::fileImportRequested, fileWindow, &QWidget::show);
    QObject::connect(page, &Page::urlImportRequested, urlWindow, &QWidget::show);
    return page;
}

template <typename Page> QWidget *withImportWindows(const QString &, QWidget *parent)
{
    return addImportWindows(new Page(parent));
}

// Every Analyze page shows and keeps the one record of the last analysis, which lives
// as long as the process: a page made anew finds the text and results of the last one.
QWidget *analysisPage(const QString &, QWidget *parent)
{
    static LastAnalysis last;
    return addImportWindows(new AnalysisVC(last, parent));
}

// A library page with the window it shows its items in, made once and kept by the page;
// the page's choices reach the window's own page through `wire`. The window holds a web view:
// it is made after the main window's first paint.
template <typename Page, typename WindowPage>
Page *withWindow(QWidget *parent, const QString &windowIdentifier, void (Page::*setWindow)(QWidget *),
                 void (*wire)(Page *, WindowPage *))
{
    auto *page = new Page(parent);
    AfterFirstPaint::run(page, [page, windowIdentifier, setWindow, wire] {
        auto *window = static_cast<SecondaryWindow *>(PageFactory::instantiate(windowIdentifier, page));
        (page->*setWindow)(window);
        if (auto *windowPage = qobject_cast<WindowPage *>(window->contentViewController()))
            wire(page, windowPage);
    });
    return page;
}

QWidget *articleList(const QString &, QWidget *parent)
{
    return withWindow<MPostListViewController, PostViewController>(
        parent, QStringLiteral("postWIndow"), &MPostListViewController::setPostWindow,
        [](MPostListViewController *list, PostViewController *article) {
            QObject::connect(list, &MPostListViewController::articleChosen, article,
                             &PostViewController::loadArticle);
        });
}

QWidget *templateGallery(const QString &, QWidget *parent)
{
    return withWindow<CreativeViewController, CreativeDetailViewController>(
        parent, QStringLiteral("creativeWindow"), &CreativeViewController::setCreativeWindow,
        [](CreativeViewController *gallery, CreativeDetailViewController *detail) {
            QObject::connect(
                gallery, &CreativeViewController::templateChosen, detail,
                qOverload<const QString &, const QString &>(&CreativeDetailViewController::showTemplate));
        });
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
        {QStringLiteral("ItemListViewController"), withImportWindows<ItemListViewController>},
        {QStringLiteral("analysisVC"), analysisPage},
        {QStringLiteral("postVCID"), articleList},
        {QStringLiteral("creativeVC"), templateGallery},
        {QStringLiteral("MDetailViewController"), make<DetailViewController>},
        {QStringLiteral("emotionVCID"), make<EmotionViewController>},
        {QStringLiteral("DuplicateID"), make<DuplicateViewController>},
        // Secondary windows and their pages.
        {QStringLiteral("DetailWindow"), make<DetailWindowController>},
        {QStringLiteral("FileViewController"), make<FileViewController>},
        {QStringLiteral("urlWindow"), make<UrlWindow>},
        {QStringLiteral("urlViewController"), make<UrlViewController>},
        {QStringLiteral("postWIndow"), make<PostWindow>},
        {QStringLiteral("PostViewController"), make<PostViewController>},
        {QStringLiteral("PostDetailViewController"), make<PostDetailViewController>},
        {QStringLiteral("creativeWindow"), make<CreativeWindow>},
        {QStringLiteral("CreativeDetailViewController"), make<CreativeDetailViewController>},
        {QStringLiteral("SynonymsWindow"), make<SynonymsWindow>},
        {QStringLiteral("SynonymsVC"), make<SynonymsVC>},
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
