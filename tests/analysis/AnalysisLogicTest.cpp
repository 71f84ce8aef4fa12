/*
 * Checks the analysis logic without a window: keyword filtering and counting, where edit fragments
 * come from in both answer forms and where they sit in the text, and how request text is cleaned
 * and cut per call and language. It also covers the cells of the word frequency and readability
 * tables, the progress ticker and reading the pasteboard. Shared values are reset before each test
 * function. The two functions that set the interface language clear that override at their end.
 */
#include "analysis/AnalysisProgress.h"
#include "analysis/AnalysisRequestText.h"
#include "analysis/EditMarking.h"
#include "analysis/KeywordFilter.h"
#include "analysis/LastAnalysis.h"
#include "analysis/ReadabilityFigures.h"
#include "analysis/ReadabilityModel.h"
#include "analysis/WordFrequencyModel.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/PasteboardItems.h"
#include "core/ReadabilityNames.h"
#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"
#include "service/AIWordListCN.h"
#include "service/RecordMapping.h"

#include <QMimeData>
#include <QtTest>

class AnalysisLogicTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keywordFilter_data();
    void keywordFilter();
    void keywordListKeepsRepeatsAndCountsThem();
    void editFragmentsOfBothForms();
    void editRanges_data();
    void editRanges();
    void requestTextCuts_data();
    void requestTextCuts();
    void wordFrequencyCells();
    void frequencyIsShareInPercent_data();
    void frequencyIsShareInPercent();
    void readabilityCells();
    void progressTickAdvancesAllValuesAndWraps();
    void pasteboard_data();
    void pasteboard();
};

void AnalysisLogicTest::init()
{
    SharedValues::instance().reset();
}

void AnalysisLogicTest::keywordFilter_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("pos");
    QTest::addColumn<bool>("kept");
    QTest::newRow("noun") << "营销"
                          << "n" << true;
    QTest::newRow("English word") << "brand"
                                  << "NN" << true;
    QTest::newRow("empty") << ""
                           << "n" << false;
    QTest::newRow("opening bracket") << "("
                                     << "n" << false;
    QTest::newRow("closing bracket") << ")"
                                     << "n" << false;
    QTest::newRow("dash") << "-"
                          << "n" << false;
    // Only a lone bracket or dash is dropped; the same character doubled is kept, so these three
    // are compared against the whole item.
    QTest::newRow("double dash kept") << "--"
                                      << "n" << true;
    // Any of these characters anywhere in the item drops it, shown here between two letters.
    for (const char *c : {",", "!", ".", ";", "<", ">", "?", "\n"})
        QTest::addRow("contains %s", c) << QString("a%1b").arg(c) << "n" << false;
    // These part-of-speech tags drop even a word that would otherwise pass.
    for (const char *tag : {"w", "p", "c", "u"})
        QTest::addRow("tag %s", tag) << "的" << tag << false;
    // Tags are compared whole, so uj is kept even though it starts with u.
    QTest::newRow("tag uj is not u") << "的"
                                     << "uj" << true;
}

void AnalysisLogicTest::keywordFilter()
{
    QFETCH(QString, item);
    QFETCH(QString, pos);
    QFETCH(bool, kept);
    QCOMPARE(KeywordFilter::keeps(item, pos), kept);
}

// The w-tagged bracket, the item containing a comma, the u-tagged particle and the entry with no
// item are dropped. The rest keep their order and their repeats, and counts groups them, here 品牌
// three times and 营销 once.
void AnalysisLogicTest::keywordListKeepsRepeatsAndCountsThem()
{
    const auto record = RecordMapping::fromJson<AIWordListCN>(R"({"code":200,"data":[
        {"item":"品牌","pos":"n"},{"item":"(","pos":"w"},{"item":"a,b","pos":"n"},{"item":"了","pos":"u"},
        {"pos":"n"},{"item":"营销","pos":"vn"},{"item":"品牌","pos":"n"},{"item":"品牌","pos":"n"}]})");
    QVERIFY(record && record->data);
    const QStringList items = KeywordFilter::keptItems(*record->data);
    QCOMPARE(items, (QStringList{"品牌", "营销", "品牌", "品牌"}));
    const QList<QPair<QString, qint64>> expected = {{"品牌", 3}, {"营销", 1}};
    QCOMPARE(KeywordFilter::counts(items), expected);
    QVERIFY(KeywordFilter::counts({}).isEmpty());
}

// In Chinese answers, the first element of each inner list gives its ori_frag. An empty list, an
// object without ori_frag and a plain string add nothing, and the second element of a list is not
// read.
void AnalysisLogicTest::editFragmentsOfBothForms()
{
    const auto cn = RecordMapping::fromJson<AIReadCNList>(R"({"code":200,"data":[
        [{"ori_frag":"错字","tgt":"错误"}],[],[{"no_frag":1}],[{"ori_frag":"第二"},{"ori_frag":"ignored"}],["text"]]})");
    QVERIFY(cn);
    QCOMPARE(EditMarking::fragments(*cn), (QStringList{"错字", "第二"}));

    // In English answers, only the first edit of each result counts, and only if it has src, so
    // second and the target-only edit are absent.
    const auto en = RecordMapping::fromJson<AIReadListEN>(R"({"code":200,"data":[
        {"result":{"edits":[{"src":"teh","tgt":"the"},{"src":"second","tgt":"x"}]}},
        {"result":{"edits":[]}},
        {"result":{"edits":[{"tgt":"only target"}]}},
        {"result":{"edits":[{"src":"recieve","tgt":"receive"}]}}]})");
    QVERIFY(en);
    QCOMPARE(EditMarking::fragments(*en), (QStringList{"teh", "recieve"}));
}

void AnalysisLogicTest::editRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fragments");
    QTest::addColumn<QList<EditMarking::Range>>("ranges");
    // A range is a start and a length. Each fragment is searched from the start of the text, so a
    // repeated fragment maps to the same first place again.
    QTest::newRow("first occurrence only")
        << "teh cat and teh dog" << QStringList{"teh"} << QList<EditMarking::Range>{{0, 3}};
    QTest::newRow("repeated fragment marks the same range")
        << "teh cat and teh dog" << QStringList{"teh", "teh"} << QList<EditMarking::Range>{{0, 3}, {0, 3}};
    QTest::newRow("missing fragment skipped")
        << "edited text" << QStringList{"gone", "text"} << QList<EditMarking::Range>{{7, 4}};
    QTest::newRow("empty fragment skipped") << "abc" << QStringList{""} << QList<EditMarking::Range>{};
    // Positions count UTF-16 units: the emoji takes two and 营销 takes two, so 错字 starts at 4.
    QTest::newRow("CJK and astral") << QString::fromUtf8("😀营销错字") << QStringList{"错字"}
                                    << QList<EditMarking::Range>{{4, 2}};
}

void AnalysisLogicTest::editRanges()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fragments);
    QFETCH(QList<EditMarking::Range>, ranges);
    QCOMPARE(EditMarking::ranges(text, fragments), ranges);
}

// Each call has a character limit, and for sentiment and summary it depends on the language:
// sentiment allows 1024 in zh_chs and 5000 otherwise, summary 3000 in zh_chs and 10000 in en.
void AnalysisLogicTest::requestTextCuts_data()
{
    using Call = AnalysisRequestText::Call;
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("limit");
    QTest::newRow("title") << int(Call::title) << "en" << 3000;
    QTest::newRow("detect") << int(Call::detect) << "zh_chs" << 2500;
    QTest::newRow("sentiment zh_chs") << int(Call::sentment) << "zh_chs" << 1024;
    QTest::newRow("sentiment zh_cht") << int(Call::sentment) << "zh_cht" << 5000;
    QTest::newRow("sentiment en") << int(Call::sentment) << "en" << 5000;
    QTest::newRow("word") << int(Call::word) << "zh_chs" << 10000;
    QTest::newRow("read") << int(Call::read) << "en" << 5000;
    QTest::newRow("summary zh_chs") << int(Call::summary) << "zh_chs" << 3000;
    QTest::newRow("summary en") << int(Call::summary) << "en" << 10000;
}

void AnalysisLogicTest::requestTextCuts()
{
    QFETCH(int, call);
    QFETCH(QString, language);
    QFETCH(int, limit);
    // A text one character over the limit, with characters the cleaning removes.
    const QString text = QString("\"营'\t") + QString(limit, QChar(0x8425));
    const auto texts = AnalysisRequestText::prepare(text, AnalysisRequestText::Call(call), language);
    QCOMPARE(texts.targetContent, cleanText(text));
    QCOMPARE(characterCount(texts.targetContent), qsizetype(limit + 1));
    QCOMPARE(characterCount(texts.content), qsizetype(limit));
    QVERIFY(texts.targetContent.startsWith(texts.content));
    // At the limit nothing is cut.
    const auto exact =
        AnalysisRequestText::prepare(QString(limit, QChar('a')), AnalysisRequestText::Call(call), language);
    QCOMPARE(exact.content, exact.targetContent);
}

void AnalysisLogicTest::wordFrequencyCells()
{
    InterfaceLanguage::setPreferredLocalisationOverride("en");
    // A fresh LastAnalysis reports no keywords found, yet still supplies sample keywords, which
    // the model shows like real ones.
    const LastAnalysis last;
    QVERIFY(!last.keywordsFound());
    WordFrequencyModel model;
    model.setKeywords(last.keywords(), last.keywordCounts());
    // Before the first run: the sample keywords, numbered from 0, counts 4, 2, 1, 1.
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.index(0, 1).data().toString(), QString("SaaS"));
    QCOMPARE(model.index(0, 2).data().toString(), QString("4"));
    QCOMPARE(model.index(1, 1).data().toString(), L("Internet"));
    QCOMPARE(model.index(1, 2).data().toString(), QString("2"));
    QCOMPARE(model.index(3, 0).data().toInt(), 3);
    QCOMPARE(model.index(3, 2).data().toString(), QString("1"));
    QVERIFY(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>().isValid());
    // Identifier role strings must match the model exactly as it returns them, spelling included.
    const QStringList columns = {"idColumn", "wordColumn", "countCloumn", "frequencyCloumn"};
    const QStringList cells = {"idCell", "wordCell", "countCell", "frequencyCell"};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(model.headerData(c, Qt::Horizontal, WordFrequencyModel::IdentifierRole).toString(),
                 columns[c]);
        QCOMPARE(model.index(0, c).data(WordFrequencyModel::IdentifierRole).toString(), cells[c]);
    }
    // The columns carry localised titles.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), L("analysisRankColumn"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), L("analysisKeywordColumn"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), L("analysisCountColumn"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), L("analysisShareColumn"));

    // A repeated keyword fills a row per occurrence, each with the full count.
    model.setKeywords({"品牌", "营销", "品牌"}, {{"品牌", 2}, {"营销", 1}});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2, 2).data().toString(), QString("2"));
    // Share is a count divided by the number of rows, not by distinct words: 品牌 with 2 of 3 rows
    // gives 66.7%, and 营销 with 1 of 3 gives 33.3%.
    QCOMPARE(model.index(0, 3).data().toString(), QString("66.7%"));
    QCOMPARE(model.index(1, 3).data().toString(), QString("33.3%"));

    // Empty keywords and counts clear the table completely.
    model.setKeywords({}, {});
    QCOMPARE(model.rowCount(), 0);
    InterfaceLanguage::setPreferredLocalisationOverride({});
}

void AnalysisLogicTest::frequencyIsShareInPercent_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qsizetype>("entries");
    QTest::addColumn<QString>("text");
    QTest::newRow("one word repeated") << qint64(3) << qsizetype(3) << "100.0%";
    QTest::newRow("half") << qint64(2) << qsizetype(4) << "50.0%";
    QTest::newRow("one of eight") << qint64(1) << qsizetype(8) << "12.5%";
    // Zero entries give 0.0% rather than a division by zero.
    QTest::newRow("no entries") << qint64(0) << qsizetype(0) << "0.0%";
    // One decimal, rounded: the figures a reader compares.
    QTest::newRow("one of 38") << qint64(1) << qsizetype(38) << "2.6%";
    // 5/152 is 3.289..., which rounds to 3.3.
    QTest::newRow("five of 152") << qint64(5) << qsizetype(152) << "3.3%";
    QTest::newRow("one of three") << qint64(1) << qsizetype(3) << "33.3%";
    QTest::newRow("two of three") << qint64(2) << qsizetype(3) << "66.7%";
}

void AnalysisLogicTest::frequencyIsShareInPercent()
{
    QFETCH(qint64, count);
    QFETCH(qsizetype, entries);
    QFETCH(QString, text);
    QCOMPARE(WordFrequencyModel::frequencyText(count, entries), text);
}

void AnalysisLogicTest::readabilityCells()
{
    InterfaceLanguage::setPreferredLocalisationOverride("zh-Hans");
    ReadabilityModel model;
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.readnameArray(), (QStringList{L("spell"), L("wordcount"), L("sentence"), L("Readingtime"),
                                                 L("Readingduration")}));
    QCOMPARE(model.index(0, 0).data().toString(), L("spell"));
    // Before any answer a Chinese interface counts characters.
    QCOMPARE(model.index(1, 0).data().toString(), L("readCharacters"));
    // Before any answer: the template text.
    QCOMPARE(model.index(3, 1).data().toString(), ReadabilityModel::templateText());
    QCOMPARE(model.headerData(1, Qt::Horizontal, ReadabilityModel::IdentifierRole).toString(),
             QString("readnumColumn"));
    QCOMPARE(model.index(1, 1).data(ReadabilityModel::IdentifierRole).toString(), QString("readnumCell"));

    // This Chinese answer fills spell errors 12, length 340 and reading-aloud time 3.5. The
    // missing sentence and reading-time fields become 0 and 0.00. Counts print as integers and
    // times with two decimals, each followed by a plus.
    const auto cn = RecordMapping::fromJson<AIReadCNList>(
        R"({"code":200,"data":[],"spellError":12,"wordcout":340,"readAloudTime":3.5})");
    QVERIFY(cn);
    model.setFigures(ReadabilityFigures::from(*cn));
    const QStringList values = {"12+", "340+", "0+", "0.00+", "3.50+"};
    for (int row = 0; row < 5; ++row)
        QCOMPARE(model.index(row, 1).data().toString(), values[row]);
    QCOMPARE(model.index(1, 0).data().toString(), L("readCharacters"));

    // The latest answer wins, whatever its language.
    const auto en =
        RecordMapping::fromJson<AIReadListEN>(R"({"code":200,"data":[],"readTime":1.005,"sentence":4})");
    QVERIFY(en);
    // The English answer replaces every figure. The missing spell errors go to 0, and readTime
    // 1.005 lands in the reading-time row with two decimals as 1.00.
    model.setFigures(ReadabilityFigures::from(*en));
    QCOMPARE(model.index(0, 1).data().toString(), QString("0+"));
    QCOMPARE(model.index(2, 1).data().toString(), QString("4+"));
    QCOMPARE(model.index(3, 1).data().toString(), QString("1.00+"));
    // An English answer counted words, whatever the interface language.
    QCOMPARE(model.index(1, 0).data().toString(), L("readWords"));
    // With no answer language, the length name follows the interface language. Passing true asks
    // for characters explicitly.
    QCOMPARE(ReadabilityNames::lengthName(std::nullopt), L("readCharacters"));
    InterfaceLanguage::setPreferredLocalisationOverride("en");
    QCOMPARE(ReadabilityNames::lengthName(std::nullopt), QString("Words"));
    QCOMPARE(ReadabilityNames::lengthName(true), QString("Characters"));
    InterfaceLanguage::setPreferredLocalisationOverride({});
}

void AnalysisLogicTest::progressTickAdvancesAllValuesAndWraps()
{
    AnalysisProgress progress;
    QSignalSpy changed(&progress, &AnalysisProgress::valuesChanged);
    // startPane resets its own pane and then ticks once at once, so every value has advanced one
    // step: summary by 1, sentiment by 5, read by 2.
    progress.startPane(AnalysisProgress::summary); // fires once at once
    QCOMPARE(changed.size(), 1);
    QCOMPARE(progress.value(AnalysisProgress::summary), 1.0);
    QCOMPARE(progress.value(AnalysisProgress::sentiment), 5.0);
    QCOMPARE(progress.value(AnalysisProgress::read), 2.0);
    // Nineteen more ticks make twenty. Sentiment at 5 per step hits 100, read at 2 per step
    // reaches 40, and summary at 1 per step reaches 20.
    for (int i = 0; i < 19; ++i)
        progress.countTime();
    // 20 ticks: sentiment and word cloud reached 100 and wrapped to 0.
    QCOMPARE(progress.value(AnalysisProgress::sentiment), 0.0);
    QCOMPARE(progress.value(AnalysisProgress::wordCloud), 0.0);
    QCOMPARE(progress.value(AnalysisProgress::read), 40.0);
    QCOMPARE(progress.value(AnalysisProgress::summary), 20.0);
    // Values advance for every pane, but only started panes count as running.
    QVERIFY(progress.isRunning(AnalysisProgress::summary));
    QVERIFY(!progress.isRunning(AnalysisProgress::sentiment));
    // Starting a pane restarts only its own value.
    progress.startPane(AnalysisProgress::read);
    QCOMPARE(progress.value(AnalysisProgress::read), 2.0);
    // The restart also ticks, so read is reset and advanced to 2 while summary goes from 20 to 21.
    QCOMPARE(progress.value(AnalysisProgress::summary), 21.0);
    progress.stopAll();
    QVERIFY(!progress.isRunning(AnalysisProgress::summary) && !progress.isRunning(AnalysisProgress::read));
}

void AnalysisLogicTest::pasteboard_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QStringList>("payloads");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<bool>("unsupported");
    QTest::newRow("empty") << QStringList{} << QStringList{} << "" << false << false;
    QTest::newRow("plain text") << QStringList{"text/plain"} << QStringList{"营销文案"} << "营销文案" << true
                                << false;
    // A URL whose plain text equals it is reported with a url: prefix. The CRLF ending the
    // uri-list line is not part of the result.
    QTest::newRow("URL with its own text")
        << QStringList{"text/uri-list", "text/plain"}
        << QStringList{"https://example.com/a\r\n", "https://example.com/a"} << "url: https://example.com/a"
        << true << false;
    // When the plain text differs from the URL, the later item, the text, is the result.
    QTest::newRow("URL then other text, last wins")
        << QStringList{"text/uri-list", "text/plain"} << QStringList{"https://example.com/a\r\n", "copy"}
        << "copy" << true << false;
    QTest::newRow("two URLs, the last wins")
        << QStringList{"text/uri-list"} << QStringList{"https://a.example/\r\nhttps://b.example/\r\n"}
        << "url: https://b.example/" << true << false;
    // A pasteboard holding only a format with no text sets unsupported and gives no text.
    QTest::newRow("image only") << QStringList{"image/png"} << QStringList{"\x89PNG"} << "" << false << true;
}

void AnalysisLogicTest::pasteboard()
{
    QFETCH(QStringList, formats);
    QFETCH(QStringList, payloads);
    QFETCH(QString, text);
    QFETCH(bool, hasText);
    QFETCH(bool, unsupported);
    QMimeData data;
    // Payloads pair with formats by position, so each row's two lists must be the same length.
    for (int i = 0; i < formats.size(); ++i)
        data.setData(formats[i], payloads[i].toUtf8());
    const PasteboardItems::Result result = PasteboardItems::paste(PasteboardItems::items(&data));
    QCOMPARE(result.unsupported, unsupported);
    QCOMPARE(result.text.has_value(), hasText);
    if (hasText)
        QCOMPARE(*result.text, text);
}

QTEST_GUILESS_MAIN(AnalysisLogicTest)
#include "AnalysisLogicTest.moc"
