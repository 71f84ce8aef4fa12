#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Simplified form, character by character, so positions carry over.
    std::u32string toSimplifiedAligned(std::u32string_view text) const;
    ScriptCounts countScripts(std::u32string_view text) const;

private:
    // Character tables taken from OpenCC once: each Han character converted on its own.
    using CharMap = std::unordered_map<char32_t, char32_t>;
    static CharMap characterTable(const opencc::SimpleConverter &conv);
    static std::u32string mapped(const CharMap &table, std::u32string_view text);

    std::unique_ptr<opencc::SimpleConverter> m_t2s;
    std::unique_ptr<opencc::SimpleConverter> m_s2t;
    CharMap m_toSimplified;
    CharMap m_toTraditional;
};

} // namespace quorvane::engine
