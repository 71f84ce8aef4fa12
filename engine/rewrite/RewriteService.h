#pragma once

#include "NlpService.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>

namespace quorvane::engine {

class RewriteResources;

// Answers the RewriteAPI family's paths: text quality, emotion, similarity to a search result
// page, and the editor page's rewriter and the synonyms pages' look-ups.
class RewriteService {
public:
    using Response = NlpService::Response;

    // retry is asked when the loaded data is incomplete (it may load again); timeout bounds the
    // time one request may compute (zero: no limit), as on the other families. The text
    // analyses and the rewriter take their memory and share their tokenisations through gate,
    // the analysis port's (a gate of its own with the default budget when null).
    explicit RewriteService(NlpService::ResourceSource resources, NlpService::ResourceSource retry = {},
                            std::chrono::milliseconds timeout = NlpService::kDefaultTimeout,
                            std::shared_ptr<AnalysisGate> gate = nullptr);
    ~RewriteService();

    static bool isRewritePath(std::string_view path);
    // Paths that local web pages call from another origin: answered with CORS headers.
    static bool isPagePath(std::string_view path);

    Response handle(std::string_view path, std::string_view body) const;

    // Loads the rewriter's data on a background thread of low priority, once the engine's own
    // data is in, so the first rewrite does not wait seconds for it. Without it the data loads
    // on the first rewrite or look-up. A failed load is tried again by the next request.
    void preloadInBackground();
    // Whether the rewriter's data is loaded; never waits.
    bool rewriterLoaded() const;

private:
    const RewriteResources &rewriteResources() const;

    NlpService::ResourceSource m_resources;
    NlpService::ResourceSource m_retry;
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<AnalysisGate> m_gate;
    mutable std::once_flag m_rewriteLoaded;
    mutable std::unique_ptr<RewriteResources> m_rewrite;
    mutable std::atomic<bool> m_loaded{false};
    // Last, so that it is destroyed first: its destructor waits for a preload still running.
    std::future<void> m_preload;
};

} // namespace quorvane::engine
