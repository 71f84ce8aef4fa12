/*
 * Checks that JsonWriter produces exactly the bytes of nlohmann::json's compact dump in three
 * settings: awkward strings written as values and as keys, nested empty and non-empty containers
 * with the extreme 64-bit integers, and the whole /keyPhraseCn answer of NlpService. For the key
 * phrase check, keyPhraseTree rebuilds the answer as a json tree. It uses the same tokenizer,
 * keyword extractor and dictionary from the shared test resources. The tree is then dumped and
 * compared with the service body. Every comparison goes through nlohmannDump, so the writer must
 * match that one fixed form.
 */
#include "JsonWriter.h"
#include "EngineTestResources.h"
#include "NlpService.h"
#include "TextAnalysis.h"
#include "Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

using namespace quorvane::engine;
using nlohmann::json;

namespace {
std::string nlohmannDump(const json &j)
{
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Strings whose escaping differs between careless writers: every short escape, the other control
// bytes, bytes JSON may leave raw, and malformed UTF-8 that nlohmann replaces.
const std::vector<std::string> &awkwardStrings()
{
    // A function-local static is built on the first call and returned by reference after that. The
    // nul entry passes its length explicitly, because the const char* constructor would stop at
    // the nul and drop " byte".
    static const std::vector<std::string> strings = {
        "",
        "plain words",
        "say \"hi\"",
        "back\\slash and /slash",
        "\b\f\n\r\t",
        std::string("nul\0byte", 8),
        "\x01\x1f unit separator",
        "\x7f delete",
        "line\xe2\x80\xa8separator\xe2\x80\xa9",
        "emoji \xf0\x9f\x98\x80 and 营销",
        "\xff",
        "truncated \xc3",
        "overlong \xc0\xaf",
        "surrogate \xed\xa0\x80 half",
        "cut emoji \xf0\x9f\x98",
        "\x01\xff\"mixed\\",
    };
    return strings;
}

// Passed to NlpService as a function, so each call hands out a non-owning pointer to the same
// resources. The empty deleter means no shared_ptr ever deletes them.
std::shared_ptr<const EngineResources> sharedTestResources()
{
    // The test resources live for the whole binary: no ownership to share.
    return std::shared_ptr<const EngineResources>(&test::resources(), [](const EngineResources *) {});
}

// The key phrase answer as a json tree, the way the engine built it before it wrote the answer
// directly: each occurrence of a keyword with the dictionary words inside it.
json keyPhraseTree(const EngineResources &r, const std::string &text)
{
    // The keywords are chosen over the whole text, asking for TextAnalysis::kKeywords of them.
    // Only their word strings matter from here on, and they are gathered into a set for membership
    // tests.
    const TokenizedText tokens = r.tokenizer->tokenize(text);
    const auto keywords = r.keywords->extract({tokens.data(), tokens.size()}, TextAnalysis::kKeywords);
    std::unordered_set<std::string_view> top;
    for (const auto &k : keywords)
        top.insert(k.word);
    json data = json::array();
    // Tokens are walked in text order, so every occurrence of a top keyword becomes an entry, not
    // each keyword once.
    for (const Token &t : tokens) {
        // The cap is checked before each push, so data never holds more than 400 entries. The
        // manyKeywords case reaches exactly 400.
        if (data.size() >= 400)
            break;
        // Tokens are matched by their key, not their text. Function words are dropped even when
        // they are among the keywords.
        if (!top.count(t.key) || t.isFunctionWord())
            continue;
        json words = json::array();
        const std::u32string cps = utf8::decode(t.key);
        // Only Han tokens whose key has 3 to 16 code points are searched. Each substring from
        // length 2 up to one less than the whole is tried, shortest first and left to right. For a
        // 4-code-point key that is 3 pairs (i = 0, 1, 2), then 2 triples (i = 0, 1).
        if (t.isHan && cps.size() >= 3 && cps.size() <= 16) {
            const std::u32string original = utf8::decode(t.text);
            for (std::size_t len = 2; len < cps.size(); ++len)
                for (std::size_t i = 0; i + len <= cps.size(); ++i) {
                    // The lookup uses the key's code points, but the pushed word is cut from
                    // t.text at the same positions, so the sub-word is spelled as the text spells
                    // it.
                    const auto *e = r.dictionary.find(utf8::encode(std::u32string_view(cps).substr(i, len)));
                    // Dictionary entries with a frequency of zero are treated as absent.
                    if (e && e->freq > 0)
                        words.push_back(utf8::encode(std::u32string_view(original).substr(i, len)));
                }
        }
        // When the search finds nothing, or was not run, the token's own text is its only basic
        // word. This keeps basic_words from ever being empty.
        if (words.empty())
            words.push_back(t.text);
        // The raw tag decides the named-entity label: nr, ns and nt map to PER, LOC and ORG, and
        // any other tag gives an empty string.
        const std::string_view raw = t.rawTag();
        data.push_back({{"item", t.text},
                        {"pos", t.tag()},
                        {"byte_offset", t.byteOffset},
                        {"byte_length", t.byteLength},
                        {"basic_words", words},
                        {"formal", t.key},
                        {"ne", raw == "nr"   ? "PER"
                               : raw == "ns" ? "LOC"
                               : raw == "nt" ? "ORG"
                                             : ""},
                        {"loc_details", json::array()},
                        {"uri", ""}});
    }
    return {{"code", 200}, {"data", data}};
}
} // namespace

// Each string is written once as a lone value and once as an object key, since keys need the same
// escaping. On failure the message prints the ASCII-escaped dump so the unprintable bytes can be
// seen.
TEST(JsonWriter, stringsAndKeysAreEscapedAsNlohmannDumpsThem)
{
    for (const std::string &s : awkwardStrings()) {
        JsonWriter value;
        value.string(s);
        EXPECT_EQ(value.text(), nlohmannDump(json(s)))
            << json(s).dump(-1, ' ', true, json::error_handler_t::replace);

        JsonWriter object;
        object.beginObject().key(s).integer(1).endObject();
        EXPECT_EQ(object.text(), nlohmannDump(json{{s, 1}}));
    }
}

TEST(JsonWriter, nestedContainersAndIntegersMatchNlohmannsCompactDump)
{
    // kMin's magnitude has no positive int64 counterpart, so printing it checks that the writer
    // does not negate before formatting.
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const json expected = {
        {"a", json::array()},
        {"b", json::object()},
        {"c", {1, -2, 0, {{"d", "x"}, {"e", json::array({json::array()})}}, json::array()}},
        {"f", kMin},
        {"g", kMax},
        {"h", "last"}};
    JsonWriter out;
    out.beginObject();
    out.key("a").beginArray().endArray();
    out.key("b").beginObject().endObject();
    out.key("c").beginArray().integer(1).integer(-2).integer(0);
    // An object nested in the array, holding an array that contains only an empty array.
    out.beginObject()
        .key("d")
        .string("x")
        .key("e")
        .beginArray()
        .beginArray()
        .endArray()
        .endArray()
        .endObject();
    // The first endArray closes the empty array just opened. The second closes c's array.
    out.beginArray().endArray().endArray();
    out.key("f").integer(kMin).key("g").integer(kMax).key("h").string("last");
    out.endObject();
    EXPECT_EQ(out.take(), nlohmannDump(expected));
}

TEST(NlpService, keyPhraseAnswerIsByteForByteTheJsonTreesDump)
{
    struct Case {
        const char *name;
        std::string text;
    };
    std::string manyKeywords;
    // Repeating one sentence past 40000 bytes gives far more than 400 keyword occurrences, so this
    // case hits the cap.
    while (manyKeywords.size() < 40'000)
        manyKeywords += "营销平台帮助中小企业提升转化率，营销文案吸引客户。";
    const std::vector<Case> cases = {
        {"Chinese", "中华人民共和国国务院发布了新的营销规定。北京和上海的市场部文案起了很大作用。"
                    "我们的营销平台帮助中小企业提升转化率。客户非常满意，但是物流有点慢！"},
        {"traditional", "中華人民共和國國務院發布了新的營銷規定。我們的營銷平台幫助中小企業提升轉化率。"},
        {"English",
         "Our marketing platform helps small teams lift conversion. Customers love the \"support\" "
         "team,\tbut shipping is slow!\nClear marketing copy makes every campaign easier."},
        {"mixed, with quotes and control characters",
         "我们的App帮助marketing团队提升conversion转化率。\"引号\"和\\反斜杠\x01控制字符\xe2\x80\xa8分隔"
         "\xf0\x9f\x98\x80表情。营销平台帮助中小企业。"},
        {"more occurrences than an answer holds", manyKeywords},
    };
    const NlpService service(sharedTestResources, {}, std::chrono::milliseconds(0));
    bool searchedInsideWords = false;
    for (const Case &c : cases) {
        const json expected = keyPhraseTree(test::resources(), c.text);
        ASSERT_FALSE(expected["data"].empty()) << c.name;
        // An entry has more than one basic word only when the inner dictionary search found words,
        // so this flag records that the search ran.
        for (const json &entry : expected["data"])
            searchedInsideWords |= entry["basic_words"].size() > 1;

        // The request is built with nlohmann's dump, so quotes and control bytes in the text reach
        // the parser JSON-escaped.
        const auto answer = service.handle("/keyPhraseCn", json{{"content", c.text}}.dump());
        EXPECT_EQ(answer.status, 200) << c.name;
        EXPECT_EQ(answer.body, nlohmannDump(expected)) << c.name;
    }
    // The cases reach the search for dictionary words inside longer ones, and the answer's cap.
    EXPECT_TRUE(searchedInsideWords);
    // Checks on the tree that the long case really filled the answer up to its cap of 400.
    EXPECT_EQ(keyPhraseTree(test::resources(), manyKeywords)["data"].size(), 400u);
}
