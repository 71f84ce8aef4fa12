/*
 * Checks ReadabilityAnalysis, which posts text to the fake service's "/read" path, and
 * ReadabilityTableModel, which shows the record the analysis last received. A start either emits
 * recordReady with a chart script and fills the model's value column, or raises an alert; both
 * ways waitEnded fires once, which is what the tests wait on. The request's lang field and the
 * label of the table's length row follow the rewrite language once
 * setReadabilityFollowsInterface(false) is set, and the interface language before that.
 */
#include "AlertRecorder.h"
#include "FakeHttpServer.h"

#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "rewrite/ReadabilityAnalysis.h"
#include "rewrite/ReadabilityTableModel.h"
#include "service/ServiceConfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Alert = QPair<QString, QString>;
using AlertList = QList<Alert>;
Q_DECLARE_METATYPE(FakeHttpServer::Response)

namespace {
// Answer with every figure, readAloudTime included; kEnglishAnswer omits readAloudTime to exercise
// the 0.00 default.
const QByteArray kChineseAnswer = R"({"code":200,"score":0.8,"wordcout":120,"spellError":12,"sentence":6,
  "readTime":1.5,"readAloudTime":2.25,"data":[[{"ori_frag":"x"}]]})";
const QByteArray kEnglishAnswer = R"({"code":200,"score":0.7,"wordcout":300,"spellError":1,"sentence":20,
  "readTime":0.75,"data":[]})";

QJsonObject body(const FakeHttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Collects column 1's display text for every row, where the figures appear.
QStringList valueColumn(const ReadabilityTableModel &model)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 1).data().toString();
    return values;
}
} // namespace

// The readability panel against a fake service: which form of the answer is read,
// what the table shows, and that every answer ends the wait.
class ReadabilityPanelTest : public QObject {
    Q_OBJECT

    FakeHttpServer m_server;
    quint16 m_port = 0;

    // Sets the answer for later "/read" requests until replaced.
    void answer(const FakeHttpServer::Response &response) { m_server.setResponse(m_port, "/read", response); }

private slots:
    void initTestCase()
    {
        m_port = m_server.listen();
        ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, FakeHttpServer::baseUrl(m_port));
    }
    void cleanupTestCase() { ServiceConfig::clearBaseUrls(); }
    void init()
    {
        SharedValues::instance().reset();
        // Fixes the interface language to English, so the lang flag and labels below follow a
        // known value.
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en"));
        m_server.clearRequests();
    }

    void table_showsTheLatestRecordWhateverItsLanguage()
    {
        ReadabilityAnalysis analysis;
        ReadabilityTableModel model({"a", "b", "c", "d", "e"}, &analysis);
        // Before any answer all five value cells show the placeholder.
        QCOMPARE(valueColumn(model), QStringList(5, ReadabilityTableModel::placeholderText()));
        QCOMPARE(model.headerData(0, Qt::Horizontal, ReadabilityTableModel::IdentifierRole).toString(),
                 QStringLiteral("readnameColumn2"));
        QCOMPARE(model.headerData(1, Qt::Horizontal, ReadabilityTableModel::IdentifierRole).toString(),
                 QStringLiteral("readnumColumn2"));
        QCOMPARE(model.index(2, 1).data(ReadabilityTableModel::IdentifierRole).toString(),
                 QStringLiteral("readnumCell2"));
        // Row labels come from the constructor list, except row 1, whose label depends on what was
        // counted.
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("c"));
        // The length row says what was counted: before any answer, as the interface
        // language would count, then as the answer did.
        QCOMPARE(model.index(1, 0).data().toString(), L("readWords"));
        QSignalSpy ended(&analysis, &ReadabilityAnalysis::waitEnded);
        QSignalSpy drawn(&analysis, &ReadabilityAnalysis::recordReady);

        // A Chinese analysis after the first hand-off, then an English one.
        SharedValues::instance().setReadabilityFollowsInterface(false);
        SharedValues::instance().setRewriteLanguage(QStringLiteral("zh_chs"));
        answer(FakeHttpServer::Response::ok(kChineseAnswer));
        // With following off and rewriteLanguage "zh_chs", the request carries lang 0.
        analysis.start(QString::fromUtf8("新品上市，限時優惠。"));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(body(m_server.requests().last()).value("lang").toInt(), 0);
        QVERIFY(analysis.readModel());
        // Rows hold spellError, wordcout, sentence, readTime and readAloudTime in that order;
        // counts print as integers and times with two decimals, each followed by "+", so 1.5
        // becomes "1.50+".
        QCOMPARE(valueColumn(model), (QStringList{"12+", "120+", "6+", "1.50+", "2.25+"}));
        QCOMPARE(model.index(1, 0).data().toString(), L("readCharacters"));

        SharedValues::instance().setRewriteLanguage(QStringLiteral("en"));
        answer(FakeHttpServer::Response::ok(kEnglishAnswer));
        analysis.start(QStringLiteral("A new range, on sale now."));
        QTRY_COMPARE(ended.size(), 2);
        // Switching rewriteLanguage to "en" sends lang 1 and relabels row 1 as words.
        QCOMPARE(body(m_server.requests().last()).value("lang").toInt(), 1);
        QVERIFY(analysis.readEnModel() && analysis.readModel());
        // Missing figures read 0 and 0.00.
        QCOMPARE(valueColumn(model), (QStringList{"1+", "300+", "20+", "0.75+", "0.00+"}));
        QCOMPARE(model.index(1, 0).data().toString(), L("readWords"));
        QCOMPARE(drawn.size(), 2);
        // The first record's chart script carries the score 0.8; the second is checked only for
        // its label text.
        QVERIFY(drawn.first().first().toString().startsWith(QStringLiteral("setDarkMode(0,[{value:0.8")));
        QVERIFY(drawn.last().first().toString().contains(QStringLiteral("Readability Score")));
    }

    void englishFlag_interfaceBeforeTheFirstHandOff()
    {
        answer(FakeHttpServer::Response::ok(kEnglishAnswer));
        // Following is still on here, so the English interface wins over rewriteLanguage "zh_chs"
        // and lang is 1.
        SharedValues::instance().setRewriteLanguage(QStringLiteral("zh_chs"));
        ReadabilityAnalysis analysis;
        QSignalSpy ended(&analysis, &ReadabilityAnalysis::waitEnded);
        analysis.start(QString::fromUtf8("中文的文本"));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(body(m_server.requests().last()).value("lang").toInt(), 1);
        QVERIFY(analysis.readEnModel());
    }

    void request_filtersAndCutsTheText()
    {
        answer(FakeHttpServer::Response::ok(kEnglishAnswer));
        ReadabilityAnalysis analysis;
        QSignalSpy ended(&analysis, &ReadabilityAnalysis::waitEnded);
        // 5,009 characters: targetContent drops the two quotes and the tab, leaving 5,006, while
        // content is cut to 5,000.
        const QString text = QStringLiteral("'quoted'\t") + QString(5000, 'w');
        analysis.start(text);
        QTRY_COMPARE(ended.size(), 1);
        const QJsonObject sent = body(m_server.requests().last());
        QCOMPARE(sent.value("targetContent").toString(), QStringLiteral("quoted") + QString(5000, 'w'));
        QCOMPARE(sent.value("content").toString().size(), 5000);
        // An empty text is rated too.
        analysis.start(QString());
        QTRY_COMPARE(ended.size(), 2);
        QCOMPARE(body(m_server.requests().last()).value("targetContent").toString(), QString());
    }

    void failures_endTheWaitWithTheirAlert_data()
    {
        QTest::addColumn<FakeHttpServer::Response>("response");
        QTest::addColumn<AlertList>("expected");
        // A dropped connection, unparseable bytes or code 500 give the network alert; valid JSON
        // that is not a record ("[1,2]") or a record with null data gives the format alert.
        QTest::newRow("dropped") << FakeHttpServer::Response::dropped()
                                 << AlertList{{"Networkerror", "NetworkerrorString"}};
        QTest::newRow("garbage") << FakeHttpServer::Response{200, "\xff\xfe not json"}
                                 << AlertList{{"Networkerror", "NetworkerrorString"}};
        QTest::newRow("not a record")
            << FakeHttpServer::Response::ok("[1,2]") << AlertList{{"Requestexception", "lengthformaterror"}};
        QTest::newRow("code 500") << FakeHttpServer::Response::ok(R"({"code":500,"data":[]})")
                                  << AlertList{{"Networkerror", "NetworkerrorString"}};
        QTest::newRow("data null") << FakeHttpServer::Response::ok(R"({"code":200,"score":0.5,"data":null})")
                                   << AlertList{{"Requestexception", "lengthformaterror"}};
    }
    void failures_endTheWaitWithTheirAlert()
    {
        QFETCH(FakeHttpServer::Response, response);
        QFETCH(AlertList, expected);
        answer(response);
        AlertRecorder alerts;
        ReadabilityAnalysis analysis;
        QSignalSpy ended(&analysis, &ReadabilityAnalysis::waitEnded);
        QSignalSpy drawn(&analysis, &ReadabilityAnalysis::recordReady);
        analysis.start(QStringLiteral("some text to rate"));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(alerts.pairs(), expected);
        // A failed answer draws nothing and leaves figures() false, yet still ends the wait.
        QCOMPARE(drawn.size(), 0);
        QVERIFY(!analysis.figures());
    }

    void gauge_withoutScoreDrawsThePlaceholderValue()
    {
        // With no score field the chart script is expected to carry value 0.61.
        answer(FakeHttpServer::Response::ok(R"({"code":200,"data":[]})"));
        ReadabilityAnalysis analysis;
        QSignalSpy drawn(&analysis, &ReadabilityAnalysis::recordReady);
        analysis.start(QStringLiteral("some text to rate"));
        QTRY_COMPARE(drawn.size(), 1);
        QVERIFY(drawn.first().first().toString().contains(QStringLiteral("value:0.61")));
    }
};

QTEST_MAIN(ReadabilityPanelTest)
#include "ReadabilityPanelTest.moc"
