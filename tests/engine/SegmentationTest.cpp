/*
 * Checks the Chinese segmenter and the word tokenizer from the shared test resources. The cuts are
 * compared with fixed expected strings. Each token's byte offsets must point back into the
 * original UTF-8. The tests also check the part-of-speech tags the client filters read and the
 * lower-cased base-form keys. Results are compared as one slash-joined string, so a failure shows
 * the whole cut at once.
 */
#include "EngineTestResources.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorvane::engine;

namespace {
// Joins the words with '/' and puts no separator before the first. An empty list gives an empty
// string, which is how the empty-input case passes. A token that is itself '/' shows as three
// slashes in a row, as in A///B.
std::string joined(const std::vector<std::string> &words)
{
    std::string out;
    for (const auto &w : words)
        out += (out.empty() ? "" : "/") + w;
    return out;
}
} // namespace

// Expected cuts are python3-jieba 0.42.1's jieba.cut output (default mode, HMM on).
TEST(JiebaSegmenter, cutsLikePythonJieba)
{
    // Each pair is an input text and its expected cut. Spaces and punctuation come back as tokens
    // of their own.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"我来到北京清华大学", "我/来到/北京/清华大学"},
        // 杭研 is not in the dictionary: the HMM has to find it.
        {"他来到了网易杭研大厦", "他/来到/了/网易/杭研/大厦"},
        {"小明硕士毕业于中国科学院计算所，后在日本京都大学深造",
         "小明/硕士/毕业/于/中国科学院/计算所/，/后/在/日本京都大学/深造"},
        {"Quorvane 2.0 发布了，支持SaaS团队的A/B测试！",
         "Quorvane/ /2.0/ /发布/了/，/支持/SaaS/团队/的/A///B/测试/！"},
        {"", ""},
    };
    const auto &jieba = *test::resources().jieba;
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(joined(jieba.cutToStrings(text)), expected) << text;
}

TEST(WordTokenizer, traditionalTextKeepsOriginalWordsAndOffsets)
{
    const std::string text = "我們的產品非常好用，價格也很便宜。";
    auto tokenized = test::resources().tokenizer->tokenize(text);
    // The keys the text does not spell (simplified forms) stay valid when the tokens move.
    const TokenizedText tokens = std::move(tokenized);
    std::vector<std::string> words;
    for (const auto &t : tokens) {
        words.push_back(std::string(t.text));
        // Each token's byte offset and length must slice the original traditional text back to
        // exactly that token's text.
        EXPECT_EQ(text.substr(t.byteOffset, t.byteLength), t.text);
    }
    // Segmented through the simplified forms (我们/产品/价格), reported as written.
    EXPECT_EQ(joined(words), "我們/的/產品/非常/好用/，/價格/也/很/便宜/。");
    // The key is the simplified form the segmenter matched, while text stays as written: 產品 in the
    // text, 产品 in the key.
    EXPECT_EQ(tokens[2].key, "产品");
}

TEST(WordTokenizer, tagsFunctionWordsAndPunctuationForTheClientFilters)
{
    struct Case {
        std::string text;
        std::string word;
        std::string tag;
    };
    const std::vector<Case> cases = {
        {"我们的产品在北京和上海都有。", "的", "u"},
        {"我们的产品在北京和上海都有。", "在", "p"},
        {"我们的产品在北京和上海都有。", "和", "c"},
        {"我们的产品在北京和上海都有。", "。", "w"},
        {"Teams ship faster with our platform, and clients love it.", "with", "p"},
        {"Teams ship faster with our platform, and clients love it.", "and", "c"},
        {"Teams ship faster with our platform, and clients love it.", "the", ""},
        {"Teams ship faster with our platform, and clients love it.", ",", "w"},
        {"Teams ship faster with our platform, and clients love it.", "platform", "n"},
    };
    for (const auto &c : cases) {
        const auto tokens = test::resources().tokenizer->tokenize(c.text);
        std::string tag;
        // If the word occurs more than once, the last match's tag wins. If no token matches, tag
        // stays empty.
        for (const auto &t : tokens)
            if (t.text == c.word)
                tag = std::string(t.tag());
        EXPECT_EQ(tag, c.tag) << c.text << " / " << c.word;
    }
}

TEST(WordTokenizer, keysAreBaseFormsInLowerCase)
{
    const std::string text = "Clients Helped us; the teams were running faster campaigns.";
    std::vector<std::string> keys;
    for (const auto &t : test::resources().tokenizer->tokenize(text))
        keys.push_back(std::string(t.key));
    // Clients becomes client, Helped becomes help, and teams and campaigns lose their plural s.
    // were, running and faster stay as written, and every key is lower-cased.
    EXPECT_EQ(joined(keys), "client/help/us/;/the/team/were/running/faster/campaign/.");
}

TEST(WordTokenizer, englishOffsetsPointIntoUtf8Text)
{
    const std::string text = "Café “crème” costs €5 — naïve buyers love it";
    // The text mixes ASCII with two-byte characters (é, ï) and three-byte ones (curly quotes,
    // euro, em dash). An offset counted in characters instead of bytes would slice the wrong
    // range.
    for (const auto &t : test::resources().tokenizer->tokenize(text)) {
        ASSERT_LE(t.byteOffset + t.byteLength, text.size());
        EXPECT_EQ(text.substr(t.byteOffset, t.byteLength), t.text);
        EXPECT_TRUE(utf8::isValid(t.text));
    }
}
