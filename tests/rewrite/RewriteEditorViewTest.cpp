/*
 * Runs RewriteEditorView in a real web view on a bundled test page that logs each call it receives
 * in window.__calls, read back through evaluate. startedView sets the appearance override before
 * building the view, so the load's own content call reflects it; most tests wait for that one
 * logged call before acting. Each test compares three sides: the script the view composed
 * (htmlCall), the calls the page logged, and the readabilityRequested, readabilityWaitEnded and
 * scriptFinished signals. init fixes the interface language and rewrite base URL, and cleanup
 * clears the override and URLs.
 */
#include "rewrite/RewriteEditorView.h"
#include "core/Appearance.h"
#include "core/InterfaceLanguage.h"
#include "core/SharedValues.h"
#include "rewrite/EditorScripts.h"
#include "service/ServiceConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

namespace {
const QString kTestPage = QStringLiteral(":/testpages/index.html");

// Makes the callback-based evaluate blocking: waits up to 10 seconds for the callback and returns
// a failed ScriptResult reading "no answer" if none came.
ScriptResult evaluateNow(RewriteEditorView *view, const QString &call)
{
    std::optional<ScriptResult> result;
    view->evaluate(call, [&result](const ScriptResult &r) { result = r; });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, 10000);
    return result.value_or(ScriptResult{false, {}, QStringLiteral("no answer")});
}

// The calls the page received, as [{fn, args}].
QJsonArray receivedCalls(RewriteEditorView *view)
{
    const ScriptResult r = evaluateNow(view, QStringLiteral("JSON.stringify(window.__calls)"));
    // A failed or non-string result parses to an empty array, so size checks fail instead of
    // crashing.
    return QJsonDocument::fromJson(r.value.toString().toUtf8()).array();
}

std::unique_ptr<RewriteEditorView> startedView(bool dark, bool waitForLoad = true)
{
    // Set before construction so the load's content call already reflects this appearance.
    Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
    auto view = std::make_unique<RewriteEditorView>(nullptr, kTestPage);
    view->resize(500, 400);
    view->show();
    // Returns nullptr if the page has not loaded within 20 seconds, which callers catch with
    // QVERIFY; with waitForLoad false it returns at once.
    if (waitForLoad && !QTest::qWaitFor([&] { return view->isLoadFinished(); }, 20000))
        return nullptr;
    return view;
}
} // namespace

// The editor page bridge in a real web view, against a stand-in page that records
// the calls it receives.
class RewriteEditorViewTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        SharedValues::instance().reset();
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("zh-Hant"));
        // The page is expected to receive this base URL as window.__service.
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Rewrite,
                                  QUrl(QStringLiteral("http://127.0.0.1:8881")));
    }
    void cleanup()
    {
        Appearance::instance().setOverride(std::nullopt);
        ServiceConfig::clearBaseUrls();
    }

    void load_sendsTheAppearanceContentAndHandsTheServiceAddress_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("call");
        // Compared as exact strings, spacing included: dark sends an empty first argument and 2 as
        // the fourth, light the reload message and 1; the fifth is 1 in both.
        QTest::newRow("dark") << true << "updateContent('', 3, 3,2,1)";
        QTest::newRow("light") << false << "updateContent('Please reload content!', 3, 3, 1,1)";
    }
    void load_sendsTheAppearanceContentAndHandsTheServiceAddress()
    {
        QFETCH(bool, dark);
        QFETCH(QString, call);
        auto view = startedView(dark);
        QVERIFY(view);
        QCOMPARE(view->htmlCall().value_or(QString()), call);
        QCOMPARE(SharedValues::instance().isDarkAppearance(), dark);
        // QTRY because the page logs the call asynchronously after the load.
        QTRY_COMPARE(receivedCalls(view.get()).size(), 1);
        const QJsonObject received = receivedCalls(view.get()).first().toObject();
        QCOMPARE(received.value("fn").toString(), QStringLiteral("updateContent"));
        const QJsonArray args = received.value("args").toArray();
        QCOMPARE(args.at(0).toString(), dark ? QString() : QStringLiteral("Please reload content!"));
        QCOMPARE(args.at(3).toInt(), dark ? 2 : 1);
        QCOMPARE(args.at(4).toInt(), 1);
        QCOMPARE(evaluateNow(view.get(), "window.__service").value.toString(),
                 QStringLiteral("http://127.0.0.1:8881"));
        // The view turns off the page's context menu through this attribute.
        QCOMPARE(evaluateNow(view.get(), "document.body.getAttribute('oncontextmenu')").value.toString(),
                 QStringLiteral("event.preventDefault();"));
    }

    void handOver_hostileTextsArriveIntactAndAreRated_data()
    {
        QTest::addColumn<QString>("text");
        // Each row holds text that could end a quoted script literal early or pass for a format
        // marker; the page must receive it unchanged.
        QTest::newRow("backslash at the end") << "a text that ends in a backslash \\";
        QTest::newRow("line separator") << QString::fromUtf16(u"first\u2028second\u2029third");
        QTest::newRow("script end tag") << "</script><script>window.__broken=1</script>";
        QTest::newRow("emoji and CJK") << QString::fromUtf8("新品上市 👍🏽 早鳥優惠");
        QTest::newRow("arg markers") << "%1 then %2";
    }
    void handOver_hostileTextsArriveIntactAndAreRated()
    {
        QFETCH(QString, text);
        auto view = startedView(false);
        QVERIFY(view);
        QSignalSpy rated(view.get(), &RewriteEditorView::readabilityRequested);
        // Let the load's own call and its read-back settle first.
        QTRY_COMPARE(receivedCalls(view.get()).size(), 1);
        // Clearing drops anything emitted before the hand-off, so the count below is the
        // hand-off's alone.
        rated.clear();
        view->handOver(text, EditorScripts::handOff(text, QStringLiteral("zh_cht"), 3, false));
        QTRY_COMPARE(rated.size(), 1);
        QCOMPARE(rated.first().first().toString(), text);
        const QJsonArray calls = receivedCalls(view.get());
        QCOMPARE(calls.size(), 2);
        const QJsonArray args = calls.at(1).toObject().value("args").toArray();
        // The second logged call carries the text unchanged as its first argument and handOff's 3
        // as its second.
        QCOMPARE(args.at(0).toString(), text);
        QCOMPARE(args.at(1).toInt(), 3);
        QCOMPARE(args.at(4).toInt(), 2);
        // The script-tag row would set window.__broken if its text had run as markup; "undefined"
        // shows it did not.
        QVERIFY(evaluateNow(view.get(), "typeof window.__broken").value.toString() == "undefined");
    }

    void handOver_beforeTheLoadWaitsAndRunsOnce()
    {
        auto view = startedView(true, false);
        QVERIFY(!view->isLoadFinished());
        QSignalSpy rated(view.get(), &RewriteEditorView::readabilityRequested);
        const QString text = QStringLiteral("handed over early");
        // Handing over before the load stores the text and marks the hand-off pending instead of
        // calling the page.
        view->handOver(text, EditorScripts::handOff(text, QStringLiteral("en"), 3, true));
        QCOMPARE(view->contentText(), text);
        QVERIFY(view->pendingHandOff());
        QTRY_VERIFY_WITH_TIMEOUT(view->isLoadFinished(), 20000);
        QTRY_COMPARE(rated.size(), 1);
        QCOMPARE(rated.first().first().toString(), text);
        const QJsonArray calls = receivedCalls(view.get());
        QCOMPARE(calls.size(), 1); // the hand-off carries the appearance: no separate content call
        QCOMPARE(calls.first().toObject().value("args").toArray().at(0).toString(), text);
        // The pending flag is cleared once the hand-off has run, so it runs only once.
        QVERIFY(!view->pendingHandOff());
    }

    void appearanceChange_afterAHandOffSendsOnlyTheTheme()
    {
        auto view = startedView(false);
        QVERIFY(view);
        QTRY_COMPARE(receivedCalls(view.get()).size(), 1);
        view->handOver(QStringLiteral("some text"),
                       EditorScripts::handOff(QStringLiteral("some text"), QStringLiteral("en"), 3, false));
        QTRY_COMPARE(receivedCalls(view.get()).size(), 2);
        QSignalSpy rated(view.get(), &RewriteEditorView::readabilityRequested);
        Appearance::instance().setOverride(OSAppearance::dark);
        // After a hand-off, an appearance change composes only setTheme, with 2 for dark, instead
        // of another content call.
        Appearance::instance().notifyChanged();
        QCOMPARE(view->htmlCall().value_or(QString()), QStringLiteral("setTheme(2)"));
        QVERIFY(view->isDarkMode());
        QTRY_COMPARE(receivedCalls(view.get()).size(), 3);
        QCOMPARE(receivedCalls(view.get()).at(2).toObject().value("fn").toString(),
                 QStringLiteral("setTheme"));
        // Each accepted call re-rates the marked text.
        QTRY_COMPARE(rated.size(), 1);
        QCOMPARE(rated.first().first().toString(), QStringLiteral("some text"));
    }

    void scriptCompletion_emptyMarkEndsTheWaitAndErrorsOnlyLog()
    {
        auto view = startedView(false);
        QVERIFY(view);
        QTRY_COMPARE(receivedCalls(view.get()).size(), 1);
        QSignalSpy ended(view.get(), &RewriteEditorView::readabilityWaitEnded);
        QSignalSpy rated(view.get(), &RewriteEditorView::readabilityRequested);
        QList<ScriptResult> finished;
        connect(view.get(), &RewriteEditorView::scriptFinished, this,
                [&finished](const QString &, const ScriptResult &r) { finished.append(r); });
        // With the mark still empty after the load, the read-back after this call ends the
        // readability wait without a rating.
        view->evaluateWithCompletion(QStringLiteral("setTheme(1)"));
        QTRY_COMPARE(ended.size(), 1);
        // A call the page does not know fails: no read-back, nothing rated.
        finished.clear();
        view->evaluateWithCompletion(QStringLiteral("noSuchCall(1)"));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!finished.first().ok);
        // The pause lets any late read-back arrive before checking that none did.
        QTest::qWait(300);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(rated.size(), 0);
        // Without the element the read fails and is ignored.
        evaluateNow(view.get(), QStringLiteral("document.getElementById('markWords').remove()"));
        finished.clear();
        view->evaluateWithCompletion(QStringLiteral("setTheme(1)"));
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(rated.size(), 0);
    }

    void markedTextChangedByThePage_isRatedOnce()
    {
        auto view = startedView(false);
        QVERIFY(view);
        QTRY_COMPARE(receivedCalls(view.get()).size(), 1);
        QSignalSpy rated(view.get(), &RewriteEditorView::readabilityRequested);
        // __markLater is a page helper that changes the marked text and bumps window.__revision.
        evaluateNow(view.get(), QStringLiteral("__markLater('the rewritten text')"));
        QTRY_COMPARE(rated.size(), 1);
        QCOMPARE(rated.first().first().toString(), QStringLiteral("the rewritten text"));
        // A new title over the same marked text rates nothing more.
        evaluateNow(view.get(), QStringLiteral("__markLater('the rewritten text')"));
        // Waiting for revision 2 proves the page handled the second call, so an unchanged count
        // means no rating followed it.
        QTRY_COMPARE(evaluateNow(view.get(), QStringLiteral("window.__revision")).value.toInt(), 2);
        QTest::qWait(300);
        QCOMPARE(rated.size(), 1);
    }

    void missingPage_loadsNothingAndSendsNothing()
    {
        Appearance::instance().setOverride(OSAppearance::light);
        // The resource does not exist: the view never finishes loading, runs no script for the
        // hand-off and leaves url() empty.
        RewriteEditorView view(nullptr, QStringLiteral(":/testpages/absent.html"));
        int finished = 0;
        connect(&view, &RewriteEditorView::scriptFinished, this, [&finished] { ++finished; });
        view.handOver(QStringLiteral("text"), QStringLiteral("updateContent('text',2,3,1,2)"));
        QTest::qWait(500);
        QVERIFY(!view.isLoadFinished());
        QCOMPARE(finished, 0);
        QVERIFY(view.url().isEmpty());
    }
};

QTEST_MAIN(RewriteEditorViewTest)
#include "RewriteEditorViewTest.moc"
