/*
 * Runs one complete analysis of a fixed Simplified Chinese text through the Analyze page, once in
 * light and once in dark, against an embedded engine started once for the whole test case. Alerts
 * go to a recorder, so any alert fails the run and its keys are printed. The chart pages are
 * polled through their state object until they show the results. The models behind both tables are
 * also checked, and a picture of the page is saved per row.
 */
#include "AnalysisPageWidgets.h"

#include "analysis/AnalysisVC.h"
#include "analysis/LastAnalysis.h"
#include "analysis/ReadabilityModel.h"
#include "analysis/WordFrequencyModel.h"
#include "charts/ReadChartView.h"
#include "charts/SentimentChartView.h"
#include "charts/WebEngineStartup.h"
#include "charts/WordCloudChartView.h"
#include "core/Alerts.h"
#include "core/Appearance.h"
#include "core/InterfaceLanguage.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "service/ServiceConfig.h"
#include "shell/EmbeddedEngine.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {
// Stores each alert as its message key and informative key joined by a slash, so the test can
// assert that none appeared and print any that did.
class AlertRecorder final : public Alerts {
public:
    void showAlert(const QString &messageKey, const QString &informativeKey) override
    {
        shown << messageKey + " / " + informativeKey;
    }
    QStringList shown;
};

// Asks the page for its state as JSON and waits up to ten seconds for the answer. No answer, or
// text that is not a JSON object, gives an empty object, so the polling checks below simply retry.
QJsonObject chartState(ChartWebView *view)
{
    std::optional<ScriptResult> result;
    view->evaluate("JSON.stringify(window.__chartState)", [&result](const ScriptResult &r) { result = r; });
    (void)QTest::qWaitFor([&result] { return result.has_value(); }, 10000);
    return result ? QJsonDocument::fromJson(result->value.toString().toUtf8()).object() : QJsonObject();
}
} // namespace

// A whole analysis on the embedded engine, as a person runs it: every pane filled.
class AnalysisEngineRunTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void chineseTextFillsEveryPane_data();
    void chineseTextFillsEveryPane();

private:
    AlertRecorder m_alerts;
    std::unique_ptr<EmbeddedEngine> m_engine;
};

// Runs once before all rows. It sets the interface to Simplified Chinese, clears configured base
// addresses and routes alerts to the recorder. The embedded engine must start, or the test case
// stops here.
void AnalysisEngineRunTest::initTestCase()
{
    InterfaceLanguage::setPreferredLocalisationOverride("zh-Hans");
    ServiceConfig::clearBaseUrls();
    Alerts::install(&m_alerts);
    m_engine = std::make_unique<EmbeddedEngine>();
    QVERIFY(m_engine->startIfNeeded());
}

void AnalysisEngineRunTest::chineseTextFillsEveryPane_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void AnalysisEngineRunTest::chineseTextFillsEveryPane()
{
    QFETCH(bool, dark);
    Appearance::instance().setOverride(dark ? OSAppearance::dark : OSAppearance::light);
    SharedValues::instance().reset();
    AlertRecorder &alerts = m_alerts;
    alerts.shown.clear();

    LastAnalysis last;
    AnalysisVC page(last);
    const AnalysisPageWidgets ui(&page);
    page.resize(1400, 1000);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(1500); // chart pages loaded
    ui.contentTextView->setPlainText(
        "我们的品牌营销团队为客户提供专业的内容营销服务。优秀的营销文案能够打动读者，提升品牌形象。"
        "通过数据分析，我们发现简洁明了的标题和真实的用户故事最能吸引注意力。这次活动非常成功，客户十分满意，"
        "销售额比去年同期增长了百分之三十。我们将继续努力，为更多企业打造高质量的营销内容。");
    page.analysis();
    // The run ends with either a summary or an alert. Waiting for either lets a failed request
    // fail at once with its alert keys instead of running out the full minute.
    QTRY_VERIFY_WITH_TIMEOUT(!ui.summaryTextView->toPlainText().isEmpty() || !alerts.shown.isEmpty(), 60000);
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(alerts.shown.join("; ")));
    // The analysis button is enabled again once the run is over. The detected language must then
    // be the Simplified Chinese code.
    QTRY_VERIFY_WITH_TIMEOUT(ui.analysisButton->isEnabled(), 10000);
    QCOMPARE(SharedValues::instance().analysisLanguage(), QString("zh_chs"));

    // On a busy machine a chart page may finish loading after the run; its view replays the
    // last call then, so the charts are checked until they show it.
    QTRY_VERIFY_WITH_TIMEOUT(chartState(ui.sentimentChartView)["empty"] == QJsonValue(false), 15000);
    QCOMPARE(chartState(ui.sentimentChartView)["drawn"].toObject()["slices"].toArray().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!chartState(ui.wordCharView)["drawn"].toObject()["words"].toArray().isEmpty(),
                             15000);
    QTRY_VERIFY_WITH_TIMEOUT(chartState(ui.readChartView)["drawn"].toObject().contains("value"), 15000);
    const double gauge = chartState(ui.readChartView)["drawn"].toObject()["value"].toDouble();
    // 0.68 is the value the gauge shows before any result, as the message says, so any other value
    // means the score arrived.
    QVERIFY2(gauge != 0.68, "the readability gauge still shows its placeholder");
    QVERIFY(page.wordFrequencyModel()->rowCount() > 0);
    // Row 1 of the readability table holds the length figure, printed with a trailing plus. It
    // must differ from the template text shown before an answer.
    QVERIFY(page.readabilityModel()->index(1, 1).data().toString().endsWith('+'));
    QVERIFY(page.readabilityModel()->index(1, 1).data().toString() != ReadabilityModel::templateText());

    QTest::qWait(800); // the charts finish drawing
    // Pictures go under the working directory. A mkpath failure surfaces as the save failing
    // below.
    const QString folder = QDir::currentPath() + "/screenshots";
    QDir().mkpath(folder);
    QVERIFY(chartState(ui.wordCharView)["bodyDark"].toBool() == dark);
    QVERIFY(page.grab().save(
        folder + (dark ? "/analysis-page-engine-run-dark.png" : "/analysis-page-engine-run.png")));
}

int main(int argc, char **argv)
{
    WebEngineStartup::configure(); // as the app does
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AnalysisEngineRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AnalysisEngineRunTest.moc"
