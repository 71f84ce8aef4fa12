/*
 * Tests the emotion panel, which for a posted text asks the rewrite endpoint first for a sentiment
 * record, then for reading figures. It draws the shares as a pie ring and the durations as a
 * funnel chart. Each case points the rewrite endpoint at a local fake server, posts
 * requestEmotion, waits until the progress bar hides and both charts show, then checks slices,
 * funnel values, requests and alerts. The shared panel language picks the sentiment path: "zh_chs"
 * takes /sentiment while "en", "cn", "zh_cht" and "other" take /sentimentEn. After the sentiment
 * answer, the language identified from the text replaces it.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"
#include "NamedChild.h"
#include "PanelTestSupport.h"

#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "panels/EmotionViewController.h"
#include "panels/FunnelChartView.h"
#include "panels/PanelLanguageIdentification.h"
#include "service/ServiceConfig.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
using Alert = QPair<QString, QString>;

// Posts requestEmotion with no sender and the text in the content payload.
void requestEmotion(const QString &text)
{
    EventCenter::instance().post(AppEvents::requestEmotion, nullptr, contentPayload(text));
}

// The share ring: the one series of the panel's pie chart.
QPieSeries *ring(const EmotionViewController &panel)
{
    // Gives null unless the chart holds exactly one series and that series is a pie; callers
    // dereference it directly, so the panel must keep that single series.
    const auto series = namedChild<QChartView>(&panel, "pieChartView")->chart()->series();
    return series.size() == 1 ? qobject_cast<QPieSeries *>(series.first()) : nullptr;
}
} // namespace

class EmotionPanelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void defaultsBeforeAnyRequest();
    void quarterRounding_data();
    void quarterRounding();
    void sentimentThenReadingFigures_data();
    void sentimentThenReadingFigures();
    void failuresEndIdle_data();
    void failuresEndIdle();
    void appearanceRedrawsBothCharts();
    void identifierCodesMapOntoPanelLanguages_data();
    void identifierCodesMapOntoPanelLanguages();
    void textsIdentifiedOffTheMainThread_data();
    void textsIdentifiedOffTheMainThread();
    void answerReadByThePathThatAnswered_data();
    void answerReadByThePathThatAnswered();
    void closeControlAsksToClose();
    void withoutContentNothingIsAsked();
    void neutralShareKeepsItsRoomInTheRing();

private:
    // Idle means the progress bar is hidden and both charts are visible; during a request the pie
    // chart is hidden instead.
    bool idle(EmotionViewController &panel) const
    {
        return namedChild<QProgressBar>(&panel, "progressView")->isHidden() &&
               !namedChild<QChartView>(&panel, "pieChartView")->isHidden() &&
               !namedChild<FunnelChartView>(&panel, "funnelChartView")->isHidden();
    }
    // One listening port for the rewrite endpoint; answers are registered per path, and requests
    // keep their arrival order.
    FakeHttpServer m_server;
    quint16 m_rewrite = 0;
    AlertRecorder m_alerts;
};

void EmotionPanelTest::initTestCase()
{
    m_rewrite = m_server.listen();
    QVERIFY(m_rewrite);
}

void EmotionPanelTest::init()
{
    InterfaceLanguage::setPreferredLocalisationOverride("en");
    Appearance::instance().setOverride(OSAppearance::light);
    // After reset, with nothing asked, the panel language reads "en", as
    // withoutContentNothingIsAsked checks.
    SharedValues::instance().reset();
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Rewrite, FakeHttpServer::baseUrl(m_rewrite));
    m_server.clearResponses();
    m_server.clearRequests();
    m_alerts.clear();
}

void EmotionPanelTest::defaultsBeforeAnyRequest()
{
    EmotionViewController panel;
    // Before any request the ring shows two equal halves and the funnel shows 6 and 15.
    QCOMPARE(ring(panel)->slices().size(), 2);
    QCOMPARE(ring(panel)->slices().at(0)->value(), 0.5);
    QCOMPARE(ring(panel)->slices().at(1)->value(), 0.5);
    QCOMPARE(namedChild<FunnelChartView>(&panel, "funnelChartView")->description().firstValue,
             std::optional<float>(6.0f));
    QCOMPARE(namedChild<FunnelChartView>(&panel, "funnelChartView")->description().secondValue,
             std::optional<float>(15.0f));
    // A hole size above zero makes the pie a ring.
    QVERIFY(ring(panel)->holeSize() > 0.0); // a ring
    QVERIFY(idle(panel));
    panel.resize(420, 640);
    QVERIFY(keepScreenshot(&panel, "emotion-light"));
}

void EmotionPanelTest::quarterRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // Rounding is to the nearest quarter: 6.3 is 25.2 quarters, so 6.25; 6.4 is 25.6, so 6.5;
    // 6.125 is exactly 24.5 and rounds up, while -6.125 rounds away from zero to -6.25.
    QTest::newRow("6.3") << 6.3 << 6.25;
    QTest::newRow("6.4") << 6.4 << 6.5;
    QTest::newRow("half a quarter up") << 6.125 << 6.25;
    QTest::newRow("negative half away from zero") << -6.125 << -6.25;
    QTest::newRow("whole") << 15.0 << 15.0;
}

void EmotionPanelTest::quarterRounding()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(FunnelChartView::roundedToQuarter(value), rounded);
}

void EmotionPanelTest::sentimentThenReadingFigures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("sentiment");
    QTest::newRow("English record") << "en" << QByteArray(R"({"code":200,"POS":0.8,"NEG":0.2,"NEU":0})");
    // The panel's own "cn" takes the English paths, which answer the English record.
    QTest::newRow("cn on the English path")
        << "cn" << QByteArray(R"({"code":200,"POS":0.8,"NEG":0.2,"NEU":0})");
}

void EmotionPanelTest::sentimentThenReadingFigures()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, sentiment);
    SharedValues::instance().setPanelLanguage(language);
    m_server.setResponse(m_rewrite, "/sentimentEn", FakeHttpServer::Response::ok(sentiment));
    m_server.setResponse(
        m_rewrite, "/baseInfoEn",
        FakeHttpServer::Response::ok(R"({"duration4Read":6.3,"duration4Aloud":6.4,"sentenceAvLenth":12})"));
    EmotionViewController panel;
    requestEmotion(QStringLiteral("Great copy sells."));
    // Right after the post, before any reply, the progress bar shows and the ring is hidden.
    QVERIFY(!namedChild<QProgressBar>(&panel, "progressView")->isHidden());
    QVERIFY(namedChild<QChartView>(&panel, "pieChartView")->isHidden());
    // The funnel keeps the raw 6.3 once the reading figures arrive; rounding applies only to the
    // shown text.
    QTRY_COMPARE(namedChild<FunnelChartView>(&panel, "funnelChartView")->description().firstValue,
                 std::optional<float>(6.3f));
    QVERIFY(idle(panel));
    // valueText rounds to a quarter and drops trailing zeros: 6.3 gives "6.25", 6.4 gives "6.5".
    QCOMPARE(FunnelChartView::valueText(panel.readingDuration()), QStringLiteral("6.25"));
    QCOMPARE(FunnelChartView::valueText(panel.readingAloudDuration()), QStringLiteral("6.5"));
    // POS becomes the first slice and NEG the second, compared at float precision converted to
    // double.
    QCOMPARE(ring(panel)->slices().at(0)->value(), double(0.8f));
    QCOMPARE(ring(panel)->slices().at(1)->value(), double(0.2f));
    // NEU of 0 adds no third slice.
    QCOMPARE(ring(panel)->slices().size(), 2); // the shares fill the ring
    const auto requests = m_server.requests();
    // Sentiment is asked first and reading figures second, each once; the second body carries the
    // text as targetContent.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).path, QByteArray("/sentimentEn"));
    QCOMPARE(requests.at(1).path, QByteArray("/baseInfoEn"));
    QCOMPARE(jsonBody(requests.at(1).body).value("targetContent").toString(),
             QStringLiteral("Great copy sells."));
    QVERIFY(m_alerts.pairs().isEmpty());
}

void EmotionPanelTest::failuresEndIdle_data()
{
    QTest::addColumn<FakeHttpServer::Response>("sentiment");
    QTest::addColumn<FakeHttpServer::Response>("quality");
    QTest::addColumn<QList<Alert>>("alerts");
    QTest::addColumn<bool>("durationsKept");
    // A record with only POS and NEG, without code or NEU, is enough for a successful sentiment
    // answer.
    const auto ok = FakeHttpServer::Response::ok(R"({"POS":0.6,"NEG":0.4})");
    // A dropped sentiment connection alerts a network error; sentiment that is not JSON alerts
    // with its own message key; reading figures that are not JSON alert nothing and leave no
    // durations; reading figures that are not UTF-8 alert a network error yet keep them.
    QTest::newRow("sentiment dropped") << FakeHttpServer::Response::dropped() << ok
                                       << QList<Alert>{{"Networkerror", "NetworkerrorString"}} << true;
    QTest::newRow("sentiment not JSON") << FakeHttpServer::Response::ok("oops") << ok
                                        << QList<Alert>{{"Requestexception", "lengthformaterror"}} << true;
    QTest::newRow("reading figures not JSON")
        << ok << FakeHttpServer::Response::ok("oops") << QList<Alert>{} << false;
    QTest::newRow("reading figures not UTF-8")
        << ok << FakeHttpServer::Response::ok("\xff\xfe")
        << QList<Alert>{{"Networkerror", "NetworkerrorString"}} << true;
}

void EmotionPanelTest::failuresEndIdle()
{
    QFETCH(FakeHttpServer::Response, sentiment);
    QFETCH(FakeHttpServer::Response, quality);
    QFETCH(QList<Alert>, alerts);
    QFETCH(bool, durationsKept);
    m_server.setResponse(m_rewrite, "/sentimentEn", sentiment);
    m_server.setResponse(m_rewrite, "/baseInfoEn", quality);
    EmotionViewController panel;
    requestEmotion(QStringLiteral("text"));
    QTRY_VERIFY(idle(panel));
    QTRY_COMPARE(m_alerts.pairs(), alerts);
    // The extra wait lets any late reply change the alerts or durations before the last checks.
    QTest::qWait(200);
    QCOMPARE(panel.readingDuration().has_value(), durationsKept);
    QVERIFY(idle(panel));
}

void EmotionPanelTest::appearanceRedrawsBothCharts()
{
    EmotionViewController panel;
    panel.resize(420, 640);
    Appearance::instance().setOverride(OSAppearance::dark);
    Appearance::instance().notifyChanged();
    // After notifyChanged the pie background takes its dark colour, the funnel is marked dark and
    // slice labels turn white; light brings back a white background.
    QCOMPARE(namedChild<QChartView>(&panel, "pieChartView")->chart()->backgroundBrush().color(),
             QColor(53, 55, 62));
    QVERIFY(namedChild<FunnelChartView>(&panel, "funnelChartView")->description().dark);
    QCOMPARE(ring(panel)->slices().at(0)->labelColor(), QColor(Qt::white));
    QCOMPARE(panel.palette().color(QPalette::Window), AppColors::surface(true));
    QVERIFY(keepScreenshot(&panel, "emotion-dark"));
    Appearance::instance().setOverride(OSAppearance::light);
    Appearance::instance().notifyChanged();
    QCOMPARE(namedChild<QChartView>(&panel, "pieChartView")->chart()->backgroundBrush().color(),
             QColor(Qt::white));
}

void EmotionPanelTest::identifierCodesMapOntoPanelLanguages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("panelLanguage");
    // Only plain "zh" maps to "cn"; "zh-Hant", other languages, unknown and empty codes all map to
    // "other".
    QTest::newRow("simplified Chinese") << "zh"
                                        << "cn";
    QTest::newRow("traditional Chinese alone") << "zh-Hant"
                                               << "other";
    QTest::newRow("English") << "en"
                             << "en";
    QTest::newRow("French") << "fr"
                            << "other";
    QTest::newRow("unknown") << "un"
                             << "other";
    QTest::newRow("empty") << ""
                           << "other";
}

void EmotionPanelTest::identifierCodesMapOntoPanelLanguages()
{
    QFETCH(QString, code);
    QFETCH(QString, panelLanguage);
    QCOMPARE(PanelLanguageIdentification::fromIdentifierCode(code), panelLanguage);
}

void EmotionPanelTest::textsIdentifiedOffTheMainThread_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("panelLanguage");
    QTest::newRow("English") << QStringLiteral(
                                    "A headline should promise one clear benefit and keep that promise in "
                                    "the first line of the copy that follows it.")
                             << "en";
    QTest::newRow("simplified Chinese")
        << QStringLiteral(
               "好的标题只承诺一个明确的好处，并在正文的第一句话里兑现这个承诺。读者会因此继续阅读下去。")
        << "cn";
    QTest::newRow("traditional Chinese")
        << QStringLiteral(
               "好的標題只承諾一個明確的好處，並在正文的第一句話裡兌現這個承諾。讀者會因此繼續閱讀下去。")
        << "other";
    QTest::newRow("German") << QStringLiteral(
                                   "Eine gute Überschrift verspricht genau einen klaren Vorteil und hält "
                                   "dieses Versprechen gleich im ersten Satz des Textes.")
                            << "other";
}

void EmotionPanelTest::textsIdentifiedOffTheMainThread()
{
    QFETCH(QString, text);
    QFETCH(QString, panelLanguage);
    // Identifies the text directly, then runs the same text through the panel.
    QCOMPARE(PanelLanguageIdentification::identify(text), panelLanguage);

    // Through the panel: written after the sentiment answer, on the main thread.
    SharedValues::instance().setPanelLanguage(QStringLiteral("en"));
    m_server.setResponse(m_rewrite, "/sentimentEn", FakeHttpServer::Response::ok(R"({"POS":0.6,"NEG":0.4})"));
    m_server.setResponse(m_rewrite, "/baseInfoEn",
                         FakeHttpServer::Response::ok(R"({"duration4Read":1,"duration4Aloud":2})"));
    EmotionViewController panel;
    // languageIdentified carries the panel language as its first argument, once per request.
    QSignalSpy identified(&panel, &EmotionViewController::languageIdentified);
    requestEmotion(text);
    QTRY_COMPARE(identified.size(), 1);
    QCOMPARE(identified.first().first().toString(), panelLanguage);
    // The shared panel language holds the identified value once the signal has fired.
    QCOMPARE(SharedValues::instance().panelLanguage(), panelLanguage);
}

void EmotionPanelTest::answerReadByThePathThatAnswered_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<double>("positive");
    // The list page's detection leaves "zh_chs": the Chinese path and its record.
    QTest::newRow("zh_chs") << "zh_chs" << QByteArray("/sentiment")
                            << QByteArray(R"({"sentiment":1,"positive_probs":0.7,"negative_probs":0.3})")
                            << 0.7;
    QTest::newRow("zh_cht") << "zh_cht" << QByteArray("/sentimentEn")
                            << QByteArray(R"({"POS":0.4,"NEG":0.6})") << 0.4;
    QTest::newRow("other") << "other" << QByteArray("/sentimentEn") << QByteArray(R"({"POS":0.1,"NEG":0.9})")
                           << 0.1;
}

void EmotionPanelTest::answerReadByThePathThatAnswered()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, answer);
    QFETCH(double, positive);
    SharedValues::instance().setPanelLanguage(language);
    m_server.setResponse(m_rewrite, path, FakeHttpServer::Response::ok(answer));
    EmotionViewController panel;
    requestEmotion(QStringLiteral("text"));
    // The float round trip matches the precision at which the panel stores shares.
    QTRY_COMPARE(ring(panel)->slices().at(0)->value(), double(float(positive)));
    QVERIFY(idle(panel));
    // The first request went to the path chosen by the language.
    QCOMPARE(m_server.requests().first().path, path);
    QVERIFY(m_alerts.pairs().isEmpty());
}

void EmotionPanelTest::closeControlAsksToClose()
{
    EmotionViewController panel;
    QSignalSpy closing(&panel, &EmotionViewController::closeRequested);
    // The close button carries an accessible name for assistive technology.
    QVERIFY(!namedChild<QPushButton>(&panel, "closeButton")->accessibleName().isEmpty());
    namedChild<QPushButton>(&panel, "closeButton")->click();
    // A click emits closeRequested once, synchronously.
    QCOMPARE(closing.size(), 1);
}

void EmotionPanelTest::withoutContentNothingIsAsked()
{
    EmotionViewController panel;
    // Neither a missing payload nor non-string content sends a request or changes the language.
    EventCenter::instance().post(AppEvents::requestEmotion);
    EventCenter::instance().post(AppEvents::requestEmotion, nullptr, QVariantMap{{"content", 42}});
    QVERIFY(idle(panel));
    QTest::qWait(100);
    QVERIFY(m_server.requests().isEmpty());
    QCOMPARE(SharedValues::instance().panelLanguage(), QStringLiteral("en"));
}

void EmotionPanelTest::neutralShareKeepsItsRoomInTheRing()
{
    m_server.setResponse(m_rewrite, "/sentimentEn",
                         FakeHttpServer::Response::ok(R"({"POS":0.13,"NEG":0,"NEU":0.87})"));
    EmotionViewController panel;
    requestEmotion(QStringLiteral("A plain statement of fact."));
    // A non-zero NEU adds a third slice, so the ring holds three.
    QTRY_COMPARE(ring(panel)->slices().size(), 3);
    // The positive label is the localised word plus the whole percent with a space before the
    // sign: 0.13 gives "13 %".
    QCOMPARE(ring(panel)->slices().at(0)->label(), L("Positive") + QStringLiteral(" 13 %"));
    QVERIFY(qAbs(ring(panel)->slices().at(2)->percentage() - 0.87) < 0.001);
    // The neutral slice keeps its 87 % of the ring but shows no label.
    QVERIFY(!ring(panel)->slices().at(2)->isLabelVisible());
    QVERIFY(qAbs(ring(panel)->slices().at(0)->percentage() - 0.13) < 0.001);
}

int main(int argc, char **argv)
{
    // QApplication, because the panel and its charts are widgets.
    QApplication app(argc, argv);
    EmotionPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EmotionPanelTest.moc"
