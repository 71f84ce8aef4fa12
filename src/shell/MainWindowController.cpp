/*
 * Builds the main window around a content split: the sidebar at item 0, the content page at item 1
 * and an optional right page at item 2. Pages come from PageFactory by identifier. The analysis
 * pages are made in the constructor; the list pages and the creative page are made when their row
 * is first picked. All pages are held in guarded pointers and moved between the content split and
 * the detail split. sidebarDidSelectRow posts EventCenter events, updates SharedValues and
 * rearranges both splits. The selectedPage it stores later decides which panel showSplitView puts
 * beside the list page.
 */
#include "shell/MainWindowController.h"

#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/Mnemonic.h"
#include "core/SharedValues.h"
#include "core/WindowPalette.h"
#include "library/MPostListViewController.h"
#include "library/PostDetailViewController.h"
#include "panels/EmotionViewController.h"
#include "rewrite/ItemListViewController.h"
#include "shell/ContentSplitViewController.h"
#include "shell/DetailSplitViewController.h"
#include "shell/PageFactory.h"
#include "shell/SidebarViewController.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include <iterator>

namespace {
// The sidebar's fixed width in pixels, applied in windowDidLoad.
constexpr int kSidebarWidth = 80;

// Posts an event by name alone, with no sender or payload.
void post(const QString &name)
{
    EventCenter::instance().post(name);
}
} // namespace

MainWindowController::MainWindowController(QWidget *parent) : QMainWindow(parent)
{
    identify(this, QStringLiteral("MainWindowController"));
    m_contentSplit = new ContentSplitViewController(this);
    identify(m_contentSplit, QStringLiteral("splitViewController"));
    setCentralWidget(m_contentSplit);
    // The factory returns a plain QWidget; this identifier is taken to produce a
    // SidebarViewController, whose members windowDidLoad calls.
    m_sidebar = static_cast<SidebarViewController *>(
        PageFactory::instantiate(QStringLiteral("SidebarViewController"), m_contentSplit));
    m_contentSplit->addItem(m_sidebar, SplitPage::kPanelHoldingPriority + 40);
    buildMenus();
    windowDidLoad();
}

void MainWindowController::windowDidLoad()
{
    // The sidebar reports row choices back through sidebarDidSelectRow.
    m_sidebar->setDelegate(this);
    m_sidebar->setFixedWidth(kSidebarWidth);

    // The launch shows the analysis tool only: the other tools' pages are made on first use,
    // so the window paints sooner.
    m_analysisVC = createPage("analysisVC");
    m_rightVC = createPage("postVCID");

    // The read-here signal is connected only when the right page really is an article list.
    if (auto *articles = qobject_cast<MPostListViewController *>(m_rightVC))
        connect(articles, &MPostListViewController::articleDetailRequested, this,
                &MainWindowController::presentArticleDetail);

    // The launch layout is the analysis tool's, with the same pages it switches to.
    m_contentSplit->insertItem(1, m_analysisVC);
    m_contentSplit->insertItem(2, m_rightVC, SplitPage::kPanelHoldingPriority);

    applyAppearance();
    // Each theme change reruns applyAppearance.
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &MainWindowController::appleInterfaceThemeChanged);
}

QWidget *MainWindowController::createPage(const char *identifier)
{
    return PageFactory::instantiate(QString::fromLatin1(identifier), this);
}

void MainWindowController::createListPages()
{
    // The detail split's existence marks the list pages as already made, so later calls do
    // nothing.
    if (m_detailListViewController)
        return;
    m_detailListViewController =
        qobject_cast<DetailSplitViewController *>(createPage("DetailSplitViewController"));
    // The list page is the detail split's own first item: one list page for the window.
    if (m_detailListViewController)
        m_listVC = qobject_cast<ItemListViewController *>(m_detailListViewController->item(0));
    // These panels are only created here; the tool rows and showSplitView place them.
    m_detailVC = createPage("MDetailViewController");
    m_emotionVC = createPage("emotionVCID");
    m_duplicateVC = createPage("DuplicateID");
    if (m_listVC)
        connect(m_listVC, &ItemListViewController::emotionRequested, this,
                &MainWindowController::showEmotionPanel);
    if (auto *emotion = qobject_cast<EmotionViewController *>(m_emotionVC))
        connect(emotion, &EmotionViewController::closeRequested, this,
                &MainWindowController::closeEmotionPanel);
}

void MainWindowController::createCreativePage()
{
    if (!m_creativeVC)
        m_creativeVC = createPage("creativeVC");
}

void MainWindowController::buildMenus()
{
    // Mnemonic letters stay the same in every interface language.
    QMenu *fileMenu = menuBar()->addMenu(Mnemonic::label(L("FileMenu"), QLatin1Char('F')));
    // Ctrl+Shift+Y opens the synonyms window.
    m_synonymsAction = fileMenu->addAction(Mnemonic::label(L("Synonyms"), QLatin1Char('S')));
    m_synonymsAction->setObjectName(QStringLiteral("synonymsAction"));
    m_synonymsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y));
    connect(m_synonymsAction, &QAction::triggered, this, &MainWindowController::showSynonyms);
    fileMenu->addSeparator();
    QAction *quit = fileMenu->addAction(Mnemonic::label(L("QuitAction"), QLatin1Char('Q')));
    quit->setShortcut(QKeySequence::Quit);
    // Quit goes through close(), so the window's normal close handling runs.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    // The sidebar's tools, Ctrl+1 to Ctrl+5, in its order.
    QMenu *toolsMenu = menuBar()->addMenu(Mnemonic::label(L("ToolsMenu"), QLatin1Char('T')));
    const struct {
        const char *title;
        char mnemonic;
    } tools[] = {{"Analyze", 'A'}, {"AI", 'R'}, {"Summary", 'S'}, {"Duplicate", 'D'}, {"Creative", 'C'}};
    for (int row = 0; row < int(std::size(tools)); ++row) {
        QAction *tool =
            toolsMenu->addAction(Mnemonic::label(L(tools[row].title), QLatin1Char(tools[row].mnemonic)));
        // Key_1 + row gives Ctrl+1 for row 0 through Ctrl+5 for row 4; Summary, at row 2, is
        // Ctrl+3.
        tool->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + row))));
        // Row is captured by value, so each action selects its own sidebar row.
        connect(tool, &QAction::triggered, this, [this, row] { m_sidebar->selectRow(row); });
        m_toolActions.append(tool);
    }

    QMenu *helpMenu = menuBar()->addMenu(Mnemonic::label(L("HelpMenu"), QLatin1Char('H')));
    // Only created and named here; nothing in this class connects its triggered signal.
    m_helpAction = helpMenu->addAction(Mnemonic::label(L("HelpAction"), QLatin1Char('H')));
    m_helpAction->setObjectName(QStringLiteral("helpAction"));
    m_helpAction->setShortcut(QKeySequence::HelpContents);
}

void MainWindowController::showSynonyms()
{
    // One window for the run: opening it again brings the same one forward.
    if (!m_synonymsWindow)
        m_synonymsWindow = PageFactory::instantiate(QStringLiteral("SynonymsWindow"), this);
    // The factory may return null; then nothing is shown.
    if (!m_synonymsWindow)
        return;
    m_synonymsWindow->show();
    m_synonymsWindow->raise();
    m_synonymsWindow->activateWindow();
}

void MainWindowController::presentArticleDetail()
{
    // One article page at a time: the one shown goes back first.
    if (m_articleDetail)
        m_articleDetail->dissVC();
    // Continues only while the analysis page is item 1; from any other tool, nothing happens.
    if (!m_analysisVC || m_contentSplit->item(1) != m_analysisVC)
        return;
    auto *detail = qobject_cast<PostDetailViewController *>(
        PageFactory::instantiate(QStringLiteral("PostDetailViewController"), this));
    if (!detail)
        return;
    m_articleDetail = detail;
    m_contentSplit->removeItem(1);
    m_contentSplit->insertItem(1, detail);
    // Puts the analysis page back in whatever slot this detail page holds. If a tool switch has
    // already removed it, indexOf gives -1 and nothing changes.
    connect(detail, &PostDetailViewController::dismissed, this, [this, detail] {
        const int index = m_contentSplit->indexOf(detail);
        if (index < 0)
            return;
        m_contentSplit->removeItem(index);
        m_contentSplit->insertItem(index, m_analysisVC);
    });
}

void MainWindowController::appleInterfaceThemeChanged()
{
    applyAppearance();
}

void MainWindowController::applyAppearance()
{
    // The window reads the system setting itself and leaves isDarkAppearance alone.
    const bool dark = Appearance::instance().settingsCheckIsDark();
    setPalette(WindowPalette::forAppearance(dark));
    // Auto-fill makes the palette's Window colour actually paint behind the pages.
    setAutoFillBackground(true);
}

void MainWindowController::replaceContent(QWidget *page, bool dropRight)
{
    // Needs a content slot: with only the sidebar (itemCount 1), or with a null page, nothing is
    // replaced.
    if (!page || m_contentSplit->itemCount() <= 1)
        return;
    m_contentSplit->removeItem(1);
    m_contentSplit->insertItem(1, page);
    // [sidebar, analysis, articles] with dropRight becomes [sidebar, page].
    if (dropRight && m_contentSplit->itemCount() > 2)
        m_contentSplit->removeItem(2);
}

void MainWindowController::removeDetailPanel()
{
    // Removes the panel only when the detail split holds the list page plus exactly one panel.
    if (m_detailListViewController && m_detailListViewController->itemCount() == 2)
        m_detailListViewController->removeItem(1);
}

void MainWindowController::putListInPanelLayout(const QString &title, int pageNumber)
{
    SharedValues &values = SharedValues::instance();
    // Panel mode and the page number are stored before the list page rearranges itself.
    values.setListPanelMode(true);
    values.setSelectedPage(pageNumber);
    if (m_listVC)
        m_listVC->applyPanelLayout(title);
}

void MainWindowController::sidebarDidSelectRow(int row)
{
    SharedValues &values = SharedValues::instance();
    // Rows follow the Tools menu order: 0 Analyze, 1 AI, 2 Summary, 3 Duplicate, 4 Creative. Rows
    // 1–3 need the shared list pages and row 4 the creative page, each made on first pick.
    if (row >= 1 && row <= 3)
        createListPages();
    else if (row == 4)
        createCreativePage();
    // These four events are posted on every switch, before any page moves.
    post(AppEvents::closeLoadView);
    // The list page is re-read from the detail split's item 0 on each switch.
    m_listVC = m_detailListViewController
                   ? qobject_cast<ItemListViewController *>(m_detailListViewController->item(0))
                   : nullptr;
    post(AppEvents::dissVC);
    post(AppEvents::deselectTable);
    post(AppEvents::listcancel);
    values.setIgnoreNextArticleSelection(false);

    if (row == 1) {
        values.setImportTargetIsAnalysis(false);
        replaceContent(m_detailListViewController, true);
        values.setListPanelMode(false);
        if (m_listVC)
            m_listVC->applyRewriteLayout(L("AI"));
        // Removes every item after the list page, so the rewrite layout is the list page alone.
        while (m_detailListViewController && m_detailListViewController->itemCount() > 1)
            m_detailListViewController->removeItem(m_detailListViewController->itemCount() - 1);
        values.setSelectedPage(1);
    } else {
        // Every row except the rewrite tool hides the load indicator.
        post(AppEvents::hideLoadIndicator);
        if (row == 0) {
            values.setSelectedPage(0);
            values.setImportTargetIsAnalysis(true);
            // The analysis layout is restored only when there is a content slot and the analysis
            // page exists; the article list returns at item 2.
            if (m_contentSplit->itemCount() > 1 && m_analysisVC) {
                m_contentSplit->removeItem(1);
                m_contentSplit->insertItem(1, m_analysisVC);
                m_contentSplit->insertItem(2, m_rightVC, SplitPage::kPanelHoldingPriority);
            }
        } else if (row >= 2) {
            values.setImportTargetIsAnalysis(false);
            // The creative tool does without the list pages, which may not be made yet.
            replaceContent(
                row == 4 ? m_creativeVC.data() : static_cast<QWidget *>(m_detailListViewController), true);
            if (row == 2) {
                // Summary: any panel is cleared, the list takes its panel layout as page 2, then
                // the summary panel is appended.
                removeDetailPanel();
                putListInPanelLayout(L("Summary"), 2);
                if (m_detailListViewController)
                    m_detailListViewController->addItem(m_detailVC, SplitPage::kPanelHoldingPriority);
            } else if (row == 3) {
                // Duplicate: the duplicate panel is inserted at item 1 before the list takes its
                // panel layout as page 3.
                removeDetailPanel();
                if (m_detailListViewController)
                    m_detailListViewController->insertItem(1, m_duplicateVC,
                                                           SplitPage::kPanelHoldingPriority);
                putListInPanelLayout(L("Duplicate"), 3);
            } else if (row == 4) {
                values.setSelectedPage(4);
                // A creative reload is always marked pending. loadTable is posted only when a
                // content page slot exists and the creative page was made.
                values.setCreativeReloadPending(true);
                if (m_contentSplit->itemCount() > 1 && m_creativeVC)
                    post(AppEvents::loadTable);
            }
        }
    }
    // Posted at the end of every switch, whatever the row.
    post(AppEvents::configCopyButton);
}

void MainWindowController::showSplitView()
{
    if (!m_detailListViewController)
        return;
    QWidget *panel = nullptr;
    // Maps the stored page to a panel: 3 to duplicate, 2 to emotion, 1 to the summary panel.
    switch (SharedValues::instance().selectedPage()) {
    case 3:
        panel = m_duplicateVC;
        break;
    case 2:
        panel = m_emotionVC;
        break;
    case 1:
        panel = m_detailVC;
        break;
    // Any other page, such as 0 or 4, leaves the detail split as it is.
    default:
        return;
    }
    if (!panel)
        return;
    // The chosen panel replaces any current one, at item 1 beside the list page.
    removeDetailPanel();
    m_detailListViewController->insertItem(1, panel, SplitPage::kPanelHoldingPriority);
}

void MainWindowController::hideVC()
{
    removeDetailPanel();
}

void MainWindowController::showEmotionPanel(const QString &text)
{
    // Acts only on the summary tool, and only when the emotion panel exists.
    if (SharedValues::instance().selectedPage() != 2 || !m_emotionVC)
        return;
    showSplitView();
    // Because selectedPage is 2, showSplitView has already placed the emotion panel before this
    // event is posted; the event carries the list page and the text.
    EventCenter::instance().post(AppEvents::requestEmotion, m_listVC, contentPayload(text));
}

void MainWindowController::closeEmotionPanel()
{
    // Acts only when the emotion panel is the detail split's item 1.
    if (!m_detailListViewController || m_detailListViewController->item(1) != m_emotionVC)
        return;
    hideVC();
    // The summary panel comes back only while the summary tool is still selected.
    if (SharedValues::instance().selectedPage() == 2 && m_detailVC)
        m_detailListViewController->addItem(m_detailVC, SplitPage::kPanelHoldingPriority);
}

ItemListViewController *MainWindowController::listPage() const
{
    return m_listVC;
}

DetailSplitViewController *MainWindowController::detailSplit() const
{
    return m_detailListViewController;
}
