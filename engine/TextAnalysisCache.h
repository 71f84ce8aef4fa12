#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace quorvane::engine {

class EngineResources;
class TextAnalysis;

// The analyses of the last few texts, so that the calls of one Analyze run (six requests with
// the same text) tokenise it once. Small texts only, and a byte budget over the texts and what
// their analyses hold, so that the cache's memory stays bounded. Thread-safe.
class TextAnalysisCache {
public:
    static constexpr std::size_t kMaxEntries = 8;
    static constexpr std::size_t kMaxTextBytes = 128 * 1024;
    // An analysis holds about 16 bytes per byte of its text (tokens and their keys).
    static constexpr std::size_t kBytesPerTextByte = 16;
    static constexpr std::size_t kBudgetBytes = 16 * 1024 * 1024;

    // The analysis of text with these resources: the cached one when the same text came with the
    // same resources, a new one otherwise (kept when the text is small).
    std::shared_ptr<const TextAnalysis> analysisOf(std::string text,
                                                   const std::shared_ptr<const EngineResources> &resources);

    std::size_t size() const;

private:
    struct Entry {
        std::size_t hash;
        std::shared_ptr<const TextAnalysis> analysis;
    };

    mutable std::mutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    const EngineResources *m_resources = nullptr;
    std::size_t m_bytes = 0;
};

} // namespace quorvane::engine
