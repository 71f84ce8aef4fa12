/*
 * Builds the real main window through the page factory in each interface language, at its default
 * or minimum size and in light or dark, then feeds the three Analyze charts fixed results. It asks
 * each chart page for the texts it drew and runs layoutFaults on them against the page size. The
 * expected titles and labels must be among those texts, and each chart must report the chosen
 * appearance. Language and appearance are process-wide overrides, set at the start of a row and
 * cleared at its end. A screenshot of the window is saved for each row under the build's
 * screenshot folder.
 */
#include "AlertRecorder.h"
#include "ChartPageProbe.h"

#include "charts/ChartScripts.h"
#include "charts/ReadChartView.h"
#include "charts/SentimentChartView.h"
#include "charts/WebEngineStartup.h"
#include "charts/WordCloudChartView.h"
#include "core/Appearance.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "shell/MainWindowController.h"
#include "shell/PageFactory.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace ChartPageProbe;

// The Analyze page's charts in the main window at its default and its minimum size,
// in the three interface languages and both appearances: every label is drawn whole,
// inside its chart and clear of the others, as the chart pages themselves report their
// layout. A picture of each window is kept for a person to look at.
class AnalysisChartLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void chartLabelsFitAtTheWindowSizes_data();
    void chartLabelsFitAtTheWindowSizes();

private:
    // Flattens drawn texts to their strings, in drawn order, for the containment checks and the
    // failure messages.
    static QStringList texts(const QList<DrawnText> &drawn)
    {
        QStringList result;
        for (const DrawnText &t : drawn)
            result << t.text;
        return result;
    }
};

void AnalysisChartLayoutTest::chartLabelsFitAtTheWindowSizes_data()
{
    QTest::addColumn<QString>("localisation");
    QTest::addColumn<bool>("minimum");
    QTest::addColumn<bool>("dark");
    // Each language gets three rows: default size in light and in dark, and minimum size in light.
    for (const char *l : {"en", "zh-Hans", "zh-Hant"}) {
        QTest::addRow("%s default light", l) << QString(l) << false << false;
        QTest::addRow("%s default dark", l) << QString(l) << false << true;
        QTest::addRow("%s minimum light", l) << QString(l) << true << false;
    }
}

void AnalysisChartLayoutTest::chartLabelsFitAtTheWindowSizes()
{
    QFETCH(QString, localisation);
    QFETCH(bool, minimum);
    QFETCH(bool, dark);
    AlertRecorder alerts; // the article list has no content service here
    // Clears shared values so nothing an earlier row stored carries into this window.
    SharedValues::instance().reset();
    InterfaceLanguage::setPreferredLocalisationOverride(localisation);
    Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);

    std::unique_ptr<QWidget> widget(PageFactory::instantiate(QStringLiteral("MainWindow")));
    auto *window = qobject_cast<MainWindowController *>(widget.get());
    QVERIFY(window);
    // expandedTo keeps the larger width and the larger height separately, so a hint of 800x600 and
    // a minimum of 900x500 give 900x600, the smallest size the window accepts.
    const QSize size = minimum ? window->minimumSizeHint().expandedTo(window->minimumSize())
                               : MainWindowController::defaultSize();
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->analysisPage());
    auto *sentiment = window->analysisPage()->findChild<SentimentChartView *>();
    auto *gauge = window->analysisPage()->findChild<ReadChartView *>();
    auto *cloud = window->analysisPage()->findChild<WordCloudChartView *>();
    QVERIFY(sentiment && gauge && cloud);
    // Each chart page reports ready through its state object, and results sent before that might
    // not be drawn, so each page gets up to 20 seconds.
    for (ChartWebView *view : std::initializer_list<ChartWebView *>{sentiment, gauge, cloud})
        QVERIFY(QTest::qWaitFor([view] { return chartState(view)["ready"].toBool(); }, 20000));

    // The results of a run, drawn as the page draws them.
    const bool simplified = localisation == QLatin1String("zh-Hans");
    const bool chineseForm = localisation != QLatin1String("en");
    // Fixed shares of 0.73 and 0.27 and a score of 72.5 make the drawn labels predictable, as the
    // expectations below spell out.
    const ChartScripts::Sentiment shares = ChartScripts::sentimentCall(0.73f, 0.27f, simplified, dark);
    sentiment->showSentiment(shares);
    gauge->showScore(72.5f, chineseForm);
    const QList<QPair<QString, qint64>> words = {
        {"marketing", 5}, {"customers", 4}, {"brand", 3},  {"营销", 3}, {"campaign", 2},  {"message", 2},
        {"audience", 2},  {"content", 1},   {"launch", 1}, {"品牌", 1}, {"newsletter", 1}};
    QVERIFY(evaluateNow(cloud, ChartScripts::wordCloudCall(words, dark)).ok);

    // Simplified Chinese expects these literal words and the other languages expect the localised
    // strings. Shares print with one decimal, so 0.73 becomes 73.0%.
    const QString positive = simplified ? QStringLiteral("正面") : L("Positive");
    const QString negative = simplified ? QStringLiteral("负向") : L("Negative");
    const QString caption = chineseForm ? L("Readabilityscore") : QStringLiteral("Readability Score");
    // The charts' titles come from the interface language's string table.
    const Localisation &strings = Localisation::instance();
    // The word cloud has no required labels, so it is checked only for layout faults and
    // appearance.
    const QList<QPair<ChartWebView *, QStringList>> expectations = {
        {sentiment,
         {strings.text("chartSentimentTitle", localisation), positive + " 73.0%", negative + " 27.0%"}},
        {gauge, {strings.text("chartReadabilityTitle", localisation), caption, "0", "100", "72.5"}},
        {cloud, {}},
    };
    for (const auto &[view, expected] : expectations) {
        QSize page;
        QList<DrawnText> drawn;
        // Polls until the page reports the view's own size, has drawn something, and drew as many
        // texts as on the previous poll. The count starts at zero, so this takes at least two
        // polls with equal counts, which shows the layout has settled.
        QVERIFY(QTest::qWaitFor(
            [&, view = view] {
                const qsizetype before = drawn.size();
                drawn = drawnTexts(view, &page);
                return page == view->size() && !drawn.isEmpty() && drawn.size() == before;
            },
            10000));
        // Prefix for every failure message, such as a chart name followed by 600x400 (window
        // 1280x800), so a failure names the chart and both sizes.
        const QString where = QStringLiteral("%1 at %2x%3 (window %4x%5): ")
                                  .arg(view->pageName())
                                  .arg(page.width())
                                  .arg(page.height())
                                  .arg(window->width())
                                  .arg(window->height());
        // Each fault is a text description, and all of them are joined into the failure message.
        const QStringList faults = layoutFaults(drawn, page);
        QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join(QStringLiteral(", "))));
        for (const QString &label : expected)
            QVERIFY2(texts(drawn).contains(label),
                     qPrintable(where + label + QStringLiteral(" not among ") + texts(drawn).join('|')));
        QCOMPARE(chartState(view)["dark"].toBool(), dark);
    }
    QVERIFY(QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
    const QString picture =
        QStringLiteral(QUORVANE_SCREENSHOT_DIR "/analyze-charts-%1-%2-%3.png")
            .arg(localisation, minimum ? QStringLiteral("minimum") : QStringLiteral("default"),
                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
    QTest::qWait(150); // let the display catch up before the picture is taken
    // A screen grab is tried first. When it returns a null pixmap, the window is rendered by the
    // widget itself instead.
    QPixmap shot = window->screen()->grabWindow(window->winId());
    if (shot.isNull())
        shot = window->grab();
    QVERIFY(shot.save(picture));
    // The overrides are process-wide, so they are cleared here for whatever runs next in this
    // process.
    InterfaceLanguage::setPreferredLocalisationOverride({});
    Appearance::instance().setOverride(std::nullopt);
}

int main(int argc, char **argv)
{
    // Web engine settings and the shared-contexts attribute have to be in place before
    // QApplication is constructed, which is why both come first.
    WebEngineStartup::configure(); // as the app does
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AnalysisChartLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AnalysisChartLayoutTest.moc"
