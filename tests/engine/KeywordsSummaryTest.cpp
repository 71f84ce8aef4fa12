#include "EngineTestResources.h"
#include "Utf8.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace quorvane::engine;

namespace {
const std::string kChinese = "自然语言处理是计算机科学领域与人工智能领域中的一个重要方向。它研究能实现人与计"
                             "算机之间用自然语言进行有效通信的"
                             "各种理论和方法。自然语言处理是一门融语言学、计算机科学、数学于一体的科学。";
}

// Expected: python3-jieba's jieba.analyse.extract_tags(text, topK=5) on the same text.
TEST(KeywordExtractor, matchesJiebaExtractTags)
{
    const auto &r = test::resources();
    const auto tags = r.keywords->extractTags(r.jieba->cutToStrings(kChinese), 5);
    std::vector<std::string> words;
    for (const auto &k : tags)
        words.push_back(k.word);
    EXPECT_EQ(words, (std::vector<std::string>{"自然语言", "计算机科学", "领域", "处理", "人工智能"}));
}

TEST(KeywordExtractor, skipsFunctionWordsInEnglish)
{
    const auto &r = test::resources();
    const std::string text =
        "The platform is fast. The platform is simple, and the platform is cheap for teams.";
    const auto tags = r.keywords->extract(r.tokenizer->tokenize(text), 3);
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags[0].word, "platform");
    for (const auto &k : tags)
        EXPECT_NE(k.word, "the");
}

TEST(KeywordExtractor, countsInflectionsOfAnEnglishWordTogether)
{
    const auto &r = test::resources();
    const std::string text =
        "Teams love the campaign. Our campaigns convert. Every campaign gets a report, and reports help.";
    const auto tags = r.keywords->extract(r.tokenizer->tokenize(text), 2);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].word, "campaign");
    EXPECT_EQ(tags[1].word, "report");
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
    const std::string summary = r.summarizer.summarize(text, r.tokenizer->tokenize(text));
    EXPECT_NE(summary.find("Marketing teams use the analytics platform"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("weather"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Lunch"), std::string::npos) << summary;
    EXPECT_LT(summary.find("Our analytics"), summary.find("Marketing teams use")) << "kept in text order";
}

TEST(TitleGenerator, shortHeadlineInTheTextsScript)
{
    const auto &r = test::resources();
    const std::string zh = kChinese;
    const std::string zhTitle = r.titles->generate(zh, r.tokenizer->tokenize(zh));
    EXPECT_FALSE(zhTitle.empty());
    const std::u32string zhChars = utf8::decode(zhTitle);
    EXPECT_LE(zhChars.size(), TitleGenerator::kMaxChineseChars + 8);
    EXPECT_TRUE(std::any_of(zhChars.begin(), zhChars.end(), utf8::isHan));

    const std::string en =
        "Our analytics platform helps marketing teams measure every campaign across email, "
        "search and social channels, then turns the numbers into plain advice that busy "
        "managers can act on the same day without calling an analyst.";
    const std::string enTitle = r.titles->generate(en, r.tokenizer->tokenize(en));
    EXPECT_FALSE(enTitle.empty());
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
        EXPECT_DOUBLE_EQ(table.idf("unknown"), c.median) << c.file;
    }
    // jieba.analyse's own median over its idf.txt.
    EXPECT_DOUBLE_EQ(test::resources().idf.median(), 11.9547675029);
}
