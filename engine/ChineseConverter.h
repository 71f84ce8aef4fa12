#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace opencc {
class SimpleConverter;
}

namespace quorvane::engine {

// Simplified/traditional Chinese conversion through OpenCC's installed tables.
class ChineseConverter {
public:
    struct ScriptCounts {
        // Characters that OpenCC's t2s (s2t) changes and that the other standard never writes.
        std::size_t traditionalOnly = 0;
        std::size_t simplifiedOnly = 0;
    };

    explicit ChineseConverter(const std::string &openccDir);
    ~ChineseConverter();

    std::string toSimplified(std::string_view text) const;
    // Simplified form, character by character, so positions carry over.
    std::u32string toSimplifiedAligned(std::u32string_view text) const;
    // The same into a buffer the caller reuses (replaced).
    void toSimplifiedAligned(std::u32string_view text, std::u32string &out) const;
    ScriptCounts countScripts(std::u32string_view text) const;

private:
    // What each Han character converts to on its own, read from the character dictionary of
    // OpenCC's t2s or s2t chain. The chains' phrase dictionaries have no one-character keys, so
    // a character alone converts by this dictionary only; reading it is far cheaper than loading
    // the 49,000 phrases of s2t and converting every character through the chain.
    using CharMap = std::unordered_map<char32_t, char32_t>;
    using CharSet = std::unordered_set<char32_t>;
    static CharMap characterTable(const std::string &ocd2Path, CharSet &onlyThisStandard);
    static std::u32string mapped(const CharMap &table, std::u32string_view text);

    std::unique_ptr<opencc::SimpleConverter> m_t2s;
    // Filled while the tables below are read, so declared before them.
    CharSet m_traditionalOnly;
    CharSet m_simplifiedOnly;
    CharMap m_toSimplified;
    CharMap m_toTraditional;
    // m_toSimplified over the unified block (U+4E00..U+9FFF), 0 where a character stays: the
    // tokenizer converts every character of a text, and an array read is far cheaper.
    std::vector<char32_t> m_unifiedToSimplified;
};

} // namespace quorvane::engine
