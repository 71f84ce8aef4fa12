#include "TextAnalysis.h"

#include "EngineResources.h"

namespace quorvane::engine {

TextAnalysis::TextAnalysis(std::string text, std::shared_ptr<const EngineResources> resources)
    : m_text(std::move(text)), m_resources(std::move(resources))
{
}

const TokenizedText &TextAnalysis::tokens() const
{
    std::call_once(m_tokenized, [this] { m_tokens = m_resources->tokenizer->tokenize(m_text); });
    return m_tokens;
}

const std::vector<Summarizer::RankedSentence> &TextAnalysis::rankedSentences() const
{
    const TokenizedText &words = tokens();
    std::call_once(m_ranked, [&] { m_rankedSentences = m_resources->summarizer.rank(m_text, words); });
    return m_rankedSentences;
}

const std::vector<KeywordExtractor::Keyword> &TextAnalysis::keywords() const
{
    const TokenizedText &words = tokens();
    std::call_once(m_extracted, [&] { m_keywords = m_resources->keywords->extract(words, kKeywords); });
    return m_keywords;
}

} // namespace quorvane::engine
