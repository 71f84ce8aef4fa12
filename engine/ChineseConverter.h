#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace opencc {
class SimpleConverter;
}

namespace quorvane::engine {

// Simplified/traditional Chinese conversion through OpenCC's installed tables.
class ChineseConverter {
public:
    struct ScriptCounts {
        std::size_t traditionalOnly = 0; // characters that OpenCC's t2s changes
        std::size_t simplifiedOnly = 0;  // characters that OpenCC's s2t changes
    };

    explicit ChineseConverter(const std::string &openccDir);
    ~ChineseConverter();

    std::string toSimplified(std::string_view text) const;
    // Simplified form with exactly one code point per input code point, so positions carry over.
    std::u32string toSimplifiedAligned(std::u32string_view text) const;
    ScriptCounts countScripts(std::u32string_view text) const;

private:
    std::u32string aligned(const opencc::SimpleConverter &conv, std::u32string_view text) const;

    std::unique_ptr<opencc::SimpleConverter> m_t2s;
    std::unique_ptr<opencc::SimpleConverter> m_s2t;
};

} // namespace quorvane::engine
