/*
 * Tests syllable counting and the readability analyzer for English and Chinese. English reports
 * count words, sentences and syllables, derive a Flesch score and reading times, and turn
 * misspellings into edits with byte offsets. Chinese reports count Han characters and sentences
 * and score them by a formula that stays within 0 to 100. They also flag long sentences, doubled
 * words and a confused 的, 地 or 得. Each flag's pos must point at its fragment's bytes in the text.
 * The syllable dictionary is loaded from a script-style text and falls back to countSyllables for
 * words it lacks.
 */
#include "EngineTestResources.h"
#include "SyllableCounter.h"
#include "SyllableDictionary.h"

#include <gtest/gtest.h>

using namespace quorvane::engine;

TEST(SyllableCounter, countsCommonWords)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"cat", 1},
        {"table", 2},
        {"make", 1},
        {"marketing", 3},
        {"readability", 5},
        {"wanted", 2},
        {"jumped", 1},
        {"Beautiful", 3},
        {"the", 1},
        {"", 0},
        // The rule's former slips: vowel pairs read as two, "-es" after a sibilant, "-le" after a vowel.
        {"uses", 2},
        {"create", 2},
        {"science", 2},
        {"being", 2},
        {"idea", 3},
        {"video", 3},
        {"whole", 1},
        {"style", 1},
        {"boxes", 2},
        {"nation", 2},
        {"radio", 3},
        {"pages", 2},
        {"free", 1},
        {"social", 2}};
    // The empty word must give 0. The later cases need vowel pairs, sibilant -es and -le endings
    // handled.
    for (const auto &[word, n] : cases)
        EXPECT_EQ(countSyllables(word), n) << word;
}

TEST(ReadabilityAnalyzer, englishFleschScoreFollowsTheFormula)
{
    const auto &r = test::resources();
    const std::string text = "The cat sat on the mat. It was a sunny day, and the cat was happy.";
    const auto report = r.readability->english(text, r.tokenizer->tokenize(text));
    // The ending punctuation is not counted as words: 16 words across 2 sentences.
    EXPECT_EQ(report.wordCount, 16);
    EXPECT_EQ(report.sentenceCount, 2);
    // All one-syllable words but "sunny" and "happy".
    EXPECT_EQ(report.syllables, 18);
    // Worked: 206.835 - 1.015 * 8 - 84.6 * 1.125 = 206.835 - 8.12 - 95.175 = 103.54. That is above
    // 100, so the expected score is capped by std::min to 100.
    const double expected = 206.835 - 1.015 * (16.0 / 2.0) - 84.6 * (18.0 / 16.0);
    EXPECT_NEAR(report.score, std::min(100.0, expected), 0.005);
    EXPECT_EQ(report.spellErrors, 0);
    // Both reading times are the word count divided by a fixed rate, 16 / 238 and 16 / 183.
    EXPECT_NEAR(report.readMinutes, 16 / 238.0, 0.005);
    EXPECT_NEAR(report.readAloudMinutes, 16 / 183.0, 0.005);
}

TEST(ReadabilityAnalyzer, englishMisspellingsBecomeEditsAtTheirOffsets)
{
    const auto &r = test::resources();
    // SaaS and API must produce no edits, so the two edits can only come from suport and mesage.
    const std::string text =
        "Our suport team answers every mesage within a day. SaaS and API stay as written.";
    const auto report = r.readability->english(text, r.tokenizer->tokenize(text));
    ASSERT_EQ(report.edits.size(), 2u);
    EXPECT_EQ(report.spellErrors, 2);
    EXPECT_EQ(report.edits[0].src, "suport");
    // Only suport's offset is checked here. Its correction is only required to be non-empty.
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
    // 的的 is in the first sentence and the long sentence is the second, giving exactly one flag of
    // each kind and 2 sentences.
    const std::string text = "这是我们的的产品。" + longSentence + "。";
    const auto report = r.readability->chinese(text, r.tokenizer->tokenize(text));
    ASSERT_EQ(report.flags.size(), 2u);
    bool sawLong = false, sawDouble = false;
    for (const auto &f : report.flags) {
        if (f.type == "long_sentence") {
            sawLong = true;
            // The long_sentence fragment includes the closing 。.
            EXPECT_EQ(f.fragment, longSentence + "。");
        }
        if (f.type == "repeated_word") {
            sawDouble = true;
            EXPECT_EQ(f.fragment, "的的");
        }
        // Every flag's pos must index its fragment in the text, whatever its type.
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
    // The dense text has longer sentences and denser words, so it must score lower.
    EXPECT_GT(a.score, b.score);
}

// Worked by hand: 我们去公园 (5 Han characters) and 小猫喜欢吃鱼 (6) make 11 characters in 2
// sentences, 5.5 a sentence: 98.60 - 1.858 * 5.5 = 88.381, shown as 88.38. One sentence of 55
// characters: 98.60 - 102.19 is below 0, clamped.
TEST(ReadabilityAnalyzer, chineseScoreFollowsTheLinkedFormula)
{
    const auto &r = test::resources();
    struct Case {
        std::string text;
        int hanCharacters;
        int sentences;
        double score;
    };
    const std::vector<Case> cases = {
        {"我们去公园。小猫喜欢吃鱼。", 11, 2, 88.38},
        {"我们的平台为中小企业提供从内容策划到渠道投放再到效果追踪的一站式营销服务并且支持多个团队在同一"
         "个项目里协同工作。",
         55, 1, 0.0},
    };
    for (const auto &c : cases) {
        // Only Han characters are counted, not the 。 marks, and the sentence count comes from
        // those marks.
        const auto report = r.readability->chinese(c.text, r.tokenizer->tokenize(c.text));
        EXPECT_EQ(report.hanCharacters, c.hanCharacters) << c.text;
        EXPECT_EQ(report.sentenceCount, c.sentences) << c.text;
        EXPECT_NEAR(report.score, c.score, 0.005) << c.text;
    }
}

// Graded texts in order of difficulty score in that order: a children's rhyme, an everyday
// notice, a news-style paragraph, a dense technical paragraph.
TEST(ReadabilityAnalyzer, gradedChineseTextsScoreInTheirOrder)
{
    const auto &r = test::resources();
    const std::vector<std::string> easiestFirst = {
        "小白兔，白又白。两只耳朵竖起来。爱吃萝卜爱吃菜。蹦蹦跳跳真可爱。",
        "明天上午九点开会。请大家准时到会议室。会后一起吃午饭。",
        "今年以来，本市不断完善公共交通网络，新开通的三条地铁线路有效缓解了城区早晚高峰的拥堵状况。",
        "该平台基于分布式异构计算架构实现多模态语义表征的端到端联合优化，并通过自适应梯度裁剪机制"
        "抑制大规模参数训练过程中由于数值精度有限而产生的不稳定性。",
    };
    // previous starts at 101, so the easiest text passes with any score of at most 100, and each
    // later text must score strictly lower.
    double previous = 101;
    for (const auto &text : easiestFirst) {
        const double score = r.readability->chinese(text, r.tokenizer->tokenize(text)).score;
        EXPECT_LT(score, previous) << text;
        previous = score;
    }
}

TEST(ReadabilityAnalyzer, chineseFlagsConfusedParticlesWithTheirCorrection)
{
    const auto &r = test::resources();
    struct Case {
        std::string text, fragment, suggestion;
    };
    const std::vector<Case> wrong = {
        // 的 for 地: an adverbial before a verb that carries an aspect marker or a preposition.
        {"我们仔细的检查了每一份合同。", "仔细的检查了", "仔细地检查了"},
        {"大家认真的学习着新的规则。", "认真的学习着", "认真地学习着"},
        {"他们愉快的度过了周末。", "愉快的度过了", "愉快地度过了"},
        {"改动必须明确的被选择。", "明确的被", "明确地被"},
        {"她静静的躺着。", "静静的躺着", "静静地躺着"},
        {"他們仔細的檢查了合同。", "仔細的檢查了", "仔細地檢查了"},
        // 地 or 的 for 得: a complement closing the clause.
        {"他跑地很快。", "跑地很快", "跑得很快"},
        {"这个方案好的很。", "好的很", "好得很"},
        {"他忙的要命。", "忙的要命", "忙得要命"},
        // 得 for 的: the noun after it is the subject of 是.
        {"你刚才说得话是对的。", "说得话", "说的话"},
    };
    for (const auto &c : wrong) {
        const auto report = r.readability->chinese(c.text, r.tokenizer->tokenize(c.text));
        std::vector<ReadabilityAnalyzer::Flag> typos;
        for (const auto &f : report.flags)
            if (f.type == "typo_pair")
                typos.push_back(f);
        // Each wrong sentence must give exactly one typo_pair flag, and spellErrors must count
        // that one flag.
        ASSERT_EQ(typos.size(), 1u) << c.text;
        EXPECT_EQ(typos[0].fragment, c.fragment) << c.text;
        EXPECT_EQ(typos[0].suggestion, c.suggestion) << c.text;
        EXPECT_EQ(c.text.substr(typos[0].pos, c.fragment.size()), c.fragment) << c.text;
        EXPECT_EQ(report.spellErrors, 1) << c.text;
    }

    // Correct uses, including 的, 地 and 得 inside other words (目的, 的确, 土地, 得到), must give no flags
    // of any type.
    const std::vector<std::string> right = {
        "这件事是他昨天做的。",
        "这本书是我的。",
        "我们的目的是让用户满意。",
        "的确，这个价格很合理。",
        "这片土地很肥沃。",
        "这个地方很安静。",
        "他得到了大家的支持。",
        "我们获得了冠军。",
        "他得了第一名。",
        "你得好好学习。",
        "他跑得很快。",
        "她认真地检查了合同。",
        "美丽的花朵开了。",
        "快速的发展带来了机遇。",
        "红的卖完了。",
        "新的来了。",
        "好的很多。",
        "该地居民很多。",
        "他饿得头晕。",
        "她气得脸红。",
        // Reads both ways ("what you said is right"), so it is left alone.
        "你说的很对。",
    };
    for (const auto &text : right) {
        const auto report = r.readability->chinese(text, r.tokenizer->tokenize(text));
        // On failure the first fragment is printed to show what was flagged.
        EXPECT_TRUE(report.flags.empty())
            << text << ": " << (report.flags.empty() ? "" : report.flags[0].fragment);
        EXPECT_EQ(report.spellErrors, 0) << text;
    }
}

TEST(ReadabilityAnalyzer, typoFragmentIsWidenedUntilItsFirstOccurrenceIsTheFlaggedOne)
{
    const auto &r = test::resources();
    // "好的很" first occurs inside the correct "好的很多"; the app marks a fragment's first occurrence.
    const std::string text = "好的很多。这个方案好的很。";
    const auto report = r.readability->chinese(text, r.tokenizer->tokenize(text));
    ASSERT_EQ(report.flags.size(), 1u);
    const auto &f = report.flags[0];
    EXPECT_EQ(f.type, "typo_pair");
    // The flag must sit in the second sentence. Its fragment is widened so that
    // text.find(fragment) lands on pos and not inside 好的很多.
    EXPECT_EQ(f.pos, text.find("方案好的很"));
    EXPECT_EQ(text.find(f.fragment), f.pos);
    EXPECT_NE(f.fragment.find("好的很"), std::string::npos);
    EXPECT_EQ(f.suggestion.find("好的很"), std::string::npos);
    EXPECT_NE(f.suggestion.find("好得很"), std::string::npos);
}

TEST(SyllableDictionary, countsTheVowelsOfTheFirstPronunciation)
{
    SyllableDictionary dict;
    // Entries are 'bout, fire, fire(1), don't and broken. A size of 3 shows that the (1) variant
    // and the entry with no pronunciation are both skipped.
    dict.load("export const dictionary = {\n"
              "  \"'bout\": \"B AW1 T\",\n"
              "  \"fire\": \"F AY1 ER0\",\n"
              "  \"fire(1)\": \"F AY1 R\",\n"
              "  \"don't\": \"D OW1 N T\",\n"
              "  \"broken\"\n"
              "};\n");
    EXPECT_EQ(dict.size(), 3u);
    // F AY1 ER0 holds two vowel phones, so 2. Fire finds the lowercase entry.
    EXPECT_EQ(dict.syllables("Fire"), 2);
    EXPECT_EQ(dict.syllables("don\u2019t"), 1); // a curly apostrophe finds the straight one
    // lookup returns 0 for a missing word, while syllables falls back to countSyllables.
    EXPECT_EQ(dict.lookup("create"), 0);
    EXPECT_EQ(dict.syllables("create"), countSyllables("create")); // the rule for unknown words

    // The installed dictionary: the words the written-form rule used to miscount.
    const auto &installed = test::resources().syllables;
    // The installed dictionary must be large, over 100000 entries. Each listed word must be found
    // there with its count, since lookup gives 0 for a missing word.
    ASSERT_GT(installed.size(), 100000u);
    for (const auto &[word, n] : std::vector<std::pair<std::string, int>>{{"uses", 2},
                                                                          {"create", 2},
                                                                          {"science", 2},
                                                                          {"being", 2},
                                                                          {"idea", 3},
                                                                          {"video", 3},
                                                                          {"whole", 1},
                                                                          {"style", 1},
                                                                          {"every", 3}})
        EXPECT_EQ(installed.lookup(word), n) << word;
}
