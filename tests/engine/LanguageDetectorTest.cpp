#include "EngineTestResources.h"

#include <gtest/gtest.h>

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
