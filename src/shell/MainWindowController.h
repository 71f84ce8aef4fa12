#pragma once

#include "shell/SidebarDelegate.h"

#include <QMainWindow>
#include <QPointer>

class DetailSplitViewController;
class ItemListViewController;
class PostDetailViewController;
class QAction;
class SidebarViewController;
class ContentSplitViewController;

// The main window: sidebar, content page and right page in a content split whose
// dividers cannot be dragged. Creates each tool's pages once, when the tool is first
// picked, and moves them in and out of the two split pages when the sidebar reports a tool.
class MainWindowController final : public QMainWindow, public SidebarDelegate {
    Q_OBJECT
public:
    explicit MainWindowController(QWidget *parent = nullptr);

    // The size the window opens with.
    static QSize defaultSize() { return {1280, 820}; }

    void sidebarDidSelectRow(int row) override;

    ContentSplitViewController *contentSplit() const { return m_contentSplit; }
    SidebarViewController *sidebar() const { return m_sidebar; }
    QAction *helpMenuAction() const { return m_helpAction; }
    QAction *synonymsMenuAction() const { return m_synonymsAction; }
    QWidget *synonymsWindow() const { return m_synonymsWindow; }
    // Tools ▸ one action per sidebar row, in its order.
    const QList<QAction *> &toolActions() const { return m_toolActions; }

    // The pages, each made once on first use (null before); the analysis tool's pages
    // exist from the start.
    DetailSplitViewController *detailSplit() const;
    ItemListViewController *listPage() const;
    QWidget *analysisPage() const { return m_analysisVC; }
    QWidget *articleListPage() const { return m_rightVC; }
    QWidget *creativePage() const { return m_creativeVC; }
    QWidget *summaryPanel() const { return m_detailVC; }
    QWidget *emotionPanel() const { return m_emotionVC; }
    QWidget *duplicatePanel() const { return m_duplicateVC; }

public slots:
    void showSplitView();
    void hideVC();
    // The summary tool's sentiment control: the emotion panel in place of the summary
    // panel, handed `text`; closing it brings the summary panel back.
    void showEmotionPanel(const QString &text);
    void closeEmotionPanel();
    void appleInterfaceThemeChanged();
    // Opens the synonyms window, or brings it forward when it is open.
    void showSynonyms();
    // The article list's "read here": the article page takes the analysis page's place
    // until its back button or the next tool switch.
    void presentArticleDetail();

private:
    void windowDidLoad();
    QWidget *createPage(const char *identifier);
    // The rewrite, summary and duplicate tools share the list page and its panels.
    void createListPages();
    void createCreativePage();
    void buildMenus();
    void applyAppearance();
    // Replaces the content page (item 1) with `page`; drops the right page when `dropRight`.
    void replaceContent(QWidget *page, bool dropRight);
    void putListInPanelLayout(const QString &title, int pageNumber);
    void removeDetailPanel();

    ContentSplitViewController *m_contentSplit = nullptr;
    SidebarViewController *m_sidebar = nullptr;
    QAction *m_helpAction = nullptr;
    QAction *m_synonymsAction = nullptr;
    QList<QAction *> m_toolActions;
    QPointer<QWidget> m_synonymsWindow;
    QPointer<PostDetailViewController> m_articleDetail;
    // Page fields: created once on first use, never replaced (m_listVC is re-read on each
    // switch).
    QPointer<DetailSplitViewController> m_detailListViewController;
    QPointer<ItemListViewController> m_listVC;
    QPointer<QWidget> m_analysisVC;
    QPointer<QWidget> m_rightVC;
    QPointer<QWidget> m_creativeVC;
    QPointer<QWidget> m_detailVC;
    QPointer<QWidget> m_emotionVC;
    QPointer<QWidget> m_duplicateVC;
};
