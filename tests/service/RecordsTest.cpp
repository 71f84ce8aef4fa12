/*
 * Checks RecordMapping::fromJson for each answer record type, without any network. Input that is
 * not a single JSON object, or that lacks a required key, yields an empty optional. A field
 * holding the wrong JSON type is left absent while the record still decodes. Arrays of nested
 * records drop the elements that fail to decode and keep the rest in their order. In
 * `requiredKeys` each row pairs a record type with a JSON text through a type-erased decoder.
 */
#include "service/AIDetectLangApi.h"
#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"
#include "service/AISentimentCNList.h"
#include "service/AISentimentListEn.h"
#include "service/AISummaryListEn.h"
#include "service/AIWordListCN.h"
#include "service/CreativeArrayModel.h"
#include "service/EmotionModel.h"
#include "service/GenerateTitleModel.h"
#include "service/KeyWordModel.h"
#include "service/PostArrayModel.h"
#include "service/SimilarityModel.h"
#include "service/SimilarityModelEn.h"
#include "service/SummaryCnListForPaas.h"

#include <QTest>

using RecordMapping::fromJson;

// Each answer shape decodes as its record says: exact keys, required keys, the
// JSON types each field takes, nested records and arrays that drop bad elements.
class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void requiredKeys_data()
    {
        QTest::addColumn<std::function<bool(QByteArray)>>("decodes");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        // The tag is a default-constructed record used only for its type; wrapping the decode in a
        // std::function lets rows of different record types share one column.
        auto is = [](auto tag) {
            using R = decltype(tag);
            return std::function<bool(QByteArray)>([](QByteArray j) { return fromJson<R>(j).has_value(); });
        };
        QTest::newRow("detect ok") << is(AIDetectLangApi{})
                                   << QByteArray(R"({"code":200,"data":{"lang":"en"}})") << true;
        // For the detection answer "data" is required, but a null value counts as present, and
        // "code" is not required at all.
        QTest::newRow("detect without data")
            << is(AIDetectLangApi{}) << QByteArray(R"({"code":200})") << false;
        QTest::newRow("detect, data null") << is(AIDetectLangApi{}) << QByteArray(R"({"data":null})") << true;
        QTest::newRow("title needs nothing") << is(GenerateTitleModel{}) << QByteArray("{}") << true;
        QTest::newRow("summary cn, data null")
            << is(SummaryCnListForPaas{}) << QByteArray(R"({"data":null})") << true;
        QTest::newRow("summary en without data")
            << is(AISummaryListEn{}) << QByteArray(R"({"code":200})") << false;
        // A "data" of the wrong type still satisfies the requirement that the key be present.
        QTest::newRow("sentiment cn") << is(AISentimentCNList{}) << QByteArray(R"({"data":1})") << true;
        QTest::newRow("sentiment en without data") << is(AISentimentListEn{}) << QByteArray("{}") << false;
        QTest::newRow("words without data") << is(AIWordListCN{}) << QByteArray(R"({"code":200})") << false;
        // A present "score" does not stand in for the missing "data".
        QTest::newRow("read cn without data") << is(AIReadCNList{}) << QByteArray(R"({"score":1})") << false;
        QTest::newRow("read en without data") << is(AIReadListEN{}) << QByteArray(R"({"score":1})") << false;
        QTest::newRow("emotion needs sentiment")
            << is(EmotionModel{}) << QByteArray(R"({"code":200})") << false;
        // Key names are matched exactly, so lowercase "pos" does not satisfy "POS".
        QTest::newRow("emotion en needs POS") << is(SimilarityModelEn{}) << QByteArray(R"({"pos":0.5})") << false;
        // "lenth" is present, but the required "duration4Read" is missing.
        QTest::newRow("quality needs duration4Read")
            << is(KeyWordModel{}) << QByteArray(R"({"lenth":3})") << false;
        QTest::newRow("similarity needs nothing") << is(SimilarityModel{}) << QByteArray("{}") << true;
        QTest::newRow("list needs app") << is(PostArrayModel{}) << QByteArray("{}") << false;
        // "app" must be present and not null; an empty array is accepted.
        QTest::newRow("list, app null") << is(CreativeArrayModel{}) << QByteArray(R"({"app":null})") << false;
        QTest::newRow("list, app empty") << is(PostArrayModel{}) << QByteArray(R"({"app":[]})") << true;
        QTest::newRow("not an object") << is(GenerateTitleModel{}) << QByteArray(R"(["title"])") << false;
        QTest::newRow("not JSON") << is(GenerateTitleModel{}) << QByteArray("<html>") << false;
        // Text after the closing brace makes the whole input fail, not only the part after the
        // object.
        QTest::newRow("trailing garbage") << is(GenerateTitleModel{}) << QByteArray("{} x") << false;
    }
    void requiredKeys()
    {
        QFETCH(std::function<bool(QByteArray)>, decodes);
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QCOMPARE(decodes(json), ok);
    }

    void detect_nestedRecordWithoutLang_leavesDataEmpty()
    {
        // The nested object lacks "lang", so the nested record fails to decode. The outer record
        // still decodes, with `data` left empty.
        const auto answer = fromJson<AIDetectLangApi>(R"({"code":200,"data":{"language":"en"}})");
        QVERIFY(answer);
        QCOMPARE(answer->code, 200);
        QVERIFY(!answer->data);
        const auto good = fromJson<AIDetectLangApi>(R"({"code":200,"data":{"lang":"zh_cht"}})");
        QCOMPARE(good->data->lang, QString("zh_cht"));
    }

    void fieldTypes_areStrict()
    {
        // Strings refuse numbers, integers refuse strings and fractions, numbers are floats.
        const auto read = fromJson<AIReadCNList>(
            R"({"code":"200","score":"80","wordcout":12.5,"spellError":3.0,"sentence":true,"readTime":0.1,)"
            R"( "readAloudTime":1e40,"data":[]})");
        QVERIFY(read);
        // The string "200" is not accepted for an integer field, so code is absent.
        QVERIFY(!read->code);
        QVERIFY(!read->score);
        // 12.5 is refused by an integer field, while 3.0 is taken as the integer 3.
        QVERIFY(!read->wordcout);
        QCOMPARE(read->spellError, 3);
        QVERIFY(!read->sentence);
        QCOMPARE(*read->readTime, 0.1f);
        // A float field keeps a value beyond float range as infinity.
        QVERIFY(read->readAloudTime); // out of float range: kept as infinity, not dropped
        const auto title = fromJson<GenerateTitleModel>(R"({"code":200,"title":42})");
        QCOMPARE(title->code, 200);
        QVERIFY(!title->title);
        // Unlike the float field above, `freq` is dropped when the value is too large for it.
        const auto huge = fromJson<WordFreqModel>(R"({"word":"a","freq":1e300})");
        QVERIFY(!huge->freq);
    }

    void summaryEn_codeAsString_isAbsent()
    {
        const auto answer = fromJson<AISummaryListEn>(R"({"code": "200", "data": "x"})");
        QVERIFY(answer);
        // Only the wrongly typed "code" is lost; the required "data" still decodes.
        QVERIFY(!answer->code);
        QCOMPARE(answer->data, QString("x"));
    }

    void readEn_keepsValidChecksInOrder()
    {
        // Of the five data elements, {"success":true} and "junk" are dropped and the other three
        // are kept. Of the four edits, the one without "tgt" and the bare 7 are dropped, and the
        // last stays with `pos` absent because its "pos" is a string.
        const auto answer = fromJson<AIReadListEN>(
            R"({"code":200,"score":71.5,"wordcout":40,"spellError":2, "sentence":3,"readTime":9.5,"readAloudTime":14, "data":[{"success":true}, {"result":{"edits":[{"tgt":"their","src":"there","pos":4,"type":"Spelling","confidence":0.9}, {"src":"no tgt"}, 7, {"tgt":"a","pos":"5"}],"success":true,"tracerId":"t1"},"tracerId":"x"}, "junk", {"result":{"tracerId":"no edits"}}, {"result":{"edits":[]}}]})");
        QVERIFY(answer);
        QCOMPARE(answer->score, 71.5f);
        QCOMPARE(answer->wordcout, 40);
        QCOMPARE(answer->readAloudTime, 14.0f);
        // The element without "result" is dropped; the one whose result lacks "edits"
        // stays, with its result absent.
        QCOMPARE(answer->data->size(), 3);
        // Index 0 is the second source element, because the first one was dropped.
        const AIReadresultEN &result = *answer->data->at(0).result;
        QCOMPARE(result.tracerId, QString("t1"));
        QCOMPARE(result.success, true);
        QCOMPARE(result.edits->size(), 2);
        const AIReadeditsEN &edit = result.edits->at(0);
        QCOMPARE(edit.tgt, QString("their"));
        QCOMPARE(edit.src, QString("there"));
        QCOMPARE(edit.pos, 4);
        QCOMPARE(edit.type, QString("Spelling"));
        QCOMPARE(edit.confidence, 0.9f);
        // The "pos" given as the string "5" is left absent; it is not converted.
        QVERIFY(!result.edits->at(1).pos);
        QVERIFY(!answer->data->at(1).result);
        QVERIFY(answer->data->at(2).result->edits->isEmpty());
    }

    void readCn_keepsThePassageArrays()
    {
        // Data is an array of arrays. The object element is dropped and the empty array is kept,
        // which gives 2, and inner values stay raw JSON.
        const auto answer = fromJson<AIReadCNList>(
            R"({"code":200,"data":[[{"ori_frag":"错字"},1],{"ori_frag":"not an array"},[]]})");
        QCOMPARE(answer->data->size(), 2);
        QCOMPARE(answer->data->at(0).at(0).toObject().value("ori_frag").toString(), QString("错字"));
    }

    void otherShapes()
    {
        const auto summary =
            fromJson<SummaryCnListForPaas>(R"({"code":200,"data":{"log_id":123456789,"summary":"摘要"}})");
        QCOMPARE(summary->data->summary, QString("摘要"));
        // log_id is a float field, so the integer is read as a float.
        QCOMPARE(summary->data->log_id, 123456789.0f);

        const auto cn = fromJson<AISentimentCNList>(
            R"({"code":200,"data":{"positive_prob":0.8,"confidence":0.6,"negative_prob":0.2,"sentiment":2}})");
        QCOMPARE(cn->data->sentiment, 2.0f);
        QCOMPARE(cn->data->negative_prob, 0.2f);
        const auto en = fromJson<AISentimentListEn>(
            R"({"code":200,"data":{"neutral":0.1,"positive":0.7,"negative":0.2}})");
        QCOMPARE(en->data->positive, 0.7f);

        const auto words = fromJson<AIWordListCN>(
            R"({"code":200,"data":[{"item":"营销","pos":"n","byte_offset":0, "byte_length":6,"basic_words":["营","销",3],"loc_details":[],"ne":"","uri":"","formal":""},"x",{"item":"好"}]})");
        // "x" is dropped. An element with only "item" still decodes.
        QCOMPARE(words->data->size(), 2);
        // The string list keeps only the string entries and drops the number 3.
        QCOMPARE(words->data->at(0).basic_words, QStringList({"营", "销"}));
        QCOMPARE(words->data->at(0).byte_length, 6);
        QCOMPARE(words->data->at(1).item, QString("好"));

        const auto emotion =
            fromJson<EmotionModel>(R"({"sentiment":1,"positive_probs":0.9,"negative_probs":0.1})");
        QCOMPARE(emotion->sentiment, 1);
        // "code" is not required here and stays absent when missing.
        QVERIFY(!emotion->code);
        // This record reads uppercase keys.
        const auto simiEn = fromJson<SimilarityModelEn>(R"({"code":200,"POS":0.5,"NEG":0.25,"NEU":0.25})");
        QCOMPARE(simiEn->NEG, 0.25f);

        const auto quality = fromJson<KeyWordModel>(
            R"({"lenth":120,"duration4Read":30.5,"duration4Aloud":50, "sentenceAvLenth":12.25,"keywords":[{"word":"sale","weights":0.4},{"weights":"x"}], "wordFreq":[{"word":"sale","freq":3},null]})");
        QCOMPARE(quality->lenth, 120);
        QCOMPARE(quality->keywords->size(), 2);
        // A wrong-typed "weights" leaves the field absent but keeps the keyword, so there are
        // still 2 keywords. The null wordFreq element is dropped, leaving 1.
        QVERIFY(!quality->keywords->at(1).weights);
        QCOMPARE(quality->wordFreq->size(), 1);
        QCOMPARE(quality->wordFreq->at(0).freq, 3);

        const auto simi =
            fromJson<SimilarityModel>("{\"code\":200,\"data\":[{\"content\":\"passage\",\"index\":0,\"distance\":3,"
                                "\"similarity\":0.75,\"url\":\"https://example.org/a\"}]}");
        QCOMPARE(simi->data->at(0).similarity, 0.75f);
        QCOMPARE(simi->data->at(0).url, QString("https://example.org/a"));
        // A non-array "data" leaves `data` absent without failing the record.
        QVERIFY(!fromJson<SimilarityModel>(R"({"data":"none"})")->data);
    }

    void contentLists_dropItemsWithoutPostId()
    {
        // JSON keys map to differently named fields: "app" to category, "post_id" to id, "title"
        // to name and "imageUrl" to url_image. Elements with "post_id" missing or null are
        // dropped; the numeric one is kept.
        const auto list = fromJson<PostArrayModel>(
            R"({"app":[ {"post_id":"1","title":"First","imageUrl":"i","res":"r.zip","limit":2.5,"post_status":"publish","postUrl":"u"}, {"title":"no id"}, {"post_id":null,"title":"null id"}, {"post_id":3,"title":"numeric id","limit":"x"}]})");
        QVERIFY(list);
        QCOMPARE(list->category->size(), 2);
        QCOMPARE(list->category->at(0).id, QString("1"));
        QCOMPARE(list->category->at(0).name, QString("First"));
        QCOMPARE(list->category->at(0).limit, 2.5);
        QCOMPARE(list->category->at(0).url_image, QString("i"));
        // A wrong type leaves its field empty; the element still decodes.
        QVERIFY(!list->category->at(1).id);
        QCOMPARE(list->category->at(1).name, QString("numeric id"));
        QVERIFY(!list->category->at(1).limit);
        // The template list uses the same "app" and "post_id" mapping, with "res" read as a
        // string.
        const auto templates = fromJson<CreativeArrayModel>(R"({"app":[{"post_id":"7","res":"t.psd"}]})");
        QCOMPARE(templates->category->at(0).res, QString("t.psd"));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(RecordsTest)
#include "RecordsTest.moc"
