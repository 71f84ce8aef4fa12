#pragma once

#include "rewrite/TextEdit.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

class ChineseThesaurus;
class EngineResources;
class WordNetThesaurus;
struct Token;

// Rewrites a text without any service: wordy phrases shortened and filler words dropped,
// synonyms that keep the part of speech and the inflection, and at the strongest setting a
// subordinate clause moved to the front. Protected spans (ProtectedSpans) never change, and the
// same input always gives the same output: every choice is ranked, none is random.
class OfflineRewriter {
public:
    enum class Language { English, SimplifiedChinese, TraditionalChinese };

    OfflineRewriter(const EngineResources &resources, const WordNetThesaurus &english,
                    const ChineseThesaurus &chinese);

    // strength: 1 light, 2 medium, 3 strong. The edits are on the source's bytes, sorted.
    std::vector<TextEdit> rewrite(std::string_view text, Language language, int strength) const;
    // The same for a text tokenised already (tokens of text, as the engine's tokenizer cuts it).
    std::vector<TextEdit> rewrite(std::string_view text, std::span<const Token> tokens, Language language,
                                  int strength) const;

private:
    void englishEdits(std::string_view text, std::span<const Token> tokens, int strength,
                      std::vector<TextEdit> &edits) const;
    void chineseEdits(std::string_view text, std::span<const Token> tokens, bool traditional, int strength,
                      std::vector<TextEdit> &edits) const;
    std::string englishSynonym(const Token &token) const;
    static bool tagDoubtedByContext(std::span<const Token> tokens, std::size_t index);

    const EngineResources &m_resources;
    const WordNetThesaurus &m_english;
    const ChineseThesaurus &m_chinese;
};

} // namespace quorvane::engine
