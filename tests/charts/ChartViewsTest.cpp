/*
 * Qt Test suite that loads each chart web view (readability gauge, sentiment ring, word cloud) in
 * a real QWebEngineView, drives it through the view's public calls, and reads the page back
 * through the ChartPageProbe helpers. init and cleanup bracket every test: shared values are reset
 * and the appearance forced to light before, and the localisation and appearance overrides are
 * cleared after, so no language or theme leaks between tests. Many tests go through loadedView,
 * which sets the localisation, waits for the load and flushes queued scripts before the page state
 * is inspected. Data-driven tests cross the localisations with light and dark appearance, and
 * several tests vary the order of score, appearance and load events to check the view replays its
 * stored call.
 */
#include "ChartPageProbe.h"
#include "FakeHttpServer.h"

#include "charts/ChartScripts.h"
#include "charts/ReadChartView.h"
#include "charts/SentimentChartView.h"
#include "charts/WebEngineStartup.h"
#include "charts/WordCloudChartView.h"
#include "core/Appearance.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "service/ServiceConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace ChartPageProbe;

namespace {
// Crossed with light and dark by the gauge _data function, giving six rows that the sentiment and
// word cloud tests reuse.
const QString kLocalisations[] = {QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("en")};

// Returns nullptr if the page does not finish loading within 20 seconds or reports a failed load,
// so every caller must QVERIFY the pointer before using it. The override is set before
// construction because the page language the tests read back has to match it.
template <typename View> std::unique_ptr<View> loadedView(const QString &localisation)
{
    InterfaceLanguage::setPreferredLocalisationOverride(localisation);
    auto view = std::make_unique<View>();
    view->resize(400, 300);
    view->show();
    // The spy is attached after show(); the load is observed through the event loop that wait()
    // runs.
    QSignalSpy loaded(view.get(), &QWebEngineView::loadFinished);
    if (!loaded.wait(20000) || !loaded.first().first().toBool())
        return nullptr;
    // The replay of htmlCall and the appearance call are queued before this one.
    evaluateNow(view.get(), QStringLiteral("0"));
    // Scripts run in the order they were queued, so once this trivial script has answered, the
    // earlier replay and appearance scripts have run too.
    return view;
}

// Builds the array the page is expected to report as drawn.words, in the same order as counts.
// Counts become doubles because JSON numbers are doubles, e.g. {"brand", 2} gives {"name":
// "brand", "value": 2}.
QJsonArray words(const QList<QPair<QString, qint64>> &counts)
{
    QJsonArray array;
    for (const auto &[word, count] : counts)
        array.append(QJsonObject{{"name", word}, {"value", double(count)}});
    return array;
}
} // namespace

// Private slots run as Qt Test functions in declaration order; each name_data slot supplies the
// rows for the slot of the same name without the suffix.
class ChartViewsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesCarryTheCaptionsOfTheInterfaceLanguage_data();
    void pagesCarryTheCaptionsOfTheInterfaceLanguage();
    void captionsArriveLiterallyWhateverTheyHold_data();
    void captionsArriveLiterallyWhateverTheyHold();
    void gaugePagesShowThePlaceholderOnlyBeforeTheFirstScore_data();
    void gaugePagesShowThePlaceholderOnlyBeforeTheFirstScore();
    void gaugeShowsTheLatestScoreWhateverTheOrder_data();
    void gaugeShowsTheLatestScoreWhateverTheOrder();
    void sentimentPagesDrawSlicesEmptyStateAndRedraw_data();
    void sentimentPagesDrawSlicesEmptyStateAndRedraw();
    void wordCloudPagesDrawHostileWordsLiterally_data();
    void wordCloudPagesDrawHostileWordsLiterally();
    void wordCloudReplaysHtmlCallOnLoad();
    void wordCloudWordsNeverOverlapAndFollowTheSize();
    void appearanceChangeReachesEveryView();
    void alertsAreSilencedAndFailuresReported();
    void noContextMenu();
    void pagesReachNoNetwork();
    void wheelScrollsTheEnclosingArea();
};

void ChartViewsTest::init()
{
    // A dark flag left over from a previous test would otherwise change what the next test's page
    // draws.
    SharedValues::instance().reset();
    Appearance::instance().setOverride(OSAppearance::light);
}

void ChartViewsTest::cleanup()
{
    // An empty override returns the language choice to the default path.
    InterfaceLanguage::setPreferredLocalisationOverride({});
    Appearance::instance().setOverride(std::nullopt);
}

void ChartViewsTest::pagesCarryTheCaptionsOfTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("localisation");
    QTest::addColumn<QString>("table");
    // Row columns are the localisation requested and the caption table expected to be used.
    QTest::newRow("cn") << "zh-Hans"
                        << "zh-Hans";
    QTest::newRow("hant") << "zh-Hant"
                          << "zh-Hant";
    QTest::newRow("en") << "en"
                        << "en";
    // A localisation with no table of its own is expected to fall back to the English captions.
    QTest::newRow("other") << "fr"
                           << "en";
}

void ChartViewsTest::pagesCarryTheCaptionsOfTheInterfaceLanguage()
{
    QFETCH(QString, localisation);
    QFETCH(QString, table);
    const Localisation &strings = Localisation::instance();
    struct Expected {
        std::unique_ptr<ChartWebView> view;
        QString page;
        QString title;
        QString empty;
    };
    // The gauge has no empty-state caption, so its element is expected to hold the empty string.
    Expected expected[] = {
        {loadedView<ReadChartView>(localisation), "gauge", strings.text("chartReadabilityTitle", table), ""},
        {loadedView<SentimentChartView>(localisation), "sentiment",
         strings.text("chartSentimentTitle", table), strings.text("chartSentimentEmpty", table)},
        {loadedView<WordCloudChartView>(localisation), "wordcloud",
         strings.text("chartWordCloudTitle", table), strings.text("chartWordCloudEmpty", table)},
    };
    for (const Expected &e : expected) {
        QVERIFY(e.view);
        // A non-empty title keeps the document.title comparison from passing on two empty strings.
        QVERIFY(!e.title.isEmpty());
        QCOMPARE(e.view->pageName(), e.page);
        // Each page is served from a file named after the page, e.g. "gauge.html".
        QCOMPARE(e.view->url().fileName(), e.page + ".html");
        const QJsonObject state = chartState(e.view.get());
        QCOMPARE(state["page"].toString(), e.page);
        // The page's own record of its language must match the table, so "fr" must report "en".
        QCOMPARE(state["lang"].toString(), table);
        QCOMPARE(evaluateNow(e.view.get(), "document.documentElement.lang").value.toString(), table);
        QCOMPARE(evaluateNow(e.view.get(), "document.title").value.toString(), e.title);
        QCOMPARE(evaluateNow(e.view.get(), "document.getElementById('empty').textContent").value.toString(),
                 e.empty);
    }
    // The sentiment chart draws its title.
    const QList<DrawnText> drawn = drawnTexts(expected[1].view.get());
    // The title must also appear as text drawn on the chart, not only in document.title.
    QVERIFY(std::any_of(drawn.begin(), drawn.end(),
                        [&](const DrawnText &t) { return t.text == expected[1].title; }));
}

void ChartViewsTest::captionsArriveLiterallyWhateverTheyHold_data()
{
    QTest::addColumn<QString>("caption");
    // Characters that have a meaning in a URL query; they must reach the page unchanged.
    QTest::newRow("query delimiters") << "a+b & c=d #e ?f 100%";
    // Literal percent sequences, including an invalid one, must not be decoded on the way.
    QTest::newRow("percent escapes") << "%2B%26%zz";
    // Markup that would close the title and run a script if inserted as HTML.
    QTest::newRow("markup") << "</title><script>window.__pwned=1</script><b>bold</b>";
    QTest::newRow("quotes and script") << "'); window.__pwned=1; //\\ \"x\"";
    // U+2028 and U+2029, which older JavaScript treated as line terminators inside string
    // literals.
    QTest::newRow("line separators") << QString("line") + QChar(0x2028) + "sep" + QChar(0x2029) + "end";
    QTest::newRow("Chinese") << "「情感」傾向 😀";
}

void ChartViewsTest::captionsArriveLiterallyWhateverTheyHold()
{
    QFETCH(QString, caption);
    auto view = loadedView<SentimentChartView>("en");
    QVERIFY(view);
    QSignalSpy loaded(view.get(), &QWebEngineView::loadFinished);
    // Loading a URL built by pageUrl directly checks the caption path itself; the list holds the
    // title first and the empty-state caption second.
    view->load(ChartWebView::pageUrl(view->pageName(), "zh-Hant", {caption, caption + " (empty)"}));
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toBool());
    QCOMPARE(evaluateNow(view.get(), "document.title").value.toString(), caption);
    QCOMPARE(evaluateNow(view.get(), "document.getElementById('empty').textContent").value.toString(),
             caption + " (empty)");
    // The language from the URL must win over the "en" the view was first loaded with.
    QCOMPARE(chartState(view.get())["lang"].toString(), QString("zh-Hant"));
    // No child elements means the caption was inserted as text, not parsed as markup.
    QCOMPARE(evaluateNow(view.get(), "document.getElementById('empty').children.length").value.toInt(), 0);
    // The flag is set only if one of the injected scripts actually ran.
    QVERIFY(!evaluateNow(view.get(), "window.__pwned === 1").value.toBool());
}

void ChartViewsTest::gaugePagesShowThePlaceholderOnlyBeforeTheFirstScore_data()
{
    QTest::addColumn<QString>("localisation");
    QTest::addColumn<bool>("dark");
    for (const QString &l : kLocalisations) {
        // Rows are named like "zh-Hans light" and "zh-Hans dark".
        QTest::addRow("%s light", qPrintable(l)) << l << false;
        QTest::addRow("%s dark", qPrintable(l)) << l << true;
    }
}

void ChartViewsTest::gaugePagesShowThePlaceholderOnlyBeforeTheFirstScore()
{
    QFETCH(QString, localisation);
    QFETCH(bool, dark);
    Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
    auto view = loadedView<ReadChartView>(localisation);
    QVERIFY(view);

    // Loaded: the placeholder gauge of the appearance, kept as the call to replay.
    QJsonObject state = chartState(view.get());
    QCOMPARE(state["page"].toString(), view->pageName());
    QCOMPARE(state["dark"].toBool(), dark);
    QCOMPARE(state["drawn"].toObject()["value"].toDouble(), 0.68);
    // Until a score arrives the stored call is the placeholder, so a reload before any score
    // redraws the placeholder.
    QCOMPARE(view->htmlCall().value_or(QString()), ChartScripts::placeholderGaugeCall(dark));

    // htmlCall changes at once, but the page runs the call later, hence the flushing evaluateNow
    // before reading the state.
    view->showScore(72.5f, true);
    QCOMPARE(view->htmlCall().value_or(QString()), ChartScripts::readabilityGaugeCall(72.5f, true, dark));
    evaluateNow(view.get(), QStringLiteral("0"));
    state = chartState(view.get());
    QCOMPARE(state["drawn"].toObject()["value"].toDouble(), 72.5);
    QCOMPARE(state["drawn"].toObject()["name"].toString(), L("Readabilityscore"));
    QCOMPARE(state["bodyDark"].toBool(), dark);

    // Reloading redraws the score, never the placeholder.
    QSignalSpy loaded(view.get(), &QWebEngineView::loadFinished);
    // The reload must replay the stored score call, since the placeholder is no longer the stored
    // call.
    view->reload();
    QVERIFY(loaded.wait(20000));
    evaluateNow(view.get(), QStringLiteral("0"));
    state = chartState(view.get());
    QCOMPARE(state["drawn"].toObject()["value"].toDouble(), 72.5);

    // So does a change of appearance, in the new appearance.
    Appearance::instance().setOverride(dark ? OSAppearance::light : OSAppearance::dark);
    // The new override is followed by notifyChanged, which the views react to by redrawing.
    Appearance::instance().notifyChanged();
    evaluateNow(view.get(), QStringLiteral("0"));
    state = chartState(view.get());
    QCOMPARE(state["drawn"].toObject()["value"].toDouble(), 72.5);
    QCOMPARE(state["dark"].toBool(), !dark);
    // The stored call is rebuilt for the new appearance with the same score.
    QCOMPARE(view->htmlCall().value_or(QString()), ChartScripts::readabilityGaugeCall(72.5f, true, !dark));
}

void ChartViewsTest::gaugeShowsTheLatestScoreWhateverTheOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("answer before load") << QStringList{"answer", "load"};
    QTest::newRow("load before answer") << QStringList{"load", "answer"};
    QTest::newRow("answer, appearance, load") << QStringList{"answer", "appearance", "load"};
    QTest::newRow("appearance, answer, load") << QStringList{"appearance", "answer", "load"};
    QTest::newRow("load, appearance, answer") << QStringList{"load", "appearance", "answer"};
    QTest::newRow("answer, load, appearance") << QStringList{"answer", "load", "appearance"};
    QTest::newRow("two answers around the load") << QStringList{"answer", "load", "appearance", "answer"};
}

// Each "answer" adds 21.5 to a score starting at 40, and each "appearance" flips dark. The last
// row ends at 83.0 after two answers, with dark true after one flip.
void ChartViewsTest::gaugeShowsTheLatestScoreWhateverTheOrder()
{
    QFETCH(QStringList, steps);
    InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
    bool dark = false;
    ReadChartView view;
    view.resize(400, 300);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    float score = 40.0f;
    bool afterLoad = false;
    for (const QString &step : steps) {
        if (step == "load") {
            // The count check covers a load that has already arrived; otherwise wait for it.
            QVERIFY(loaded.count() == 1 || loaded.wait(20000));
            QVERIFY(loaded.first().first().toBool());
            afterLoad = true;
            continue;
        }
        // Steps before the load really come before it.
        QCOMPARE(loaded.count(), afterLoad ? 1 : 0);
        if (step == "answer") {
            score += 21.5f;
            view.showScore(score, false);
        } else {
            dark = !dark;
            Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
            Appearance::instance().notifyChanged();
        }
    }
    evaluateNow(&view, QStringLiteral("0"));
    const QJsonObject state = chartState(&view);
    QCOMPARE(state["drawn"].toObject()["value"].toDouble(), double(score));
    QCOMPARE(state["dark"].toBool(), dark);
    // Whatever the order, the stored call is the last score in the last appearance.
    QCOMPARE(view.htmlCall().value_or(QString()), ChartScripts::readabilityGaugeCall(score, false, dark));
}

void ChartViewsTest::sentimentPagesDrawSlicesEmptyStateAndRedraw_data()
{
    // Same six localisation and appearance rows as the gauge test.
    gaugePagesShowThePlaceholderOnlyBeforeTheFirstScore_data();
}

void ChartViewsTest::sentimentPagesDrawSlicesEmptyStateAndRedraw()
{
    QFETCH(QString, localisation);
    QFETCH(bool, dark);
    Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
    auto view = loadedView<SentimentChartView>(localisation);
    QVERIFY(view);

    // Before any analysis the page is told refreshData(0,0,d): the empty state.
    QJsonObject state = chartState(view.get());
    QVERIFY(state["empty"].toBool());
    QCOMPARE(state["dark"].toBool(), dark);

    // The returned struct holds the call plus the chart data used later for redraws. The flag
    // chooses Simplified Chinese labels only for zh-Hans, as the name check below shows.
    const auto sentiment = ChartScripts::sentimentCall(0.73f, 0.27f, localisation == "zh-Hans", dark);
    view->showSentiment(sentiment);
    QCOMPARE(view->htmlCall().value_or(QString()), sentiment.call);
    // The page collects script errors in __chartState.errors; any entry fails the test with its
    // message.
    const ScriptResult r = evaluateNow(view.get(), QStringLiteral("window.__chartState.errors.length === 0"));
    QVERIFY2(r.ok && r.value.toBool(), qPrintable(r.error));
    state = chartState(view.get());
    QVERIFY(!state["empty"].toBool());
    const QJsonArray slices = state["drawn"].toObject()["slices"].toArray();
    QCOMPARE(slices.size(), 2);
    QCOMPARE(slices[0].toObject()["value"].toDouble(), 0.73);
    QCOMPARE(slices[1].toObject()["value"].toDouble(), 0.27);
    QCOMPARE(slices[0].toObject()["name"].toString(),
             localisation == "zh-Hans" ? QString("正面") : L("Positive"));

    // An appearance change redraws the last analysis in the new appearance, and so does
    // a reload of the page after it.
    Appearance::instance().setOverride(dark ? OSAppearance::light : OSAppearance::dark);
    // This slot is called directly here, as the appearance signal would; the redraw must reuse the
    // last analysis.
    view->appleInterfaceThemeChanged();
    evaluateNow(view.get(), QStringLiteral("0"));
    state = chartState(view.get());
    QCOMPARE(state["dark"].toBool(), !dark);
    QCOMPARE(state["drawn"].toObject()["numbers"].toArray(), (QJsonArray{0.73, 0.27}));
    // The stored call becomes the redraw call, which is what lets the following reload restore the
    // slices.
    QCOMPARE(view->htmlCall().value_or(QString()),
             ChartScripts::sentimentRedrawCall(sentiment.chartData, sentiment.domchartData, !dark));
    QSignalSpy loaded(view.get(), &QWebEngineView::loadFinished);
    view->reload();
    QVERIFY(loaded.wait(20000));
    evaluateNow(view.get(), QStringLiteral("0"));
    state = chartState(view.get());
    QVERIFY(!state["empty"].toBool());
    QCOMPARE(state["dark"].toBool(), !dark);
    QCOMPARE(state["drawn"].toObject()["numbers"].toArray(), (QJsonArray{0.73, 0.27}));

    // A share of nothing keeps its legend entry but leaves no mark on the ring.
    const bool simplified = localisation == "zh-Hans";
    // A 100% to 0% split; the zero slice must not draw a visible stroke on the ring.
    view->showSentiment(ChartScripts::sentimentCall(1.0f, 0.0f, simplified, !dark));
    // Walks the chart renderer's display list and counts sectors whose start and end angles are
    // equal but which still have a visible stroke.
    const ScriptResult marks = evaluateNow(
        view.get(),
        QStringLiteral("(function () { var marks = 0;"
                       " ChartPage.chart().getZr().storage.getDisplayList(true).forEach(function (el) {"
                       "  if (el.type === 'sector' && el.shape.startAngle === el.shape.endAngle &&"
                       "      el.style.lineWidth > 0 && el.style.stroke && el.style.stroke !== 'none')"
                       "   marks += 1; });"
                       " return marks; })()"));
    QVERIFY2(marks.ok, qPrintable(marks.error));
    QCOMPARE(marks.value.toInt(), 0);
    // Legend entries read like "Negative 0.0%".
    const QString negative = (simplified ? QString("负向") : L("Negative")) + " 0.0%";
    // The legend text is drawn asynchronously, so poll for up to five seconds.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QList<DrawnText> drawn = drawnTexts(view.get());
            return std::any_of(drawn.begin(), drawn.end(),
                               [&](const DrawnText &t) { return t.text == negative; });
        },
        5000));
}

void ChartViewsTest::wordCloudPagesDrawHostileWordsLiterally_data()
{
    gaugePagesShowThePlaceholderOnlyBeforeTheFirstScore_data();
}

void ChartViewsTest::wordCloudPagesDrawHostileWordsLiterally()
{
    QFETCH(QString, localisation);
    QFETCH(bool, dark);
    Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
    auto view = loadedView<WordCloudChartView>(localisation);
    QVERIFY(view);
    QCOMPARE(chartState(view.get())["bodyDark"].toBool(), dark);

    // Words that would break out of a quoted string, close a script tag, or span lines if not
    // escaped.
    const QList<QPair<QString, qint64>> counts = {
        {"营销", 3},
        {"it's", 2},
        {"'}]);window.__pwned=1;//", 1},
        {"</script><script>window.__pwned=1</script>", 1},
        {"back\\slash \"quoted\"", 1},
        {QString("line") + QChar(0x2028) + "sep" + QChar(0x2029) + "\n", 1},
    };
    // The call is run directly, so this checks that wordCloudCall itself escapes every word.
    const ScriptResult r = evaluateNow(view.get(), ChartScripts::wordCloudCall(counts, dark));
    QVERIFY2(r.ok, qPrintable(r.error));
    QJsonObject state = chartState(view.get());
    // The drawn words must equal the input exactly, value for value and in order.
    QCOMPARE(state["drawn"].toObject()["words"].toArray(), words(counts));
    QVERIFY(!evaluateNow(view.get(), QStringLiteral("window.__pwned === 1")).value.toBool());

    // No words: an empty cloud.
    QVERIFY(evaluateNow(view.get(), ChartScripts::wordCloudCall({}, dark)).ok);
    QVERIFY(chartState(view.get())["empty"].toBool());
}

void ChartViewsTest::wordCloudReplaysHtmlCallOnLoad()
{
    InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
    WordCloudChartView view;
    const QList<QPair<QString, qint64>> counts = {{"brand", 2}, {"market", 1}};
    // Stored before the page has loaded: only htmlCall brings it to the page.
    view.setHtmlCall(ChartScripts::wordCloudCall(counts, false));
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(20000));
    evaluateNow(&view, QStringLiteral("0"));
    const QJsonObject state = chartState(&view);
    QCOMPARE(state["drawn"].toObject()["words"].toArray(), words(counts));
    // The recorded page calls must be exactly these two, in this order.
    QCOMPARE(state["calls"].toArray(), (QJsonArray{"setDarkMode", "setbodyDarkMode"}));
}

void ChartViewsTest::wordCloudWordsNeverOverlapAndFollowTheSize()
{
    auto view = loadedView<WordCloudChartView>("en");
    QVERIFY(view);
    // Words of an English run, some long, most counts alike (the layout then packs
    // many words of one size), and a few Chinese ones.
    QList<QPair<QString, qint64>> counts;
    // Thirty words: twenty English, six Chinese, then four more English.
    const QStringList list =
        QStringLiteral(
            "need when systems display marketing customer brand message campaign audience content "
            "product launch engagement conversion newsletter headline storytelling visibility loyalty "
            "营销 品牌 内容 客户 转化 受众 analytics strategy channel social")
            .split(' ');
    for (int i = 0; i < list.size(); ++i)
        counts.append({list[i], qint64(i % 4 == 0 ? 6 - i / 8 : 1 + i % 3)});
    QVERIFY(evaluateNow(view.get(), ChartScripts::wordCloudCall(counts, false)).ok);
    // A second drawing right after the first, as on a page load with a call to replay.
    QVERIFY(evaluateNow(view.get(), ChartScripts::wordCloudAppearanceCall(false)).ok);

    // Counts only real size changes; the first size equals the current one, so it adds none, and
    // the page's own resize counter must reach this number.
    int resizes = 0;
    for (const QSize &size :
         {QSize(400, 300), QSize(180, 140), QSize(760, 240), QSize(300, 520), QSize(1000, 500)}) {
        if (view->size() != size) {
            view->resize(size);
            ++resizes;
        }
        QSize page;
        QList<DrawnText> texts;
        // The layout runs once the page has its new size; wait for it to settle.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The layout is taken as settled once the page reports the expected size and two
                // successive polls find the same non-zero number of drawn texts.
                const int before = texts.size();
                texts = drawnTexts(view.get(), &page);
                return page == size && chartState(view.get())["resizes"].toInt() >= resizes &&
                       !texts.isEmpty() && texts.size() == before;
            },
            10000));
        const QStringList faults = layoutFaults(texts, page);
        // Failure messages are prefixed with the size, e.g. "180x140: " followed by the faults.
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1x%2: ").arg(size.width()).arg(size.height()) +
                                              faults.join(QStringLiteral(", "))));
        // Only areas of at least 400x300 must fit at least 15 of the 30 words; smaller ones may
        // drop more.
        if (size.width() >= 400 && size.height() >= 300)
            QVERIFY2(texts.size() >= 15, qPrintable(QString::number(texts.size())));
    }
}

void ChartViewsTest::appearanceChangeReachesEveryView()
{
    auto read = loadedView<ReadChartView>("en");
    auto sentiment = loadedView<SentimentChartView>("en");
    auto cloud = loadedView<WordCloudChartView>("en");
    QVERIFY(read && sentiment && cloud);
    // Gives the cloud a word so the test can check that the appearance change keeps it.
    QVERIFY(evaluateNow(cloud.get(), ChartScripts::wordCloudCall({{"brand", 2}}, false)).ok);

    Appearance::instance().setOverride(OSAppearance::dark);
    Appearance::instance().notifyChanged();
    // The shared dark flag must flip along with each view.
    QVERIFY(SharedValues::instance().isDarkAppearance());
    for (ChartWebView *view :
         std::initializer_list<ChartWebView *>{read.get(), sentiment.get(), cloud.get()}) {
        QVERIFY(view->isDarkMode());
        evaluateNow(view, QStringLiteral("0"));
        QVERIFY2(chartState(view)["bodyDark"].toBool(), qPrintable(view->pageName()));
    }
    // The gauge never got a score, so its stored call is the dark placeholder.
    QCOMPARE(read->htmlCall().value_or(QString()), ChartScripts::placeholderGaugeCall(true));
    // With no analysis the sentiment page is redrawn through refreshData and stays empty.
    QCOMPARE(chartState(sentiment.get())["calls"].toArray().last().toString(), QString("refreshData"));
    QVERIFY(chartState(sentiment.get())["empty"].toBool());
    // The word cloud keeps its words and only changes colour.
    const QJsonObject cloudState = chartState(cloud.get());
    QCOMPARE(cloudState["drawn"].toObject()["words"].toArray().size(), 1);
    QCOMPARE(cloudState["calls"].toArray().last().toString(), QString("setbodyDarkMode"));
}

void ChartViewsTest::alertsAreSilencedAndFailuresReported()
{
    auto view = loadedView<ReadChartView>("zh-Hans");
    QVERIFY(view);
    // The comma expression yields 'after' only if alert returns instead of blocking the script.
    const ScriptResult alerted = evaluateNow(view.get(), QStringLiteral("alert('x'), 'after'"));
    QVERIFY(alerted.ok);
    QCOMPARE(alerted.value.toString(), QString("after"));

    const ScriptResult thrown = evaluateNow(view.get(), QStringLiteral("noSuchFunction(1)"));
    QVERIFY(!thrown.ok);
    QVERIFY(thrown.error.contains("noSuchFunction"));
    // A non-array second argument must be reported as a failure, not ignored.
    const ScriptResult badShape = evaluateNow(view.get(), QStringLiteral("setDarkMode(0, 5)"));
    QVERIFY(!badShape.ok);
    // An unescaped apostrophe does not even parse; it still reports a failure.
    const ScriptResult broken =
        evaluateNow(view.get(), QStringLiteral("setDarkMode(0,[{ name: 'it's', value: 1 }])"));
    QVERIFY(!broken.ok);
}

void ChartViewsTest::noContextMenu()
{
    auto view = loadedView<SentimentChartView>("zh-Hant");
    QVERIFY(view);
    // The menu is blocked both by the widget policy and by the page's own contextmenu handler.
    QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(evaluateNow(view.get(), QStringLiteral("document.body.getAttribute('oncontextmenu')"))
                 .value.toString(),
             QString("event.preventDefault();"));
    const ScriptResult prevented = evaluateNow(
        view.get(),
        QStringLiteral("!document.body.dispatchEvent(new MouseEvent('contextmenu', {cancelable: true}))"));
    QVERIFY(prevented.value.toBool());
}

void ChartViewsTest::pagesReachNoNetwork()
{
    FakeHttpServer server;
    const quint16 port = server.listen();
    // A zero port means the server could not listen.
    QVERIFY(port);
    auto view = loadedView<WordCloudChartView>("en");
    QVERIFY(view);
    const QString base = FakeHttpServer::baseUrl(port).toString();
    // Tries three kinds of request: fetch, an image and a script element, all aimed at the local
    // server.
    const ScriptResult r =
        evaluateNow(view.get(), QString("(function(){"
                                        "fetch('%1/fetch').catch(function(){});"
                                        "var i = new Image(); i.src = '%1/image.png';"
                                        "var s = document.createElement('script'); s.src = '%1/s.js';"
                                        "document.head.appendChild(s); return 'sent';})()")
                                    .arg(base));
    QVERIFY(r.ok);
    // Gives any request a second to arrive before checking that the server recorded none.
    QTest::qWait(1000);
    QVERIFY(server.requests().isEmpty());
}

void ChartViewsTest::wheelScrollsTheEnclosingArea()
{
    InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
    QScrollArea area;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *view = new ReadChartView;
    view->setMinimumHeight(300);
    layout->addWidget(view);
    // The spacing makes the content much taller than the area, so it can scroll.
    layout->addSpacing(2000);
    area.setWidget(content);
    area.resize(400, 400);
    area.show();
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(20000));
    // The focus proxy is the widget that receives input for the page; it appears only after the
    // page is set up, so poll for it.
    QTRY_VERIFY(view->focusProxy());

    QWidget *target = view->focusProxy();
    const QPoint local(50, 50);
    // An angle delta of -240 is two standard wheel steps of 120 each, scrolling down.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    // The scroll bar moves only if the view passed the wheel on to the enclosing area.
    QVERIFY(area.verticalScrollBar()->value() > 0);

    // Without an enclosing area the event is dropped, not handed to the page.
    ReadChartView alone;
    QWheelEvent again(local, local, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&alone, &again);
    // Accepted means the view consumed the event itself.
    QVERIFY(again.isAccepted());
}

int main(int argc, char **argv)
{
    WebEngineStartup::configure(); // as the app does
    // Qt WebEngine needs shared OpenGL contexts, and the attribute must be set before the
    // QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ChartViewsTest test;
    // qExec runs every private slot of the test object and returns the number of failures.
    return QTest::qExec(&test, argc, argv);
}

#include "ChartViewsTest.moc"
