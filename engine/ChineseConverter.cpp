/*
 * Converts Chinese between the two standards with OpenCC. Whole texts go through the t2s
 * converter. For aligned conversion, the constructor reads OpenCC's character dictionaries into
 * one-to-one maps, and it records the characters unique to each standard. Each code point is then
 * swapped in place: through a flat array for the unified block, or through the hash map for
 * extension A and compatibility ideographs. countScripts tallies characters found in those sets.
 */
#include "ChineseConverter.h"

#include "Utf8.h"

#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/SimpleConverter.hpp>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace quorvane::engine {

namespace {
constexpr char32_t kFirstUnified = 0x4E00;
constexpr char32_t kLastUnified = 0x9FFF;

// The blocks of Han characters the tables cover: extension A, the unified block, compatibility.
bool isTableCharacter(char32_t cp)
{
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF);
}
} // namespace

ChineseConverter::ChineseConverter(const std::string &openccDir)
    : m_t2s(std::make_unique<opencc::SimpleConverter>(openccDir + "/t2s.json")),
      m_toSimplified(characterTable(openccDir + "/TSCharacters.ocd2", m_traditionalOnly)),
      m_toTraditional(characterTable(openccDir + "/STCharacters.ocd2", m_simplifiedOnly)),
      m_unifiedToSimplified(kLastUnified - kFirstUnified + 1, 0)
{
    // Only unified-block keys go into the array; toSimplifiedAligned looks up the other blocks in
    // m_toSimplified.
    for (const auto &[from, to] : m_toSimplified)
        if (from >= kFirstUnified && from <= kLastUnified)
            m_unifiedToSimplified[from - kFirstUnified] = to;
}

ChineseConverter::~ChineseConverter() = default;

ChineseConverter::CharMap ChineseConverter::characterTable(const std::string &path, CharSet &onlyThisStandard)
{
    // fclose runs on every exit from here, including the throws below.
    const std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    const auto dict = opencc::MarisaDict::NewFromFile(file.get());
    CharMap table;
    for (const auto &entry : *dict->GetLexicon()) {
        const std::u32string from = utf8::decode(entry->Key());
        // Phrases and characters outside the covered blocks are skipped.
        if (from.size() != 1 || !isTableCharacter(from[0]))
            continue;
        // A character that converts to several (rare) keeps its own form.
        const std::u32string to = utf8::decode(entry->GetDefault());
        // A one-to-one mapping to itself adds nothing, so only changes are stored.
        if (to.size() == 1 && to[0] != from[0])
            table.emplace(from[0], to[0]);
        // A character that is among its own conversions (台 -> 臺 檯 颱 台) is written in both
        // standards, so it tells neither.
        const auto values = entry->Values();
        // When the key is not among its own values, the character is written only in the source
        // standard.
        if (std::find(values.begin(), values.end(), entry->Key()) == values.end())
            onlyThisStandard.insert(from[0]);
    }
    // A dictionary that yields no characters fails construction instead of converting nothing.
    if (table.empty())
        throw std::runtime_error("no characters in " + path);
    return table;
}

std::u32string ChineseConverter::mapped(const CharMap &table, std::u32string_view text)
{
    // Each code point found in the table is replaced; the others stay, so the length is unchanged.
    std::u32string out(text);
    for (char32_t &cp : out)
        if (const auto it = table.find(cp); it != table.end())
            cp = it->second;
    return out;
}

std::string ChineseConverter::toSimplified(std::string_view text) const
{
    return m_t2s->Convert(text.data(), text.size());
}

std::u32string ChineseConverter::toSimplifiedAligned(std::u32string_view text) const
{
    std::u32string out;
    toSimplifiedAligned(text, out);
    return out;
}

void ChineseConverter::toSimplifiedAligned(std::u32string_view text, std::u32string &out) const
{
    // Starts from a copy, so the output has one code point per input code point.
    out.assign(text);
    for (char32_t &cp : out) {
        if (cp >= kFirstUnified && cp <= kLastUnified) {
            // A zero entry means the character stays as it is.
            if (const char32_t to = m_unifiedToSimplified[cp - kFirstUnified])
                cp = to;
        } else if (isTableCharacter(cp)) {
            if (const auto it = m_toSimplified.find(cp); it != m_toSimplified.end())
                cp = it->second;
        }
    }
}

ChineseConverter::ScriptCounts ChineseConverter::countScripts(std::u32string_view text) const
{
    ScriptCounts counts;
    for (char32_t cp : text) {
        // count gives 0 or 1, so each character adds at most one to each tally.
        counts.traditionalOnly += m_traditionalOnly.count(cp);
        counts.simplifiedOnly += m_simplifiedOnly.count(cp);
    }
    return counts;
}

} // namespace quorvane::engine
