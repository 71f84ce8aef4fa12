/*
 * Tests the keyword extractor, summarizer, title generator and IDF table on fixed texts using the
 * shared test resources. The Chinese keywords must match jieba's extract_tags output. English
 * keywords must drop function words and merge inflections, and English document frequency must
 * lift topical words above common ones. Chinese text full of Latin words must use the Chinese
 * table only. The summarizer and title tests check what the output keeps and how long it is. The
 * IDF tests check parsing and the median returned for unknown words.
 */
#include "EngineTestResources.h"
#include "Utf8.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace quorvane::engine;

namespace {
// One Chinese paragraph, used by both the jieba comparison and the Chinese title check.
const std::string kChinese = "自然语言处理是计算机科学领域与人工智能领域中的一个重要方向。它研究能实现人与计"
                             "算机之间用自然语言进行有效通信的"
                             "各种理论和方法。自然语言处理是一门融语言学、计算机科学、数学于一体的科学。";
}

// Expected: python3-jieba's jieba.analyse.extract_tags(text, topK=5) on the same text.
TEST(KeywordExtractor, matchesJiebaExtractTags)
{
    const auto &r = test::resources();
    // extractTags takes jieba's cut strings rather than the engine tokenizer's tokens, so its
    // input is the same as jieba's own.
    const auto tags = r.keywords->extractTags(r.jieba->cutToStrings(kChinese), 5);
    std::vector<std::string> words;
    for (const auto &k : tags)
        words.push_back(k.word);
    // The comparison includes order, so the ranking must match the expected list and not just the
    // set of words.
    EXPECT_EQ(words, (std::vector<std::string>{"自然语言", "计算机科学", "领域", "处理", "人工智能"}));
}

TEST(KeywordExtractor, skipsFunctionWordsInEnglish)
{
    const auto &r = test::resources();
    const std::string text =
        "The platform is fast. The platform is simple, and the platform is cheap for teams.";
    const auto tags = r.keywords->extract(r.tokenizer->tokenize(text), 3);
    ASSERT_FALSE(tags.empty());
    // platform occurs three times, as often as The/the. Ranking it first, and finding no "the"
    // anywhere, shows that function words are removed rather than just outweighed.
    EXPECT_EQ(tags[0].word, "platform");
    for (const auto &k : tags)
        EXPECT_NE(k.word, "the");
}

TEST(KeywordExtractor, countsInflectionsOfAnEnglishWordTogether)
{
    const auto &r = test::resources();
    const std::string text =
        "Teams love the campaign. Our campaigns convert. Every campaign gets a report, and reports help.";
    // campaign appears twice bare and once as campaigns; report and reports once each. Counting
    // the inflections under the base form puts campaign first.
    const auto tags = r.keywords->extract(r.tokenizer->tokenize(text), 10);
    std::vector<std::string> words;
    for (const auto &k : tags)
        words.push_back(k.word);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], "campaign");
    EXPECT_NE(std::find(words.begin(), words.end(), "report"), words.end());
    // The inflected forms must not appear as separate keywords.
    for (const char *inflected : {"campaigns", "reports"})
        EXPECT_EQ(std::find(words.begin(), words.end(), inflected), words.end()) << inflected;
}

// English words are weighed by their document frequency in the English table: a topical word
// outranks a common one that the text uses more often (plain term frequency would not).
TEST(KeywordExtractor, ranksATopicalEnglishWordAboveMoreFrequentCommonWords)
{
    const auto &r = test::resources();
    struct Case {
        std::string text;
        std::string topical;
        std::vector<std::string> common;
    };
    const std::vector<Case> cases = {
        {"Use the editor to make a newsletter. Use it daily, use it well, and make it yours: "
         "make a newsletter that people use.",
         "newsletter",
         {"use", "make"}},
        {"Make your work easy. We make tools that make work easy and make every deadline: the "
         "onboarding takes one day.",
         "onboarding",
         {"make", "work"}},
        {"The system uses files. A file system stores every file the user gives the system, and "
         "the brand guide is one file.",
         "brand",
         {"file", "system"}},
    };
    for (const auto &c : cases) {
        const auto tags = r.keywords->extract(r.tokenizer->tokenize(c.text), 10);
        // Gives the word's index in tags, or tags.size() when it is absent. An absent common word
        // therefore ranks below any topical word that was found.
        const auto rank = [&](const std::string &word) {
            return std::find_if(tags.begin(), tags.end(), [&](const auto &k) { return k.word == word; }) -
                   tags.begin();
        };
        // The topical word must be present, otherwise its rank of tags.size() could tie with an
        // absent common word.
        ASSERT_LT(rank(c.topical), static_cast<std::ptrdiff_t>(tags.size())) << c.text;
        for (const auto &word : c.common)
            EXPECT_LT(rank(c.topical), rank(word)) << word << " in: " << c.text;
    }
}

// Chinese copy thick with Latin words (commands, product names) is still weighed by jieba's
// table alone: its keywords are those of an extractor that has no English table.
TEST(KeywordExtractor, chineseTextWithManyLatinWordsKeepsJiebasTable)
{
    const auto &r = test::resources();
    // An extractor built from the Chinese IDF table alone serves as the reference. The served
    // extractor must match it word for word and weight for weight.
    const KeywordExtractor jiebaOnly(r.idf);
    // The second text also holds use and make, the common words of the English cases above,
    // alongside several product names.
    for (const std::string text : {
             "用 apt-get install nginx 安装 nginx，再用 systemctl enable nginx 和 systemctl start nginx "
             "启动服务。",
             "新款 iPhone Pro Max 支持 USB-C、Wi-Fi 7 和 Apple Intelligence，use make use make 价格不变。",
         }) {
        const auto tokens = r.tokenizer->tokenize(text);
        const auto served = r.keywords->extract(tokens, 10);
        const auto expected = jiebaOnly.extract(tokens, 10);
        ASSERT_EQ(served.size(), expected.size()) << text;
        for (std::size_t i = 0; i < served.size(); ++i) {
            EXPECT_EQ(served[i].word, expected[i].word) << text;
            // The weights are compared as well as the words, so equal rankings alone would not
            // pass.
            EXPECT_DOUBLE_EQ(served[i].weight, expected[i].weight) << text;
        }
    }
}

TEST(Summarizer, picksCentralSentencesInTextOrder)
{
    const auto &r = test::resources();
    const std::string text =
        "Our analytics platform helps marketing teams measure campaigns. "
        "The weather was nice on Tuesday. "
        "Marketing teams use the analytics platform to compare campaigns across channels. "
        "Campaigns that teams measure with the platform improve faster. "
        "Lunch was served at noon.";
    // summarize takes both the raw text and its tokens.
    const std::string summary = r.summarizer.summarize(text, r.tokenizer->tokenize(text));
    EXPECT_NE(summary.find("Marketing teams use the analytics platform"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("weather"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Lunch"), std::string::npos) << summary;
    // Both central sentences must be kept, and the earlier one must come first in the summary.
    EXPECT_LT(summary.find("Our analytics"), summary.find("Marketing teams use")) << "kept in text order";
}

TEST(TitleGenerator, shortHeadlineInTheTextsScript)
{
    const auto &r = test::resources();
    const std::string zh = kChinese;
    const std::string zhTitle = r.titles->generate(zh, r.tokenizer->tokenize(zh));
    EXPECT_FALSE(zhTitle.empty());
    const std::u32string zhChars = utf8::decode(zhTitle);
    // The Chinese title may exceed kMaxChineseChars by up to 8 code points, and must contain at
    // least one Han character.
    EXPECT_LE(zhChars.size(), TitleGenerator::kMaxChineseChars + 8);
    EXPECT_TRUE(std::any_of(zhChars.begin(), zhChars.end(), utf8::isHan));

    const std::string en =
        "Our analytics platform helps marketing teams measure every campaign across email, "
        "search and social channels, then turns the numbers into plain advice that busy "
        "managers can act on the same day without calling an analyst.";
    const std::string enTitle = r.titles->generate(en, r.tokenizer->tokenize(en));
    EXPECT_FALSE(enTitle.empty());
    // The English title only has to be non-empty and shorter in bytes than the text.
    EXPECT_LT(enTitle.size(), en.size());
}

// The median stands in for unknown words; jieba takes sorted(idf.values())[len // 2] over the
// distinct words, the last line of a repeated word winning.
TEST(IdfTable, valuesAndMedianAsJiebaComputesThem)
{
    struct Case {
        const char *file;
        double median;
        const char *word;
        double idf;
    };
    // The median is the value at index count / 2 of the sorted values. First case: 1 2 3, index 1,
    // so 2. Second: 1 2 3 4, index 2, so 3. Third: a keeps 5, giving values 2 and 5, index 1, so
    // 5. Fourth: 1.5 1.5 9, index 1, so 1.5. An empty file gives 0 for every word.
    const Case cases[] = {
        {"a 1.0\nb 3.0\nc 2.0\n", 2.0, "b", 3.0},
        {"a 4\nb 1\nc 3\nd 2", 3.0, "d", 2.0},         // even count, no final newline
        {"a 1\nb 2\na 5\n", 5.0, "a", 5.0},            // a repeated: its last value, counted once
        {"a 1.5\r\nb 1.50\r\nc 9\r\n", 1.5, "c", 9.0}, // one value written two ways
        {"", 0.0, "a", 0.0},
    };
    for (const Case &c : cases) {
        IdfTable table;
        table.load(c.file);
        EXPECT_DOUBLE_EQ(table.median(), c.median) << c.file;
        EXPECT_DOUBLE_EQ(table.idf(c.word), c.idf) << c.file;
        // Any word not in the table takes the median.
        EXPECT_DOUBLE_EQ(table.idf("unknown"), c.median) << c.file;
    }
    // jieba.analyse's own median over its idf.txt.
    EXPECT_DOUBLE_EQ(test::resources().idf.median(), 11.9547675029);
}
