/*
 * Runs the list page as a user would, against one fake server standing in for the Paas, Title and
 * Rewrite endpoints. Each test builds a fresh page with newPage, drives it through its named child
 * widgets, and reads results from the editor view's signals, EventCenter events recorded by
 * PostedEvents, recorded alerts, the clipboard and the requests the server saw. State is shared
 * through the SharedValues singleton (selected page, panel mode, detected languages), so init
 * resets it and picks page 1, and cleanup destroys the page before clearing the appearance
 * override. Tests that depend on the editor page's resource skip their later waits when that file
 * is absent.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"
#include "NamedChild.h"

#include "charts/ReadChartView.h"
#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/BlueButton.h"
#include "core/ButtonLoadingIndicator.h"
#include "core/EventCenter.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"
#include "rewrite/ItemListViewController.h"
#include "rewrite/ListProgress.h"
#include "rewrite/RewriteEditorView.h"
#include "service/ServiceConfig.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QTableView>
#include <QtTest>

#include <memory>

using Alert = QPair<QString, QString>;
using AlertList = QList<Alert>;

namespace {
// Builds {"code":200,"data":{"lang":"…"}} with the code pasted in as-is. Callers pass plain codes
// such as "en" or "zh_chs", which need no JSON escaping.
QByteArray detectAnswer(const QString &lang)
{
    return R"({"code":200,"data":{"lang":")" + lang.toLatin1() + R"("}})";
}

// A body that is not a JSON object gives an empty object, so value() lookups then yield empty
// strings and zero.
QJsonObject body(const FakeHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Matches the path exactly and keeps server order, so first() is the earliest such call and last()
// the latest.
QList<FakeHttpServer::Request> requestsTo(const FakeHttpServer &server, const QByteArray &path)
{
    QList<FakeHttpServer::Request> found;
    for (const FakeHttpServer::Request &request : server.requests())
        if (request.path == path)
            found << request;
    return found;
}

// The panel events the page posts, with their "content".
struct PostedEvents : QObject {
    // Each observed event appends one entry to both lists, in arrival order, so posted[i] and
    // contents[i] always belong to the same event. Using this as the context ends the observation
    // when the object is destroyed at test end.
    explicit PostedEvents(const QStringList &names)
    {
        for (const QString &name : names)
            EventCenter::instance().observe(name, this, [this](const AppEvent &event) {
                posted.append(event.name);
                contents.append(event.content());
            });
    }
    QStringList posted;
    QStringList contents;
};

// A source text with what the filters remove (quotes, tab, line separator) and what
// they keep that a script literal must escape (backslashes, a closing script tag).
const QString kHostileText = QString::fromUtf16(u"C:\\dir\\ it's \"new\"\tx\u2028y </script> 👍\\");
const QString kHostileLiteral = QString::fromUtf16(u"C:\\\\dir\\\\ its newxy <\\/script> 👍\\\\");
} // namespace

// The list page as a user runs it, against a fake NLP service: hand-off calls,
// the panel events, paste and copy, the title and the readability panel.
class ListPageTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    quint16 m_port = 0;
    // Owned here so that cleanup can destroy the page between tests.
    std::unique_ptr<ItemListViewController> m_page;

    void answer(const QByteArray &path, const FakeHttpServer::Response &response)
    {
        m_server.setResponse(m_port, path, response);
    }
    // The appearance override is set before construction, so the page is built in the requested
    // mode. The fixed size gives the layout room for all panels.
    ItemListViewController *newPage(bool dark = false)
    {
        Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
        m_page = std::make_unique<ItemListViewController>();
        m_page->resize(1200, 800);
        return m_page.get();
    }
    // Runs the rewrite tool and returns the call handed to the editor view.
    QString handOff(ItemListViewController *page, const QString &text)
    {
        QSignalSpy handed(namedChild<RewriteEditorView>(page, "rwriteVueView"),
                          &RewriteEditorView::handedOver);
        namedChild<ShortcutTextEdit>(page, "leftTextView")->setPlainText(text);
        namedChild<OutlineButton>(page, "modifyButton")->click();
        if (!QTest::qWaitFor([&] { return handed.size() == 1; }, 5000))
            return QStringLiteral("no hand-off");
        return handed.first().first().toString();
    }

private slots:
    // All three endpoints share one port and are told apart only by request path.
    void initTestCase()
    {
        m_port = m_server.listen();
        for (auto endpoint : {ServiceConfig::Endpoint::Paas, ServiceConfig::Endpoint::Title,
                              ServiceConfig::Endpoint::Rewrite})
            ServiceConfig::setBaseUrl(endpoint, FakeHttpServer::baseUrl(m_port));
    }
    // Undoes the base URL overrides set in initTestCase.
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        SharedValues::instance().reset();
        // Page 1 is the rewrite tool, whose input is leftTextView;
        // shortText_isRefusedBeforeAnyCall switches to 2 for the summary tool.
        SharedValues::instance().setSelectedPage(1);
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
        m_server.clearRequests();
        m_server.clearResponses();
        // Whatever the editor page marks is rated quietly.
        answer("/read", FakeHttpServer::Response::ok(R"({"code":200,"score":0.5,"data":[]})"));
    }
    void cleanup()
    {
        // The page goes first so it is not restyled by the override being cleared; std::nullopt
        // returns to the system appearance.
        m_page.reset();
        Appearance::instance().setOverride(std::nullopt);
    }

    // The rows give the call as updateContent('<literal>',a,b,c,2). a follows the detected
    // language: zh_chs 1, en 2, zh_cht 3. b follows the interface localisation: zh-Hans 1, en 2,
    // zh-Hant 3. c is 1 for light and 2 for dark. For example, zh_cht under an English dark
    // interface gives 3,2,2,2.
    void handOff_callTextPerLanguageAndAppearance_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("localisation");
        QTest::addColumn<QString>("call");
        const QString text = QStringLiteral("updateContent('") + kHostileLiteral;
        QTest::newRow("zh_chs light, cn") << "zh_chs" << false << "zh-Hans" << text + "',1,1,1,2)";
        QTest::newRow("zh_chs dark, cn") << "zh_chs" << true << "zh-Hans" << text + "',1,1,2,2)";
        QTest::newRow("zh_cht light, hant") << "zh_cht" << false << "zh-Hant" << text + "',3,3,1,2)";
        QTest::newRow("zh_cht dark, en") << "zh_cht" << true << "en" << text + "',3,2,2,2)";
        QTest::newRow("en light, en") << "en" << false << "en" << text + "',2,2,1,2)";
        QTest::newRow("en dark, hant") << "en" << true << "zh-Hant" << text + "',2,3,2,2)";
    }
    void handOff_callTextPerLanguageAndAppearance()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        QFETCH(QString, localisation);
        QFETCH(QString, call);
        InterfaceLanguage::setPreferredLocalisationOverride(localisation);
        answer("/detectLang", FakeHttpServer::Response::ok(detectAnswer(language)));
        AlertRecorder alerts;
        ItemListViewController *page = newPage(dark);
        // Before any hand-off the readability language follows the interface; after it, the flag
        // is cleared and rewriteLanguage holds the detected code.
        QVERIFY(SharedValues::instance().readabilityFollowsInterface());
        QCOMPARE(handOff(page, kHostileText), call);
        // The detection saw the text unfiltered (as the text view gives it back: the
        // line separator as a line feed); the editor keeps the filtered one.
        const QString source = namedChild<ShortcutTextEdit>(page, "leftTextView")->toPlainText();
        // Detection and handedOverText see the unfiltered text as the view returns it, while the
        // editor content has been filtered; the apostrophe check proves the filtering.
        QCOMPARE(body(requestsTo(m_server, "/detectLang").first()).value("targetContent").toString(), source);
        QCOMPARE(page->handedOverText(), source);
        QVERIFY(
            !namedChild<RewriteEditorView>(page, "rwriteVueView")->contentText().contains(QLatin1Char('\'')));
        QCOMPARE(SharedValues::instance().rewriteLanguage(), language);
        QVERIFY(!SharedValues::instance().readabilityFollowsInterface());
        QVERIFY(namedChild<QProgressBar>(page, "progressView")->isHidden());
        QVERIFY(!page->progress()->isRunPaced());
        QVERIFY(alerts.pairs().isEmpty());
    }

    // Hands off before the editor page has loaded. The content text must be set at once, and while
    // loading is still pending the call is parked as pendingHandOff. Once the page resource loads,
    // the parked call must be evaluated successfully within 20 s and the parked slot cleared.
    void handOff_beforeTheEditorHasLoadedReachesItOnceLoaded()
    {
        answer("/detectLang", FakeHttpServer::Response::ok(detectAnswer("en")));
        ItemListViewController *page = newPage();
        QList<QPair<QString, bool>> evaluated;
        connect(namedChild<RewriteEditorView>(page, "rwriteVueView"), &RewriteEditorView::scriptFinished,
                this, [&evaluated](const QString &call, const ScriptResult &result) {
                    evaluated.append({call, result.ok});
                });
        QVERIFY(!namedChild<RewriteEditorView>(page, "rwriteVueView")->isLoadFinished());
        const QString call = handOff(page, QStringLiteral("A launch text for the new range."));
        QCOMPARE(namedChild<RewriteEditorView>(page, "rwriteVueView")->contentText(),
                 QStringLiteral("A launch text for the new range."));
        if (!namedChild<RewriteEditorView>(page, "rwriteVueView")->isLoadFinished())
            QCOMPARE(
                namedChild<RewriteEditorView>(page, "rwriteVueView")->pendingHandOff().value_or(QString()),
                call);
        if (!QFile::exists(RewriteEditorView::defaultPageResource()))
            return; // without the editor page the call waits for good
        QTRY_VERIFY_WITH_TIMEOUT(evaluated.contains(qMakePair(call, true)), 20000);
        QVERIFY(!namedChild<RewriteEditorView>(page, "rwriteVueView")->pendingHandOff());
    }

    // Tool 1 (rewrite) needs at least 10 characters and tool 2 (summary) at least 50; each pair of
    // rows sits one below and exactly at the limit.
    void shortText_isRefusedBeforeAnyCall_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("refused");
        QTest::newRow("rewrite 9") << 1 << 9 << true;
        QTest::newRow("rewrite 10") << 1 << 10 << false;
        QTest::newRow("summary 49") << 2 << 49 << true;
        QTest::newRow("summary 50") << 2 << 50 << false;
    }
    void shortText_isRefusedBeforeAnyCall()
    {
        QFETCH(int, tool);
        QFETCH(int, length);
        QFETCH(bool, refused);
        answer("/detectLang", FakeHttpServer::Response::ok(detectAnswer("en")));
        AlertRecorder alerts;
        ItemListViewController *page = newPage();
        SharedValues::instance().setSelectedPage(tool);
        // Panel mode is on only for the summary tool, which reads oterTextView instead of
        // leftTextView.
        SharedValues::instance().setListPanelMode(tool != 1);
        (tool == 1 ? namedChild<ShortcutTextEdit>(page, "leftTextView")
                   : namedChild<ShortcutTextEdit>(page, "oterTextView"))
            ->setPlainText(QString(length, QChar(0x5b57)));
        namedChild<OutlineButton>(page, "modifyButton")->click();
        // A refusal alerts synchronously on the click. The 100 ms wait gives a wrongly sent
        // detection a chance to reach the server before asserting there was none.
        if (refused) {
            QCOMPARE(alerts.pairs(), (AlertList{{"TipsTitle", "contentLess"}}));
            QTest::qWait(100);
            QCOMPARE(requestsTo(m_server, "/detectLang").size(), 0);
        } else {
            QTRY_COMPARE(requestsTo(m_server, "/detectLang").size(), 1);
            QVERIFY(alerts.pairs().isEmpty());
        }
    }

    // In panel mode the page posts loadSummary and then requestSummary, both carrying the
    // unfiltered text with its quotes, and records the detected panelLanguage. The run stays paced
    // until hideLoadIndicator, which then posts hideDuplicate and hideSummary with the same text
    // and hides the bar.
    void panelRun_postsLoadAndRequestWithTheUnfilteredText()
    {
        answer("/detectLang", FakeHttpServer::Response::ok(detectAnswer("zh_chs")));
        PostedEvents events({AppEvents::loadSummary, AppEvents::requestSummary, AppEvents::hideDuplicate,
                             AppEvents::hideSummary});
        ItemListViewController *page = newPage();
        SharedValues::instance().setSelectedPage(2);
        SharedValues::instance().setListPanelMode(true);
        const QString text = QStringLiteral("\"Quoted\" launch copy, long enough for a summary of it all.");
        namedChild<ShortcutTextEdit>(page, "oterTextView")->setPlainText(text);
        namedChild<OutlineButton>(page, "modifyButton")->click();
        QTRY_COMPARE(events.posted, (QStringList{AppEvents::loadSummary, AppEvents::requestSummary}));
        QCOMPARE(events.contents, (QStringList{text, text}));
        QCOMPARE(SharedValues::instance().panelLanguage(), QStringLiteral("zh_chs"));
        // The panel owns the rest; the next "hideLoadInicator" ends the page's part.
        QVERIFY(page->progress()->isRunPaced());
        EventCenter::instance().post(AppEvents::hideLoadIndicator);
        QCOMPARE(events.posted.mid(2), (QStringList{AppEvents::hideDuplicate, AppEvents::hideSummary}));
        QCOMPARE(events.contents.mid(2), (QStringList{text, text}));
        QVERIFY(!page->progress()->isRunPaced());
        QVERIFY(namedChild<QProgressBar>(page, "progressView")->isHidden());
    }

    // A stalled detection is cancelled by listcancel. The page hides both panels and its bar
    // without raising an alert.
    void toolSwitch_cancelsTheDetectionSilently()
    {
        answer("/detectLang", FakeHttpServer::Response::stalled());
        AlertRecorder alerts;
        PostedEvents events({AppEvents::hideDuplicate, AppEvents::hideSummary});
        ItemListViewController *page = newPage();
        namedChild<ShortcutTextEdit>(page, "leftTextView")
            ->setPlainText(QStringLiteral("A launch text for the new range."));
        namedChild<OutlineButton>(page, "modifyButton")->click();
        QVERIFY(!namedChild<QProgressBar>(page, "progressView")->isHidden());
        QTRY_COMPARE(requestsTo(m_server, "/detectLang").size(), 1);
        EventCenter::instance().post(AppEvents::listcancel);
        QTRY_COMPARE(events.posted, (QStringList{AppEvents::hideDuplicate, AppEvents::hideSummary}));
        QVERIFY(namedChild<QProgressBar>(page, "progressView")->isHidden());
        QVERIFY(alerts.pairs().isEmpty());
    }

    // A detected "other" language stops the run with the lang alert before any hand-off.
    void otherLanguage_showsTheLangAlert()
    {
        answer("/detectLang", FakeHttpServer::Response::ok(detectAnswer("other")));
        AlertRecorder alerts;
        ItemListViewController *page = newPage();
        QSignalSpy handed(namedChild<RewriteEditorView>(page, "rwriteVueView"),
                          &RewriteEditorView::handedOver);
        namedChild<ShortcutTextEdit>(page, "leftTextView")
            ->setPlainText(QStringLiteral("Ein Werbetext für das neue Sortiment."));
        namedChild<OutlineButton>(page, "modifyButton")->click();
        QTRY_COMPARE(alerts.pairs(), (AlertList{{"TipsTitle", "lang"}}));
        QVERIFY(namedChild<QProgressBar>(page, "progressView")->isHidden());
        QCOMPARE(handed.size(), 0);
    }

    // QClipboard takes ownership of each QMimeData passed to setMimeData, so no delete is needed.
    // URLs paste as "url: " plus the link with a success alert. Image-only data alerts and leaves
    // the text as it was. In panel mode, plain text goes into oterTextView.
    void paste_lastItemWinsAndUnknownContentStops()
    {
        AlertRecorder alerts;
        ItemListViewController *page = newPage();
        auto *link = new QMimeData;
        link->setUrls({QUrl(QStringLiteral("https://example.com/launch"))});
        QGuiApplication::clipboard()->setMimeData(link);
        namedChild<OutlineButton>(page, "copyButton")->click();
        QCOMPARE(namedChild<ShortcutTextEdit>(page, "leftTextView")->toPlainText(),
                 QStringLiteral("url: https://example.com/launch"));
        QCOMPARE(alerts.pairs(), (AlertList{{"Pastesuccessfully", "contentsuccessfully"}}));

        alerts.clear();
        auto *image = new QMimeData;
        image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
        QGuiApplication::clipboard()->setMimeData(image);
        namedChild<OutlineButton>(page, "copyButton")->click();
        QCOMPARE(alerts.pairs(), (AlertList{{"TipsTitle", "PastedContentText"}}));
        QCOMPARE(namedChild<ShortcutTextEdit>(page, "leftTextView")->toPlainText(),
                 QStringLiteral("url: https://example.com/launch"));

        // The panel layout pastes into its own text.
        alerts.clear();
        SharedValues::instance().setListPanelMode(true);
        QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
        namedChild<OutlineButton>(page, "copyButton")->click();
        QCOMPARE(namedChild<ShortcutTextEdit>(page, "oterTextView")->toPlainText(),
                 QStringLiteral("plain words"));
    }

    // An empty panel text alerts and leaves the clipboard as it was; a non-empty one replaces the
    // clipboard and alerts success.
    void copy_panelTextToTheClipboardUnlessEmpty()
    {
        AlertRecorder alerts;
        ItemListViewController *page = newPage();
        SharedValues::instance().setSelectedPage(2);
        SharedValues::instance().setListPanelMode(true);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        namedChild<BlueButton>(page, "rightCopyButton")->click();
        QCOMPARE(alerts.pairs(), (AlertList{{"TextEmpty", "TextEmptyString"}}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        alerts.clear();
        namedChild<ShortcutTextEdit>(page, "oterTextView")->setPlainText(QStringLiteral("copy me"));
        namedChild<BlueButton>(page, "rightCopyButton")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copy me"));
        QCOMPARE(alerts.pairs(), (AlertList{{"Copysuccessfully", "CopysuccessfullyString"}}));
    }

    // The 3001-character text is sent cut to 3000 as "text", with the full text as
    // "targetContent". The 300 ms delay keeps the loading indicator observable, and code 200
    // without a title shows "AI Title". After a title has been shown, a dropped connection raises
    // a network error alert, removes the indicator and keeps the earlier title.
    void title_showsTheAnswerOrAiTitleAndRestoresTheButton()
    {
        ItemListViewController *page = newPage();
        const QString text = QString(3001, QChar(0x5b57));
        namedChild<ShortcutTextEdit>(page, "leftTextView")->setPlainText(text);
        answer("/api/nlp/v1/text2title", FakeHttpServer::Response::delayed(300, 200, R"({"code":200})"));
        namedChild<OutlineButton>(page, "generateTitleButton")->click();
        QVERIFY(ButtonLoadingIndicator::of(namedChild<OutlineButton>(page, "generateTitleButton")));
        QCOMPARE(ButtonLoadingIndicator::of(namedChild<OutlineButton>(page, "generateTitleButton"))->text(),
                 L("generate"));
        QTRY_COMPARE(namedChild<QLabel>(page, "targetContentCount")->text(), QStringLiteral("AI Title"));
        QVERIFY(!ButtonLoadingIndicator::of(namedChild<OutlineButton>(page, "generateTitleButton")));
        QCOMPARE(namedChild<OutlineButton>(page, "generateTitleButton")->text(), L("GenerateTitle"));
        const QJsonObject sent = body(requestsTo(m_server, "/api/nlp/v1/text2title").last());
        QCOMPARE(sent.value("text").toString(), QString(3000, QChar(0x5b57)));
        QCOMPARE(sent.value("targetContent").toString(), text);

        AlertRecorder alerts;
        answer("/api/nlp/v1/text2title",
               FakeHttpServer::Response::ok(R"({"code":200,"title":"New range, new you"})"));
        namedChild<OutlineButton>(page, "generateTitleButton")->click();
        QTRY_COMPARE(namedChild<QLabel>(page, "targetContentCount")->text(),
                     QStringLiteral("New range, new you"));
        answer("/api/nlp/v1/text2title", FakeHttpServer::Response::dropped());
        namedChild<OutlineButton>(page, "generateTitleButton")->click();
        QTRY_COMPARE(alerts.pairs(), (AlertList{{"Networkerror", "NetworkerrorString"}}));
        QVERIFY(!ButtonLoadingIndicator::of(namedChild<OutlineButton>(page, "generateTitleButton")));
        QCOMPARE(namedChild<QLabel>(page, "targetContentCount")->text(),
                 QStringLiteral("New range, new you"));
    }

    void readability_markedTextRatesFollowingTheLangRule()
    {
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
        answer("/detectLang", FakeHttpServer::Response::ok(detectAnswer("zh_chs")));
        // Delayed by 300 ms so the waiting state (chart hidden, indicator shown, read pacing on)
        // can be checked before the answer lands.
        answer("/read", FakeHttpServer::Response::delayed(
                            300, 200,
                            R"({"code":200,"score":0.9,"wordcout":40,"spellError":2,"sentence":3,
                               "readTime":0.5,"readAloudTime":1.25,"data":[]})"));
        ItemListViewController *page = newPage();
        page->show();
        // The editor page's own first read-back (nothing marked) settles first.
        if (QFile::exists(RewriteEditorView::defaultPageResource())) {
            QSignalSpy waitEnded(namedChild<RewriteEditorView>(page, "rwriteVueView"),
                                 &RewriteEditorView::readabilityWaitEnded);
            QTRY_VERIFY_WITH_TIMEOUT(waitEnded.size() >= 1, 20000);
        }
        // Before the first hand-off an English interface rates a Chinese text as English.
        emit namedChild<RewriteEditorView>(page, "rwriteVueView")
            ->readabilityRequested(QString::fromUtf8("新品上市"));
        QVERIFY(namedChild<ReadChartView>(page, "readView")->isHidden());
        QVERIFY(!namedChild<QProgressBar>(page, "readIndicator")->isHidden());
        QVERIFY(page->progress()->isReadPaced());
        QTRY_COMPARE(requestsTo(m_server, "/read").size(), 1);
        // Before any hand-off, an English interface sends lang 1 even for a Chinese marked text.
        QCOMPARE(body(requestsTo(m_server, "/read").first()).value("lang").toInt(), 1);
        QTRY_VERIFY(namedChild<ReadChartView>(page, "readView")
                        ->htmlCall()
                        .value_or(QString())
                        .contains(QStringLiteral("value:0.9")));
        QVERIFY(!page->progress()->isReadPaced());
        QVERIFY(!namedChild<ReadChartView>(page, "readView")->isHidden());
        QVERIFY(namedChild<QProgressBar>(page, "readIndicator")->isHidden());
        // Row 4, column 1 of the table shows readAloudTime 1.25 as "1.25+".
        QCOMPARE(namedChild<QTableView>(page, "readTableview")->model()->index(4, 1).data().toString(),
                 QStringLiteral("1.25+"));

        // After the hand-off the detected language decides.
        handOff(page, QString::fromUtf8("新品上市，限時優惠，欢迎选购。"));
        // Clears earlier requests so the loop below checks only the reads made after the hand-off.
        m_server.clearRequests();
        emit namedChild<RewriteEditorView>(page, "rwriteVueView")
            ->readabilityRequested(QString::fromUtf8("新品上市"));
        QTRY_VERIFY(!requestsTo(m_server, "/read").isEmpty());
        for (const FakeHttpServer::Request &request : requestsTo(m_server, "/read"))
            QCOMPARE(body(request).value("lang").toInt(), 0);
        QTRY_VERIFY(!page->progress()->isReadPaced());

        // An empty marked text ends the wait without a call.
        emit namedChild<RewriteEditorView>(page, "rwriteVueView")->readabilityRequested(QStringLiteral("x"));
        // Any marked text starts read pacing; the view's readabilityWaitEnded signal alone is
        // enough to end it.
        QVERIFY(page->progress()->isReadPaced());
        emit namedChild<RewriteEditorView>(page, "rwriteVueView")->readabilityWaitEnded();
        QVERIFY(!page->progress()->isReadPaced());
        QVERIFY(!namedChild<ReadChartView>(page, "readView")->isHidden());
    }
};

// QTEST_MAIN builds the application object and runs the private slots, with init and cleanup
// around each test.
QTEST_MAIN(ListPageTest)
#include "ListPageTest.moc"
