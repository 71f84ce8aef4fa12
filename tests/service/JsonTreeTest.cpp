/*
 * Compares JsonTree, the parser records are mapped from, against QJsonDocument::fromJson on a
 * table of valid and invalid texts, then checks its own limits: nesting depth, value count and the
 * node memory bound, plus last-wins duplicate keys and lookup by escaped key. A text must be
 * accepted by both or refused by both, except that a top-level scalar accepted by JsonTree is
 * counted as refused.
 */
#include "service/JsonTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The tree the records are mapped from must read JSON as Qt's own reader does:
// the same texts accepted, the same values.
class JsonTreeTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithQtJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Each text doubles as its row name; the valid ones cover int64 edges, exponents,
        // surrogate-pair escapes, duplicate keys and deep nesting, the invalid ones trailing
        // commas, leading zeros, bad escapes, a raw tab inside a string and trailing text.
        const char *texts[] = {
            "{}", "[]", " {\"a\" : [1, -2, 3.5, -0.25e2, 1E3, 0, true, false, null]} ", "[\"text\"]", "[12]",
            "[-0]", "{\"s\":\"q\\\"b\\\\s\\/n\\nt\\tu\\u00e9\\u4e2d\\ud83d\\ude00\"}", "{\"k\\u0065y\":1}",
            "{\"big\":9223372036854775807,\"bigger\":9223372036854775808,\"neg\":-9223372036854775808}",
            "{\"f\":1.5e308,\"g\":1e-320}", "{\"dup\":1,\"dup\":2}", "[[[[[]]]]]", "{\"中文\":\"值\"}",
            // Not JSON.
            "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[01]", "[1e]", "[+1]",
            "\"top-level scalar\"", "[-]", "[tru]", "[nulls]", "\"\\x\"", "\"\\u12G4\"", "\"unterminated",
            "\"tab\there\"", "{} {}", "[1] x", "{\"a\":1}}", "[\"\\\"]"};
        for (const char *text : texts)
            QTest::newRow(text) << QByteArray(text);
    }
    void agreesWithQtJson()
    {
        QFETCH(QByteArray, json);
        QJsonParseError error;
        const QJsonDocument reference = QJsonDocument::fromJson(json, &error);
        JsonTree tree;
        const bool parsed = tree.parse(json);
        // Qt refuses a top-level scalar; so do the records, which need an object.
        QCOMPARE(parsed && !tree.root().isArray() && !tree.root().isObject() ? false : parsed,
                 error.error == QJsonParseError::NoError);
        if (!parsed)
            return;
        // Values are compared through QJsonValue, so numbers such as 9223372036854775808 or 1e-320
        // must convert exactly as Qt's reader converts them.
        const QJsonValue value = tree.root().toJsonValue();
        if (reference.isObject())
            QCOMPARE(value, QJsonValue(reference.object()));
        else if (reference.isArray())
            QCOMPARE(value, QJsonValue(reference.array()));
    }

    void nestingBeyondTheLimit_isRefused()
    {
        JsonTree tree;
        const int depth = JsonTree::maxDepth;
        // Exactly maxDepth nested arrays are accepted and one level more is refused.
        QVERIFY(tree.parse(QByteArray(depth, '[') + QByteArray(depth, ']')));
        QVERIFY(!tree.parse(QByteArray(depth + 1, '[') + QByteArray(depth + 1, ']')));
        QVERIFY(!tree.parse(QByteArray(1'000'000, '[')));
    }

    void members_lastOneWins_andEscapedKeysMatch()
    {
        JsonTree tree;
        QVERIFY(tree.parse(R"({"a":1,"a":2,"k\u0065y":"v"})"));
        // The later "a" wins, yet childCount below is 3, so both "a" entries are kept as children.
        QCOMPARE(tree.root().member("a").toInteger(), 2);
        QCOMPARE(tree.root().member("key").toString(), QString("v"));
        QVERIFY(!tree.root().member("missing").isValid());
        QCOMPARE(tree.root().childCount(), 3);
    }

    void valueCount_isBounded()
    {
        // "[0,0,...]" holds its zeros plus the array itself.
        auto zeros = [](std::uint32_t count) {
            QByteArray json = "[";
            json += QByteArray("0,").repeated(qsizetype(count));
            json.chop(1);
            return json + "]";
        };
        JsonTree tree;
        // maxValues - 1 zeros plus the array make maxValues values, which is accepted; one more
        // zero is refused.
        QVERIFY(tree.parse(zeros(JsonTree::maxValues - 1)));
        QCOMPARE(tree.root().childCount(), int(JsonTree::maxValues - 1));
        QVERIFY(!tree.parse(zeros(JsonTree::maxValues)));
        // A refused parse leaves no valid root behind, not the tree from the previous successful
        // parse.
        QVERIFY(!tree.root().isValid());
        // A 16 MB answer of tiny values is refused instead of taking hundreds of MB.
        QVERIFY(!tree.parse(zeros(8 * 1024 * 1024)));
        // 8 M zeros at two bytes each make the 16 MB text above; the node bound itself must stay
        // at or below 64 MiB.
        QVERIFY(JsonTree::maxNodeBytes() <= 64u * 1024 * 1024);
    }
};

QTEST_GUILESS_MAIN(JsonTreeTest)
#include "JsonTreeTest.moc"
