/*
 * Tests request parsing, the Python-literal reader used for jieba model files, the UTF-8 helpers
 * and the layouts of the IDF table. RequestParser::parse returns a status for each body: 200 for
 * an object with a string under the requested key and a lang that is absent, null, 0 or 1; 400 for
 * other shapes, types, invalid UTF-8 or an empty body; 413 past kMaxBodyBytes. PythonLiteral is
 * checked both as a tree and as a stream of outer-key, inner-key and number triples, which must
 * equal the tree's numbers in order.
 */
#include "IdfTable.h"
#include "PythonLiteral.h"
#include "RequestParser.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace quorvane::engine;

TEST(RequestParser, acceptsAndRejectsBodies)
{
    struct Case {
        std::string body;
        std::string key;
        int status;
    };
    // The key being asked for matters: a body with only content fails when text is requested. A
    // lang given as the string "1" fails, as does the number 7.
    const std::vector<Case> cases = {
        {R"({"content":"hello","targetContent":"hello"})", "content", 200},
        {R"({"content":"","lang":1})", "content", 200},
        {R"({"text":"标题"})", "text", 200},
        {R"({"content":"x","lang":null})", "content", 200},
        {"not json", "content", 400},
        {R"(["content"])", "content", 400},
        {R"({"targetContent":"x"})", "content", 400},
        {R"({"content":42})", "content", 400},
        {R"({"content":"x","lang":"1"})", "content", 400},
        {R"({"content":"x","lang":7})", "content", 400},
        {R"({"content":"x"})", "text", 400},
        {"{\"content\":\"\xff\xfe\"}", "content", 400},
        {"{\"content\":\"\xed\xa0\x80\"}", "content", 400}, // encoded surrogate
        {std::string(70, '[') + std::string(70, ']'), "content", 400},
        {"", "content", 400},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RequestParser::parse(c.body, c.key).status, c.status) << c.body;
    const auto r = RequestParser::parse(R"({"content":"Caf\u00e9","lang":0})", "content");
    EXPECT_EQ(r.text, "Café");
    EXPECT_EQ(r.lang, 0);
}

TEST(RequestParser, oversizedBodyIs413)
{
    // The content alone is kMaxBodyBytes long, so the wrapper's 14 bytes push the body past the
    // limit.
    const std::string body = "{\"content\":\"" + std::string(RequestParser::kMaxBodyBytes, 'a') + "\"}";
    EXPECT_EQ(RequestParser::parse(body, "content").status, 413);
}

TEST(PythonLiteral, readsJiebaModelSyntax)
{
    const auto v = PythonLiteral::parseAssignment("from __future__ import unicode_literals\nP={'B': "
                                                  "{'\\u4e00': -3.65, 'E': -3.14e+100},\n ('B', 'a'): ()}");
    ASSERT_EQ(v.kind, PythonLiteral::Kind::Dict);
    ASSERT_EQ(v.keys.size(), 2u);
    ASSERT_EQ(v.values.size(), 2u);
    EXPECT_EQ(v.keys[0].text, "B");
    EXPECT_EQ(v.values[0].keys[0].text, "一");
    EXPECT_DOUBLE_EQ(v.values[0].values[0].number, -3.65);
    EXPECT_DOUBLE_EQ(v.values[0].values[1].number, -3.14e100);
    EXPECT_EQ(v.keys[1].kind, PythonLiteral::Kind::Tuple);
    EXPECT_EQ(v.keys[1].items.size(), 2u);
    EXPECT_THROW(PythonLiteral::parse("{'a': "), std::runtime_error);
    EXPECT_THROW(PythonLiteral::parse("'unterminated"), std::runtime_error);
    // 100000 open parentheses must end in a runtime_error.
    EXPECT_THROW(PythonLiteral::parse(std::string(100000, '(')), std::runtime_error);
}

TEST(PythonLiteral, streamsNestedNumbersAsTheTreeHasThem)
{
    const std::string source =
        "P={'B': {'\\u4e00': -3.65, 'E': -3.14e+100},\n 'S': {}, 'M': {'\\u4e8c': +2.5,}}";
    const auto tree = PythonLiteral::parseAssignment(source);
    std::vector<std::tuple<std::string, std::string, double>> expected, streamed;
    // The expected triples are taken from the tree: 'S' is an empty dict and adds nothing, and the
    // trailing comma after +2.5 is accepted, which leaves 3 triples.
    for (std::size_t i = 0; i < tree.keys.size(); ++i)
        for (std::size_t j = 0; j < tree.values[i].keys.size(); ++j)
            expected.emplace_back(tree.keys[i].text, tree.values[i].keys[j].text,
                                  tree.values[i].values[j].number);
    PythonLiteral::forEachNestedNumber(source, [&](std::string_view outer, std::string_view inner, double v) {
        streamed.emplace_back(std::string(outer), std::string(inner), v);
    });
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(streamed, expected);
    const auto ignore = [](std::string_view, std::string_view, double) {
    };
    // Bad inputs: an unclosed dict, an outer value that is not a dict, a missing colon, and no
    // assignment at all.
    for (const char *bad : {"P={'B': {'a': 1", "P={'B': 1}", "P={'B' {}}", "no assignment"})
        EXPECT_THROW(PythonLiteral::forEachNestedNumber(bad, ignore), std::runtime_error) << bad;
}

TEST(Utf8, validatesAndDecodes)
{
    EXPECT_TRUE(utf8::isValid("héllo 世界 😀"));
    EXPECT_FALSE(utf8::isValid("\xc0\xaf"));         // overlong
    EXPECT_FALSE(utf8::isValid("\xf4\x90\x80\x80")); // past U+10FFFF
    EXPECT_FALSE(utf8::isValid("\xe4\xb8"));         // truncated
    std::vector<std::size_t> offsets;
    EXPECT_EQ(utf8::decode("a世😀", &offsets), U"a世😀");
    // Offsets are the byte start of each code point plus the total length: a is 1 byte, 世 is 3 and
    // the emoji is 4, giving 0, 1, 4, 8.
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 4, 8}));
    EXPECT_EQ(utf8::encode(U"a世😀"), "a世😀");
}

// Unknown words: jieba's median for its table; the largest value for a table that lists every
// word seen more than once (an unknown word is rarer still). Provenance lines are not words.
TEST(IdfTable, valuesUnknownWordsAsTheTableAsks)
{
    // The median of 0.01, 0.6, 0.7, 6.4 sorted is index 2, so 0.7; the largest value is 6.4. The #
    // line is not an entry, so there are 4 entries and "#" is looked up as an unknown word.
    const std::string table = "# made by a script from N documents\nthe 0.01\nuse 0.7\nfile 0.6\nbrand 6.4\n";
    struct Case {
        IdfTable::UnknownWords unknown;
        double expected;
    };
    for (const auto &c :
         {Case{IdfTable::UnknownWords::Median, 0.7}, Case{IdfTable::UnknownWords::Largest, 6.4}}) {
        IdfTable idf;
        idf.load(table, c.unknown);
        EXPECT_EQ(idf.size(), 4u);
        EXPECT_DOUBLE_EQ(idf.idf("brand"), 6.4);
        EXPECT_DOUBLE_EQ(idf.idf("newsletter"), c.expected);
        EXPECT_DOUBLE_EQ(idf.idf("#"), c.expected);
    }
}

// Our English table puts the idf first; it reads as the same table.
TEST(IdfTable, readsTheIdfFirstLayoutAlike)
{
    IdfTable idf;
    idf.load("# made by a script\n0.01 the\n0.7 use\n6.4 brand\n", IdfTable::UnknownWords::Largest,
             IdfTable::Columns::IdfThenWord);
    EXPECT_EQ(idf.size(), 3u);
    EXPECT_DOUBLE_EQ(idf.idf("the"), 0.01);
    EXPECT_DOUBLE_EQ(idf.idf("brand"), 6.4);
    // With IdfThenWord, the first column is the value, so "0.7" is not a key and gets the
    // unknown-word value.
    EXPECT_DOUBLE_EQ(idf.idf("0.7"), 6.4); // a number is not a word of this layout
}
