/*
 * Computes a text's tokens, ranked sentences and keywords the first time each is asked for, then
 * keeps them. The last two go through tokensLocked, so all three share one tokenisation under the
 * single mutex.
 */
#include "TextAnalysis.h"

#include "EngineResources.h"

namespace quorvane::engine {

TextAnalysis::TextAnalysis(std::string text, std::shared_ptr<const EngineResources> resources)
    : m_text(std::move(text)), m_resources(std::move(resources))
{
}

const TokenizedText &TextAnalysis::tokensLocked() const
{
    // Callers must already hold m_computing. The flag is set only after tokenize returns, so a
    // throw leaves it unset and the next caller tries again.
    if (!m_tokenized) {
        m_tokens = m_resources->tokenizer->tokenize(m_text);
        m_tokenized = true;
    }
    return m_tokens;
}

const TokenizedText &TextAnalysis::tokens() const
{
    const std::lock_guard lock(m_computing);
    return tokensLocked();
}

const std::vector<Summarizer::RankedSentence> &TextAnalysis::rankedSentences() const
{
    const std::lock_guard lock(m_computing);
    if (!m_ranked) {
        // This calls tokensLocked rather than tokens(): the mutex is already held, and std::mutex
        // is not recursive.
        m_rankedSentences = m_resources->summarizer.rank(m_text, tokensLocked());
        m_ranked = true;
    }
    return m_rankedSentences;
}

const std::vector<KeywordExtractor::Keyword> &TextAnalysis::keywords() const
{
    const std::lock_guard lock(m_computing);
    if (!m_extracted) {
        m_keywords = m_resources->keywords->extract(tokensLocked(), kKeywords);
        m_extracted = true;
    }
    return m_keywords;
}

} // namespace quorvane::engine
