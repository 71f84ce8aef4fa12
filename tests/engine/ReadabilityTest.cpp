#include "EngineTestResources.h"
#include "SyllableCounter.h"

#include <gtest/gtest.h>

using namespace quorvane::engine;

TEST(SyllableCounter, countsCommonWords)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"cat", 1},    {"table", 2},  {"make", 1},      {"marketing", 3}, {"readability", 5},
        {"wanted", 2}, {"jumped", 1}, {"Beautiful", 3}, {"the", 1},       {"", 0}};
    for (const auto &[word, n] : cases)
        EXPECT_EQ(countSyllables(word), n) << word;
}

TEST(ReadabilityAnalyzer, englishFleschScoreFollowsTheFormula)
{
    const auto &r = test::resources();
    const std::string text = "The cat sat on the mat. It was a sunny day, and the cat was happy.";
    const auto report = r.readability->english(text, r.tokenizer->tokenize(text));
    EXPECT_EQ(report.wordCount, 16);
    EXPECT_EQ(report.sentenceCount, 2);
    // All one-syllable words but "sunny" and "happy".
    EXPECT_EQ(report.syllables, 18);
    const double expected = 206.835 - 1.015 * (16.0 / 2.0) - 84.6 * (18.0 / 16.0);
    EXPECT_NEAR(report.score, std::min(100.0, expected), 0.005);
    EXPECT_EQ(report.spellErrors, 0);
    EXPECT_NEAR(report.readMinutes, 16 / 238.0, 0.005);
    EXPECT_NEAR(report.readAloudMinutes, 16 / 183.0, 0.005);
}

TEST(ReadabilityAnalyzer, englishMisspellingsBecomeEditsAtTheirOffsets)
{
    const auto &r = test::resources();
    const std::string text =
        "Our suport team answers every mesage within a day. SaaS and API stay as written.";
    const auto report = r.readability->english(text, r.tokenizer->tokenize(text));
    ASSERT_EQ(report.edits.size(), 2u);
    EXPECT_EQ(report.spellErrors, 2);
    EXPECT_EQ(report.edits[0].src, "suport");
    EXPECT_EQ(text.substr(report.edits[0].pos, 6), "suport");
    EXPECT_EQ(report.edits[1].src, "mesage");
    EXPECT_EQ(report.edits[1].tgt, "message");
    for (const auto &e : report.edits) {
        EXPECT_FALSE(e.tgt.empty());
        EXPECT_GT(e.confidence, 0.0);
        EXPECT_LE(e.confidence, 1.0);
    }
}

TEST(ReadabilityAnalyzer, chineseFlagsLongSentencesAndDoubledWords)
{
    const auto &r = test::resources();
    const std::string longSentence = "我们的平台为中小企业提供从内容策划到渠道投放再到效果追踪的一站式营销服"
                                     "务并且支持多个团队在同一个项目里协同"
                                     "工作以便更快地完成每一次活动的准备";
    const std::string text = "这是我们的的产品。" + longSentence + "。";
    const auto report = r.readability->chinese(text, r.tokenizer->tokenize(text));
    ASSERT_EQ(report.flags.size(), 2u);
    bool sawLong = false, sawDouble = false;
    for (const auto &f : report.flags) {
        if (f.type == "long_sentence") {
            sawLong = true;
            EXPECT_EQ(f.fragment, longSentence + "。");
        }
        if (f.type == "repeated_word") {
            sawDouble = true;
            EXPECT_EQ(f.fragment, "的的");
        }
        EXPECT_EQ(text.substr(f.pos, f.fragment.size()), f.fragment);
    }
    EXPECT_TRUE(sawLong);
    EXPECT_TRUE(sawDouble);
    EXPECT_EQ(report.sentenceCount, 2);
    EXPECT_GE(report.score, 0.0);
    EXPECT_LE(report.score, 100.0);
}

TEST(ReadabilityAnalyzer, shortPlainChineseReadsEasierThanDenseChinese)
{
    const auto &r = test::resources();
    const std::string plain = "我们的产品很好用。价格也不贵。大家都喜欢。";
    const std::string dense = "该平台基于分布式异构计算架构实现多模态语义表征的端到端联合优化并通过自适应梯度"
                              "裁剪抑制训练过程中的数值不稳定性。";
    const auto a = r.readability->chinese(plain, r.tokenizer->tokenize(plain));
    const auto b = r.readability->chinese(dense, r.tokenizer->tokenize(dense));
    EXPECT_GT(a.score, b.score);
}
