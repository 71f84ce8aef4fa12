#pragma once

#include "KeywordExtractor.h"
#include "Summarizer.h"
#include "TokenizedText.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorvane::engine {

class EngineResources;

// What the calls of one Analyze run share about a text: its tokens (one tokenisation for all of
// them), its ranked sentences (summary and title) and its keywords (key phrases and title).
// Each is computed on first use, once even when several threads ask at the same time; a
// computation that throws (a request past its deadline) is left for the next caller.
class TextAnalysis {
public:
    static constexpr std::size_t kKeywords = 20;

    TextAnalysis(std::string text, std::shared_ptr<const EngineResources> resources);
    TextAnalysis(const TextAnalysis &) = delete;
    TextAnalysis &operator=(const TextAnalysis &) = delete;

    const std::string &text() const { return m_text; }
    const EngineResources &resources() const { return *m_resources; }

    const TokenizedText &tokens() const;
    const std::vector<Summarizer::RankedSentence> &rankedSentences() const;
    // The kKeywords best, best first.
    const std::vector<KeywordExtractor::Keyword> &keywords() const;

private:
    const std::string m_text;
    const std::shared_ptr<const EngineResources> m_resources;

    // One lock for the three results: a caller computes what is missing while the others wait
    // (std::call_once would do, but is not exception-safe on every platform's library).
    mutable std::mutex m_computing;
    mutable bool m_tokenized = false;
    mutable TokenizedText m_tokens;
    mutable bool m_ranked = false;
    mutable std::vector<Summarizer::RankedSentence> m_rankedSentences;
    mutable bool m_extracted = false;
    mutable std::vector<KeywordExtractor::Keyword> m_keywords;

    const TokenizedText &tokensLocked() const;
};

} // namespace quorvane::engine
