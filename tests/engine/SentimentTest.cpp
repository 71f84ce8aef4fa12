/*
 * Scores the English and Chinese sentiment analysers from the shared test resources against fixed
 * texts. The English analyser takes raw strings and reports positive, neutral and negative shares
 * plus a compound score. The Chinese one takes tokenised text and reports a class, two
 * probabilities and a confidence. The tests pin reference shares, empty input, negators, degree
 * adverbs, contrast words, long repetitive text and typographic quotes.
 */
#include "EngineTestResources.h"

#include <gtest/gtest.h>

using namespace quorvane::engine;

// Reference scores from the examples published with VADER (vaderSentiment's README).
TEST(EnglishSentiment, matchesVaderReferenceScores)
{
    struct Case {
        std::string text;
        double pos, neu, neg;
    };
    const std::vector<Case> cases = {
        {"VADER is smart, handsome, and funny.", 0.746, 0.254, 0.0},
        {"VADER is not smart, handsome, nor funny.", 0.0, 0.354, 0.646},
        {"VADER is smart, handsome, and funny!", 0.752, 0.248, 0.0},
        {"VADER is very smart, handsome, and funny.", 0.701, 0.299, 0.0},
        {"VADER is VERY SMART, handsome, and FUNNY.", 0.754, 0.246, 0.0},
        {"The book was good.", 0.492, 0.508, 0.0},
        {"The plot was good, but the characters are uncompelling and the dialog is not great.", 0.094, 0.579,
         0.327},
    };
    const auto &sentiment = *test::resources().englishSentiment;
    for (const auto &c : cases) {
        const auto s = sentiment.analyse(c.text);
        // The references have three decimals, so a tolerance of 0.0015 allows for their rounding.
        EXPECT_NEAR(s.positive, c.pos, 0.0015) << c.text;
        EXPECT_NEAR(s.neutral, c.neu, 0.0015) << c.text;
        EXPECT_NEAR(s.negative, c.neg, 0.0015) << c.text;
    }
}

TEST(EnglishSentiment, emptyTextIsNeutral)
{
    const auto s = test::resources().englishSentiment->analyse("");
    // These are exact comparisons with no tolerance: empty text must give a neutral share of
    // exactly 1.0 and both other shares exactly zero.
    EXPECT_EQ(s.neutral, 1.0);
    EXPECT_EQ(s.positive + s.negative, 0.0);
}

TEST(ChineseSentiment, polarityNegationAndDegree)
{
    const auto &r = test::resources();
    auto score = [&](const std::string &text) {
        // Each text goes through the shared tokenizer first, because the Chinese analyser scores
        // tokens, not the raw string.
        return r.chineseSentiment->analyse(r.tokenizer->tokenize(text));
    };

    const auto positive = score("这款产品质量很好，客户非常满意。");
    const auto negative = score("这款产品质量很差，客户非常失望。");
    const auto negated = score("这款产品质量不好。");
    const auto plain = score("这款产品质量好。");
    const auto strong = score("这款产品质量非常好。");
    const auto neutral = score("这款产品在周一发布。");

    // These cases use the classes as 2 for positive, 0 for negative and 1 for neutral. The
    // probability checks confirm which side of 0.5 each text falls on.
    EXPECT_EQ(positive.sentiment, 2);
    EXPECT_GT(positive.positiveProb, 0.5);
    EXPECT_EQ(negative.sentiment, 0);
    EXPECT_LT(negative.positiveProb, 0.5);
    EXPECT_LT(negated.positiveProb, 0.5) << "a negator flips the word";
    EXPECT_GT(strong.positiveProb, plain.positiveProb) << "a degree adverb strengthens the word";
    EXPECT_EQ(neutral.sentiment, 1);
    // Only these four results are checked for probabilities that sum to one. plain and strong are
    // compared with each other only.
    for (const auto &s : {positive, negative, negated, neutral})
        EXPECT_NEAR(s.positiveProb + s.negativeProb, 1.0, 1e-9);
}

TEST(ChineseSentiment, negatorsContrastAndLengthAsMandarinWritesThem)
{
    const auto &r = test::resources();
    auto score = [&](const std::string &text) {
        return r.chineseSentiment->analyse(r.tokenizer->tokenize(text));
    };
    struct Case {
        const char *text;
        int sentiment;
    };
    // 0 and 2 are the negative and positive classes. The trailing notes name the word that has to
    // decide each outcome.
    for (const Case &c : std::initializer_list<Case>{
             {"质量很差，颜色也难看。", 0},
             {"没有问题，很满意。", 2},               // 没有 negates 问题 and is no complaint itself
             {"这个价格不会让你失望。", 2},           // 不会 flips 失望
             {"衣服没想象中好看。", 0},               // 没 flips 好看
             {"外观漂亮，但是声音太难听了。", 0},     // what follows 但是 weighs more
             {"质量一般，不过客服很耐心很热情。", 2}, // and after 不过 too
         })
        EXPECT_EQ(score(c.text).sentiment, c.sentiment) << c.text;

    // A long text repeats its opinion without saturating: its confidence stays that of a short one.
    std::string longer;
    for (int i = 0; i < 50; ++i)
        longer += "质量很好，客户满意。";
    // Fifty repeats of the short text must stay within 0.05 of the short text's confidence and
    // below 0.95, so repetition alone must not push confidence towards 1.
    EXPECT_NEAR(score(longer).confidence, score("质量很好，客户满意。").confidence, 0.05);
    EXPECT_LT(score(longer).confidence, 0.95);
}

TEST(EnglishSentiment, typographicQuotesAndNoBeforeAWord)
{
    const auto &s = *test::resources().englishSentiment;
    // Curly apostrophes and quotes read as the straight ones.
    EXPECT_DOUBLE_EQ(s.analyse("I don\u2019t like it.").compound, s.analyse("I don't like it.").compound);
    // This sign check keeps the equality above from passing when both spellings are scored the
    // same wrong way.
    EXPECT_LT(s.analyse("I don\u2019t like it.").compound, 0);
    EXPECT_DOUBLE_EQ(s.analyse("\u201CGreat\u201D product.").compound,
                     s.analyse("\"Great\" product.").compound);
    EXPECT_GT(s.analyse("\u201CGreat\u201D product.").compound, 0);
    // "no" negates the rated word after it and is no opinion itself.
    EXPECT_GT(s.analyse("no problem at all").compound, 0);
    EXPECT_LT(s.analyse("There is no good reason to buy it.").compound, 0);
    // A lone "no" has no following word to negate, so it keeps its own negative valence.
    EXPECT_LT(s.analyse("no").compound, 0); // alone it keeps its own valence
}
