#include "TextAnalysisCache.h"

#include "TextAnalysis.h"

#include <functional>

namespace quorvane::engine {

std::shared_ptr<const TextAnalysis>
TextAnalysisCache::analysisOf(std::string text, const std::shared_ptr<const EngineResources> &resources)
{
    if (text.size() > kMaxTextBytes)
        return std::make_shared<const TextAnalysis>(std::move(text), resources);
    const std::size_t hash = std::hash<std::string>{}(text);
    const std::lock_guard lock(m_mutex);
    if (m_resources != resources.get()) {
        // Reloaded data may cut differently: analyses made with the old data are dropped.
        m_entries.clear();
        m_bytes = 0;
        m_resources = resources.get();
    }
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->hash == hash && it->analysis->text() == text) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return it->analysis;
        }
    // Made under the lock (a small text), so that callers with the same text share one
    // analysis and its tokenisation, which runs outside the lock on first use.
    const std::size_t cost = text.size() * kBytesPerTextByte;
    auto analysis = std::make_shared<const TextAnalysis>(std::move(text), resources);
    m_entries.push_front({hash, analysis});
    m_bytes += cost;
    while (m_entries.size() > kMaxEntries || (m_bytes > kBudgetBytes && m_entries.size() > 1)) {
        m_bytes -= m_entries.back().analysis->text().size() * kBytesPerTextByte;
        m_entries.pop_back();
    }
    return analysis;
}

std::size_t TextAnalysisCache::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.size();
}

} // namespace quorvane::engine
