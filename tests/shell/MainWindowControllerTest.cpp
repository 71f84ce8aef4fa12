/*
 * Drives MainWindowController, built through PageFactory, by calling sidebarDidSelectRow with rows
 * 0 to 4 (analysis, rewrite, summary, duplicate and creative, as the data rows name them). Each
 * test then checks the panes left in the content and detail splits, the SharedValues flags or the
 * order of posted navigation events. A tool's pages are created on its first selection and then
 * reused, so several tests select rows only to make pages exist before the part under test. Menus,
 * the article detail page, resizing, dividers and appearance changes are covered too.
 */
#include "EventLog.h"
#include "NamedChild.h"

#include "core/Appearance.h"
#include "core/BlueButton.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/Mnemonic.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"
#include "library/MPostListViewController.h"
#include "library/PostDetailViewController.h"
#include "rewrite/ItemListViewController.h"
#include "shell/ContentSplitViewController.h"
#include "shell/DetailSplitViewController.h"
#include "shell/MainWindowController.h"
#include "shell/PageFactory.h"
#include "shell/SidebarViewController.h"
#include "synonyms/SynonymsVC.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSplitterHandle>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Builds the window the way the app does, by factory identifier. The qobject_cast gives null when
// the factory returns anything other than a MainWindowController. The unique_ptr deletes the
// window and its child pages when the test ends.
std::unique_ptr<MainWindowController> newWindow()
{
    auto *window =
        qobject_cast<MainWindowController *>(PageFactory::instantiate(QStringLiteral("MainWindow")));
    return std::unique_ptr<MainWindowController>(window);
}

// Lists a split's items by index, so comparisons check both membership and left-to-right order; a
// split with no items gives an empty list.
QList<QWidget *> items(const SplitPage *split)
{
    QList<QWidget *> result;
    for (int i = 0; i < split->itemCount(); ++i)
        result.append(split->item(i));
    return result;
}

// The names of the list page controls that the two layouts show or hide.
const QStringList kRewriteOnly{"leftScrollView",     "rwriteVueView",       "readView",
                               "readButtomView",     "targetSpiltLabel",    "targetContentLabel",
                               "targetContentCount", "generateTitleButton", "leftWordCountLabel"};
} // namespace

class MainWindowControllerTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. The singletons outlive each window, so flags written by one
    // test's switches are reset here. Fixing the light appearance and English makes the colour and
    // text comparisons, such as the white window and the menu text, the same on every machine.
    void init()
    {
        SharedValues::instance().reset();
        Appearance::instance().setOverride(OSAppearance::light);
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
    }

    // At launch the window shows the sidebar, analysis page and article list; the other tools'
    // pages are created only when their row is first selected.
    void windowDidLoad_startsOnTheAnalysisLayoutAndMakesOtherPagesOnFirstUse()
    {
        auto window = newWindow();
        QVERIFY(window);
        QCOMPARE(window->analysisPage()->objectName(), QStringLiteral("analysisVC"));
        QCOMPARE(window->articleListPage()->objectName(), QStringLiteral("postVCID"));
        QCOMPARE(items(window->contentSplit()),
                 (QList<QWidget *>{window->sidebar(), window->analysisPage(), window->articleListPage()}));
        QCOMPARE(window->sidebar()->delegate(), static_cast<SidebarDelegate *>(window.get()));
        // The sidebar is capped at 80 pixels; the resize test later expects exactly this width.
        QCOMPARE(window->sidebar()->maximumWidth(), 80);
        // The other tools' pages wait for their tool, so the launch makes no web view of theirs.
        QVERIFY(!window->detailSplit() && !window->listPage() && !window->creativePage() &&
                !window->summaryPanel() && !window->emotionPanel() && !window->duplicatePanel());
        // No ItemListViewController exists yet, so the list page is built lazily too.
        QCOMPARE(window->findChildren<ItemListViewController *>().size(), 0);

        // Creative (row 4) creates only its own page; the detail split still waits for a list
        // tool.
        window->sidebarDidSelectRow(4);
        QVERIFY(window->creativePage());
        QVERIFY(!window->detailSplit());
        // Summary (row 2) creates the detail split, the list page and all three panels at once.
        // Together with the launch pages and the creative page, all eight pointers are now set.
        window->sidebarDidSelectRow(2);
        const QList<QWidget *> made{
            window->detailSplit(),  window->listPage(),     window->analysisPage(), window->articleListPage(),
            window->creativePage(), window->summaryPanel(), window->emotionPanel(), window->duplicatePanel()};
        QVERIFY(!made.contains(nullptr));
        QCOMPARE(window->duplicatePanel()->objectName(), QStringLiteral("DuplicateID"));
        // One list page: the detail split's own first item; every page made once.
        for (int row : {0, 1, 3, 4, 0, 2})
            window->sidebarDidSelectRow(row);
        // After visiting every row, including repeats, the list page is still the detail split's
        // first item and only one ItemListViewController exists.
        QCOMPARE(window->detailSplit()->item(0), static_cast<QWidget *>(window->listPage()));
        QCOMPARE(window->findChildren<ItemListViewController *>().size(), 1);
        const QList<QWidget *> after{
            window->detailSplit(),  window->listPage(),     window->analysisPage(), window->articleListPage(),
            window->creativePage(), window->summaryPanel(), window->emotionPanel(), window->duplicatePanel()};
        // Comparing the pointers in the same order proves every page was reused rather than
        // rebuilt.
        QCOMPARE(after, made);
    }

    // Every ordered pair of rows, 25 in all, including a switch to the same row, e.g. "3->3".
    void switching_leavesTheRightItemsInTheMainSplit_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (int from = 0; from < 5; ++from) {
            for (int to = 0; to < 5; ++to)
                QTest::addRow("%d->%d", from, to) << from << to;
        }
    }
    void switching_leavesTheRightItemsInTheMainSplit()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        auto window = newWindow();
        window->sidebarDidSelectRow(from);
        window->sidebarDidSelectRow(to);

        // The content split always starts with the sidebar. Analysis adds two pages, creative adds
        // its single page and each list tool adds the detail split; e.g. "2->0" expects the
        // sidebar, the analysis page and the article list.
        QList<QWidget *> expected{window->sidebar()};
        if (to == 0)
            expected << window->analysisPage() << window->articleListPage();
        else if (to == 4)
            expected << window->creativePage();
        else
            expected << window->detailSplit();
        QCOMPARE(items(window->contentSplit()), expected);

        // Made once a list tool has been picked.
        const bool listToolPicked = (from >= 1 && from <= 3) || (to >= 1 && to <= 3);
        // The detail split exists exactly when either row was 1, 2 or 3. "0->4" never makes it,
        // while "2->4" made it even though it is no longer shown.
        QCOMPARE((window->detailSplit() == nullptr), !listToolPicked);
        if (!listToolPicked)
            return;
        // The detail split holds the list page and at most the tool's panel.
        const QList<QWidget *> detail = items(window->detailSplit());
        QVERIFY(detail.size() <= 2);
        // Item 0 is always the list page. Rewrite shows it alone, summary adds the summary panel
        // and duplicate adds the duplicate panel.
        QCOMPARE(detail.value(0), static_cast<QWidget *>(window->listPage()));
        if (to == 1)
            QCOMPARE(detail.size(), 1);
        if (to == 2)
            QCOMPARE(detail.value(1), window->summaryPanel());
        if (to == 3)
            QCOMPARE(detail.value(1), window->duplicatePanel());
        // Whichever panel sits in slot 1 carries the split's panel holding priority.
        if (detail.size() == 2)
            QCOMPARE(window->detailSplit()->holdingPriority(1), SplitPage::kPanelHoldingPriority);
    }

    // With selectedPage 2, showSplitView puts the emotion panel in slot 1. Switching to rewrite
    // must then remove that panel as well, not only the summary panel.
    void rewrite_afterAPanelLeavesOnlyTheListPage()
    {
        auto window = newWindow();
        window->sidebarDidSelectRow(2);
        SharedValues::instance().setSelectedPage(2);
        window->showSplitView(); // the emotion panel
        QCOMPARE(window->detailSplit()->item(1), window->emotionPanel());
        window->sidebarDidSelectRow(1);
        QCOMPARE(items(window->detailSplit()), (QList<QWidget *>{window->listPage()}));
    }

    // Expected flags per row: selectedPage equals the row, and each other flag is true only for
    // the tools marked here.
    void switching_setsTheFlags_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selectedPage");
        QTest::addColumn<bool>("importTargetIsAnalysis");
        QTest::addColumn<bool>("listPanelMode");
        QTest::addColumn<bool>("creativeReloadPending");
        QTest::newRow("analysis") << 0 << 0 << true << false << false;
        QTest::newRow("rewrite") << 1 << 1 << false << false << false;
        QTest::newRow("summary") << 2 << 2 << false << true << false;
        QTest::newRow("duplicate") << 3 << 3 << false << true << false;
        QTest::newRow("creative") << 4 << 4 << false << false << true;
    }
    void switching_setsTheFlags()
    {
        QFETCH(int, row);
        auto window = newWindow();
        SharedValues &values = SharedValues::instance();
        // Leave a different state behind first: the switch must write every flag it owns.
        window->sidebarDidSelectRow(row == 0 ? 2 : 0);
        // listPanelMode is preset opposite to the expected value for rows 1 to 3 (true before
        // rewrite, false before summary and duplicate), so the switch has to write it.
        values.setListPanelMode((row == 1));
        // The article list sets this on "deselectTable"; the window clears it afterwards.
        QObject articleList;
        // Reproduces the article list's reaction to deselectTable, with a local QObject as its
        // context. The final check then proves the window clears the flag after posting
        // deselectTable, not before.
        EventCenter::instance().observe(AppEvents::deselectTable, &articleList, [](const AppEvent &) {
            SharedValues::instance().setIgnoreNextArticleSelection(true);
        });
        window->sidebarDidSelectRow(row);
        QTEST(values.selectedPage(), "selectedPage");
        QTEST(values.importTargetIsAnalysis(), "importTargetIsAnalysis");
        // listPanelMode is compared only for the list tools; the table's value for analysis and
        // creative is not checked.
        if (row >= 1 && row <= 3)
            QTEST(values.listPanelMode(), "listPanelMode");
        QTEST(values.creativeReloadPending(), "creativeReloadPending");
        // The window must clear the flag that the observer set during the switch.
        QCOMPARE(values.ignoreNextArticleSelection(), false);
    }

    void switching_postsTheNavigationEventsInOrder_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("events");
        // Every switch starts with these four events. The hide group follows for every tool but
        // rewrite, and creative adds loadTable before the final configCopyButton. For example,
        // rewrite expects closeLoadView, dissVC, deselectTable, listcancel, configCopyButton.
        const QStringList head{"closeLoadView", "dissVC", "deselectTable", "listcancel"};
        // The list page, registered before the log, answers "hideLoadInicator" with the
        // panels' hide events: the log sees them first.
        const QStringList hide{"hideDuplicate", "hideSummary", "hideLoadInicator"};
        QTest::newRow("analysis") << 0 << head + hide + QStringList{"configCopyButton"};
        QTest::newRow("rewrite") << 1 << head + QStringList{"configCopyButton"};
        QTest::newRow("summary") << 2 << head + hide + QStringList{"configCopyButton"};
        QTest::newRow("duplicate") << 3 << head + hide + QStringList{"configCopyButton"};
        QTest::newRow("creative") << 4 << head + hide + QStringList{"loadTable", "configCopyButton"};
    }
    void switching_postsTheNavigationEventsInOrder()
    {
        QFETCH(int, row);
        QFETCH(QStringList, events);
        auto window = newWindow();
        // Rows 2 and 4 create every page up front, so page creation inside the loop cannot add or
        // reorder events.
        window->sidebarDidSelectRow(2); // every tool's pages made
        window->sidebarDidSelectRow(4);
        // From every other tool the sequence is the same.
        for (int from = 0; from < 5; ++from) {
            window->sidebarDidSelectRow(from);
            // The log is made after switching to the starting row, so it records only the switch
            // under test. It is rebuilt on each iteration, including when from equals row.
            EventLog log(EventLog::navigationEvents());
            window->sidebarDidSelectRow(row);
            QCOMPARE(log.posted, events);
        }
    }

    // Rewrite uses its own layout with the readability title on the right button; summary and
    // duplicate share the panel layout with the copy title.
    void listPage_layoutAndButtonTitlesFollowTheTool_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("runTitle");
        QTest::addColumn<QString>("rightTitle");
        QTest::addColumn<bool>("panelLayout");
        QTest::newRow("rewrite") << 1 << L("AI") << L("ReadabilityAnalysis") << false;
        QTest::newRow("summary") << 2 << L("Summary") << L("copyButton") << true;
        QTest::newRow("duplicate") << 3 << L("Duplicate") << L("copyButton") << true;
    }
    void listPage_layoutAndButtonTitlesFollowTheTool()
    {
        QFETCH(int, row);
        QFETCH(QString, runTitle);
        QFETCH(QString, rightTitle);
        QFETCH(bool, panelLayout);
        auto window = newWindow();
        // Start from the other layout so that every control has to change.
        window->sidebarDidSelectRow(panelLayout ? 1 : 3);
        window->sidebarDidSelectRow(row);
        ItemListViewController *list = window->listPage();
        QCOMPARE(namedChild<OutlineButton>(list, "modifyButton")->text(), runTitle);
        QCOMPARE(namedChild<BlueButton>(list, "rightCopyButton")->text(), rightTitle);
        QVERIFY(!namedChild<BlueButton>(list, "rightCopyButton")->isHidden());
        // Each named rewrite control is hidden exactly in the panel layout, and otherScrollView
        // the other way round; QVERIFY2 names any control that is missing.
        for (const QString &name : kRewriteOnly) {
            QWidget *control = list->findChild<QWidget *>(name);
            QVERIFY2(control, qPrintable(name));
            QCOMPARE(control->isHidden(), panelLayout);
        }
        QCOMPARE(list->findChild<QWidget *>(QStringLiteral("otherScrollView"))->isHidden(), !panelLayout);
    }

    // Expected object name of the panel that showSplitView puts in slot 1 for each selectedPage;
    // an empty name means no panel is added.
    void showSplitView_putsThePanelOfTheSelectedPage_data()
    {
        QTest::addColumn<int>("selectedPage");
        QTest::addColumn<QString>("panel"); // identifier of the expected panel, empty for none
        QTest::newRow("rewrite") << 1 << "MDetailViewController";
        QTest::newRow("summary") << 2 << "emotionVCID";
        QTest::newRow("duplicate") << 3 << "DuplicateID";
        QTest::newRow("analysis") << 0 << "";
        QTest::newRow("creative") << 4 << "";
    }
    void showSplitView_putsThePanelOfTheSelectedPage()
    {
        QFETCH(int, selectedPage);
        QFETCH(QString, panel);
        auto window = newWindow();
        // Selecting duplicate first leaves the duplicate panel in slot 1, so the no-panel rows
        // check that showSplitView keeps the existing pair untouched.
        window->sidebarDidSelectRow(3); // the duplicate panel is already there
        SharedValues::instance().setSelectedPage(selectedPage);
        window->showSplitView();
        DetailSplitViewController *detail = window->detailSplit();
        if (panel.isEmpty()) {
            QCOMPARE(items(detail), (QList<QWidget *>{window->listPage(), window->duplicatePanel()}));
            return;
        }
        QCOMPARE(detail->itemCount(), 2);
        QCOMPARE(detail->item(0), static_cast<QWidget *>(window->listPage()));
        QCOMPARE(detail->item(1)->objectName(), panel);
        QCOMPARE(detail->holdingPriority(1), SplitPage::kPanelHoldingPriority);

        // hideVC drops the panel and leaves the list page; a second call on a list-only split
        // changes nothing.
        window->hideVC();
        QCOMPARE(items(detail), (QList<QWidget *>{window->listPage()}));
        window->hideVC(); // nothing left to hide
        QCOMPARE(items(detail), (QList<QWidget *>{window->listPage()}));
    }

    // The emotion button shows only for the summary tool and hands the list's text to the emotion
    // panel through the requestEmotion event.
    void summaryEmotionButton_showsTheEmotionPanelWithTheTextAndCloseBringsTheSummaryBack()
    {
        auto window = newWindow();
        QString handed;
        QObject receiver;
        // Captures the content carried by requestEmotion so that the handed text can be compared.
        EventCenter::instance().observe(AppEvents::requestEmotion, &receiver,
                                        [&handed](const AppEvent &event) { handed = event.content(); });
        window->sidebarDidSelectRow(3);
        auto *emotionButton = window->listPage()->findChild<OutlineButton *>(QStringLiteral("emotionButton"));
        QVERIFY(emotionButton);
        QVERIFY(emotionButton->isHidden()); // the duplicate tool has no sentiment control
        window->sidebarDidSelectRow(2);
        QVERIFY(!emotionButton->isHidden());
        QVERIFY(!emotionButton->accessibleName().isEmpty());

        namedChild<ShortcutTextEdit>(window->listPage(), "oterTextView")
            ->setPlainText(QStringLiteral("Our launch copy sells."));
        // With text present, the click posts the text and swaps the summary panel for the emotion
        // panel in slot 1, with the same holding priority.
        emotionButton->click();
        DetailSplitViewController *detail = window->detailSplit();
        QCOMPARE(items(detail), (QList<QWidget *>{window->listPage(), window->emotionPanel()}));
        QCOMPARE(detail->holdingPriority(1), SplitPage::kPanelHoldingPriority);
        QCOMPARE(handed, QStringLiteral("Our launch copy sells."));

        auto *close = window->emotionPanel()->findChild<QPushButton *>(QStringLiteral("closeButton"));
        QVERIFY(close);
        // Closing the emotion panel puts the summary panel back rather than leaving the list page
        // alone.
        close->click();
        QCOMPARE(items(detail), (QList<QWidget *>{window->listPage(), window->summaryPanel()}));

        // An empty text asks for nothing and leaves the summary panel.
        handed.clear();
        // Whitespace-only text, here a space and a newline, counts as empty.
        namedChild<ShortcutTextEdit>(window->listPage(), "oterTextView")->setPlainText(QStringLiteral(" \n"));
        emotionButton->click();
        QCOMPARE(items(detail), (QList<QWidget *>{window->listPage(), window->summaryPanel()}));
        QVERIFY(handed.isEmpty());

        window->sidebarDidSelectRow(1);
        // Leaving the summary tool hides the button again.
        QVERIFY(emotionButton->isHidden());
    }

    // The first creative visit posts loadTable; the later switches to analysis and summary post
    // none.
    void creative_postsLoadTableOnce()
    {
        auto window = newWindow();
        EventLog log({AppEvents::loadTable});
        window->sidebarDidSelectRow(4);
        QCOMPARE(log.posted.size(), 1);
        window->sidebarDidSelectRow(0);
        window->sidebarDidSelectRow(2);
        QCOMPARE(log.posted.size(), 1);
    }

    // The synonyms window is created on the first trigger and reused afterwards.
    void synonymsMenuItem_opensOneWindow()
    {
        auto window = newWindow();
        QAction *item = window->synonymsMenuAction();
        QVERIFY(item);
        // The ampersand marks the menu mnemonic; the English override in init fixes the text.
        QCOMPARE(item->text(), QStringLiteral("&Synonyms"));
        QVERIFY(!item->shortcut().isEmpty());
        QVERIFY(!window->synonymsWindow());
        item->trigger();
        // A QPointer becomes null if its window is deleted. After a close and a second trigger,
        // the comparison therefore proves the same window was shown again rather than a new one.
        QPointer<QWidget> first = window->synonymsWindow();
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->objectName(), QStringLiteral("SynonymsWindow"));
        first->close();
        item->trigger();
        QCOMPARE(window->synonymsWindow(), first.data());
        QVERIFY(first->isVisible());
        // Only one SynonymsVC exists under the window after two triggers.
        QCOMPARE(window->findChildren<SynonymsVC *>().size(), 1);
    }

    // The article detail page takes slot 1 of the content split in place of the analysis page,
    // while the article list stays in slot 2.
    void articleDetail_standsInForTheAnalysisPageUntilBackOrSwitch()
    {
        auto window = newWindow();
        auto *articles = qobject_cast<MPostListViewController *>(window->articleListPage());
        QVERIFY(articles);
        EventLog log({AppEvents::deselectTable});
        // Returns slot 1 as a detail page, or null when slot 1 holds something else.
        const auto presented = [&] {
            return qobject_cast<PostDetailViewController *>(window->contentSplit()->item(1));
        };
        SharedValues::instance().setCurrentArticleTitle(QStringLiteral("Headlines"));
        // The detail page reads its title from the shared current article title set just before.
        emit articles->articleDetailRequested();
        QPointer<PostDetailViewController> detail = presented();
        QVERIFY(detail);
        QCOMPARE(namedChild<QLabel>(detail, "titleTextField")->text(), QStringLiteral("Headlines"));
        QCOMPARE(items(window->contentSplit()),
                 (QList<QWidget *>{window->sidebar(), detail, window->articleListPage()}));

        // Another article replaces it; the back button brings the analysis page back.
        emit articles->articleDetailRequested();
        // The replaced page is not deleted at once, so QTRY_VERIFY runs the event loop until its
        // QPointer clears; the content split still has three items afterwards.
        QTRY_VERIFY(!detail);
        detail = presented();
        QVERIFY(detail);
        QCOMPARE(window->contentSplit()->itemCount(), 3);
        namedChild<QToolButton>(detail, "backButton")->click();
        // The back button posts deselectTable exactly once and restores the analysis page.
        QCOMPARE(log.posted, QStringList{AppEvents::deselectTable});
        QCOMPARE(items(window->contentSplit()),
                 (QList<QWidget *>{window->sidebar(), window->analysisPage(), window->articleListPage()}));
        QTRY_VERIFY(!detail);

        // A tool switch dismisses it before the switch, and coming back shows the analysis page.
        emit articles->articleDetailRequested();
        detail = presented();
        QVERIFY(detail);
        // A tool switch while the detail is shown removes it; returning to analysis shows the
        // analysis page, not the old detail.
        window->sidebarDidSelectRow(4);
        QCOMPARE(items(window->contentSplit()),
                 (QList<QWidget *>{window->sidebar(), window->creativePage()}));
        window->sidebarDidSelectRow(0);
        QCOMPARE(items(window->contentSplit()),
                 (QList<QWidget *>{window->sidebar(), window->analysisPage(), window->articleListPage()}));
        QTRY_VERIFY(!detail);
    }

    void toolsMenu_switchesTheToolLikeTheSidebar()
    {
        auto window = newWindow();
        const QList<QAction *> &tools = window->toolActions();
        // Five tool actions in sidebar order, each with the shortcut Ctrl plus row+1; e.g. row 4
        // uses Ctrl+5.
        QCOMPARE(tools.size(), 5);
        const QStringList keys{"Analyze", "AI", "Summary", "Duplicate", "Creative"};
        // Rows are triggered out of order so that each trigger changes the tool, ending on
        // analysis; selectedPage shows the action reached the same switch as the sidebar.
        for (int row : {4, 1, 3, 2, 0}) {
            QCOMPARE(Mnemonic::shown(tools[row]->text()), L(keys[row]));
            QCOMPARE(tools[row]->shortcut(), QKeySequence(QStringLiteral("Ctrl+%1").arg(row + 1)));
            tools[row]->trigger();
            QCOMPARE(SharedValues::instance().selectedPage(), row);
        }
        QCOMPARE(items(window->contentSplit()).value(1), window->analysisPage());
    }

    // Text typed in the rewrite list page and the analysis page object itself both survive a round
    // of switches through every tool.
    void pages_keepTheirStateAcrossSwitches()
    {
        auto window = newWindow();
        window->sidebarDidSelectRow(1);
        namedChild<ShortcutTextEdit>(window->listPage(), "leftTextView")
            ->setPlainText(QStringLiteral("draft"));
        QPointer<QWidget> analysis = window->analysisPage();
        for (int row : {0, 4, 2, 3, 0, 1})
            window->sidebarDidSelectRow(row);
        // The QPointer would be null had the analysis page been deleted and rebuilt.
        QVERIFY(analysis);
        QCOMPARE(window->analysisPage(), analysis.data());
        QCOMPARE(namedChild<ShortcutTextEdit>(window->listPage(), "leftTextView")->toPlainText(),
                 QStringLiteral("draft"));
    }

    // Shrinking the window by 180 pixels narrows only the list page; the summary panel, the
    // article list and the 80-pixel sidebar keep their widths.
    void rightPanels_keepTheirWidthWhenTheWindowResizes()
    {
        auto window = newWindow();
        window->resize(1280, 820);
        window->show();
        // Widths are real only once the window is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const int articleList = window->articleListPage()->width();
        QCOMPARE(window->sidebar()->width(), 80);
        window->sidebarDidSelectRow(2);
        // Lets the new layout settle before widths are read.
        QCoreApplication::processEvents();
        const int summaryPanel = window->summaryPanel()->width();
        const int listPage = window->listPage()->width();
        QVERIFY(summaryPanel > 0);

        window->resize(1100, 820);
        // QTRY_VERIFY waits for the resize to reach the layout.
        QTRY_VERIFY(window->listPage()->width() < listPage);
        QCOMPARE(window->summaryPanel()->width(), summaryPanel);
        window->sidebarDidSelectRow(0);
        QCoreApplication::processEvents();
        QCOMPARE(window->articleListPage()->width(), articleList);
        QCOMPARE(window->sidebar()->width(), 80);
    }

    // Dragging each divider 120 pixels to the left must leave the split sizes unchanged.
    void dividers_cannotBeDragged()
    {
        auto window = newWindow();
        window->resize(1280, 820);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ContentSplitViewController *split = window->contentSplit();
        const QList<int> before = split->sizes();
        // Starts at 1 because a QSplitter's handle at index 0 is never shown.
        for (int i = 1; i < split->count(); ++i) {
            QSplitterHandle *handle = split->handle(i);
            const QPoint centre = handle->rect().center();
            QTest::mousePress(handle, Qt::LeftButton, {}, centre);
            QTest::mouseMove(handle, centre + QPoint(-120, 0));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(-120, 0));
        }
        QCOMPARE(split->sizes(), before);
    }

    // The palette follows the appearance at creation and again after notifyChanged: dark gives the
    // dark surface colour and light gives white.
    void window_followsTheAppearanceSetting()
    {
        Appearance::instance().setOverride(OSAppearance::dark);
        auto window = newWindow();
        QCOMPARE(window->palette().color(QPalette::Window), AppColors::surface(true));
        Appearance::instance().setOverride(OSAppearance::light);
        Appearance::instance().notifyChanged();
        QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(MainWindowControllerTest)
#include "MainWindowControllerTest.moc"
