#include "EngineTestResources.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <opencc/SimpleConverter.hpp>

using namespace quorvane::engine;

TEST(LanguageDetector, classifiesTheFourClasses)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"自然语言处理是计算机科学领域与人工智能领域中的一个重要方向。", "zh_chs"},
        {"自然語言處理是計算機科學領域與人工智慧領域中的一個重要方向。", "zh_cht"},
        {"Natural language processing is an interdisciplinary subfield of computer science and linguistics.",
         "en"},
        {"Le traitement automatique des langues est un domaine de l'informatique et de la linguistique.",
         "other"},
        {"Die Verarbeitung natürlicher Sprache ist ein Teilgebiet der Informatik und der Linguistik.",
         "other"},
        {"自然言語処理は、人間が日常的に使っている自然言語をコンピュータに処理させる一連の技術である。",
         "other"},
        // Mixed copy is Chinese when Chinese dominates, English when English does.
        {"我们的SaaS平台帮助市场团队提升转化率，支持A/B测试和数据分析。", "zh_chs"},
        {"Our SaaS platform helps marketing teams lift conversion with A/B tests (转化率).", "en"},
        {"", "en"},
        {"12345 !!!", "en"},
    };
    const auto &detector = *test::resources().languageDetector;
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(detector.detect(text), expected) << text;
}

// The converter reads each character's conversion from OpenCC's character dictionaries; it must
// agree with converting that character alone through the whole t2s and s2t chains.
TEST(ChineseConverter, characterTablesAgreeWithOpenccChains)
{
    const std::string dir = DataPaths::fromEnvironment().openccDir;
    std::u32string all;
    for (const auto &[from, to] :
         {std::pair<char32_t, char32_t>{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}})
        for (char32_t cp = from; cp <= to; ++cp)
            all += {cp, U'\n'};
    const std::string in = utf8::encode(all);
    // What the chain makes of each character on its own line: itself unless it becomes one other.
    const auto alone = [&](const char *config) {
        const std::u32string out =
            utf8::decode(opencc::SimpleConverter(dir + config).Convert(in.data(), in.size()));
        std::u32string converted;
        std::size_t start = 0;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] == U'\n') {
                const char32_t original = all[converted.size() * 2];
                converted.push_back(i - start == 1 ? out[start] : original);
                start = i + 1;
            }
        return converted;
    };
    const std::u32string simplified = alone("/t2s.json");
    const std::u32string traditional = alone("/s2t.json");
    ASSERT_EQ(simplified.size(), all.size() / 2);
    ASSERT_EQ(traditional.size(), all.size() / 2);
    const auto &converter = *test::resources().converter;
    std::size_t changedEitherWay = 0;
    std::size_t evidence = 0;
    for (std::size_t i = 0; i < simplified.size(); ++i) {
        const char32_t cp = all[2 * i];
        const std::u32string one(1, cp);
        ASSERT_EQ(converter.toSimplifiedAligned(one), std::u32string(1, simplified[i]))
            << std::hex << static_cast<std::uint32_t>(cp);
        // Evidence of a standard is a character its chain changes (and not every one: those
        // also written in the other standard are none).
        const auto counts = converter.countScripts(one);
        ASSERT_LE(counts.traditionalOnly, simplified[i] != cp ? 1u : 0u)
            << std::hex << static_cast<std::uint32_t>(cp);
        ASSERT_LE(counts.simplifiedOnly, traditional[i] != cp ? 1u : 0u)
            << std::hex << static_cast<std::uint32_t>(cp);
        changedEitherWay += simplified[i] != cp || traditional[i] != cp;
        evidence += counts.traditionalOnly + counts.simplifiedOnly;
    }
    EXPECT_GT(changedEitherWay, 2000u); // the tables are not empty
    EXPECT_GT(evidence, 2000u);
}

TEST(ChineseConverter, charactersOfBothStandardsAreNoEvidence)
{
    const auto &converter = *test::resources().converter;
    // Standard in Taiwan too, though s2t converts them: 台 吃 面 里 后 干.
    const auto both = converter.countScripts(U"台吃面里后干");
    EXPECT_EQ(both.simplifiedOnly, 0u);
    EXPECT_EQ(both.traditionalOnly, 0u);
    const auto simplified = converter.countScripts(U"这个语言发达");
    EXPECT_GE(simplified.simplifiedOnly, 3u);
    EXPECT_EQ(simplified.traditionalOnly, 0u);
    const auto &detector = *test::resources().languageDetector;
    EXPECT_EQ(detector.detect("我們在台北吃台菜"), "zh_cht");
    EXPECT_EQ(detector.detect("我们在台北吃台菜"), "zh_chs");
    EXPECT_EQ(detector.detect("這裡的麵很好吃"), "zh_cht");
    EXPECT_EQ(detector.detect("这里的面很好吃"), "zh_chs");
}
