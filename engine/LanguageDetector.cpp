#include "LanguageDetector.h"

#include "ChineseConverter.h"
#include "Utf8.h"

#include <cld2/public/compact_lang_det.h>
#include <unicode/uchar.h>

namespace quorvane::engine {

LanguageDetector::LanguageDetector(const ChineseConverter &converter) : m_converter(converter) {}

std::string LanguageDetector::identify(std::string_view text)
{
    CLD2::Language top3[3];
    int percent3[3];
    int textBytes = 0;
    bool reliable = false;
    const CLD2::Language lang = CLD2::ExtDetectLanguageSummary(text.data(), static_cast<int>(text.size()),
                                                               true, top3, percent3, &textBytes, &reliable);
    return CLD2::LanguageCode(lang);
}

std::string LanguageDetector::detect(std::string_view text) const
{
    const std::u32string cps = utf8::decode(text);
    std::size_t han = 0, kana = 0, otherWords = 0, letters = 0, nonAsciiLetters = 0;
    bool inWord = false;
    for (char32_t cp : cps) {
        if (utf8::isHan(cp)) {
            ++han;
            inWord = false;
        } else if (utf8::isKana(cp)) {
            ++kana;
            inWord = false;
        } else if (u_isalpha(static_cast<UChar32>(cp))) {
            ++letters;
            if (cp > 0x7F)
                ++nonAsciiLetters;
            if (!inWord)
                ++otherWords;
            inWord = true;
        } else {
            inWord = false;
        }
    }
    if (han == 0 && letters == 0)
        return "en"; // nothing to identify: keep the app's default class
    // Japanese mixes kanji with kana; leave it to CLD2.
    const bool japanese = kana > 0 && kana * 10 >= han;
    // A Chinese character stands for about one word of other copy, so mixed copy is Chinese
    // when its characters outnumber the other words.
    if (han > 0 && !japanese && han >= otherWords) {
        const auto counts = m_converter.countScripts(cps);
        return counts.traditionalOnly > counts.simplifiedOnly ? "zh_cht" : "zh_chs";
    }
    const std::string code = identify(text);
    if (code == "en")
        return "en";
    if (code == "zh")
        return "zh_chs";
    if (code == "zh-Hant")
        return "zh_cht";
    if (code == "un" && nonAsciiLetters == 0 && kana == 0 && han == 0)
        return "en"; // too short for CLD2 and plain ASCII letters: the likeliest class
    return "other";
}

} // namespace quorvane::engine
