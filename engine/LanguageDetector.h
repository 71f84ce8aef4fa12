#pragma once

#include <string>
#include <string_view>

namespace quorvane::engine {

class ChineseConverter;

// Tells the language classes the app works with: "zh_chs", "zh_cht", "en", or "other".
// CLD2 identifies the language; OpenCC's tables tell simplified from traditional Chinese.
class LanguageDetector {
public:
    explicit LanguageDetector(const ChineseConverter &converter);

    std::string detect(std::string_view utf8Text) const;
    // CLD2's ISO code for the text ("en", "fr", "zh", "zh-Hant", "un" when unknown).
    static std::string identify(std::string_view utf8Text);

private:
    const ChineseConverter &m_converter;
};

} // namespace quorvane::engine
