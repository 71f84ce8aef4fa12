#pragma once

#include "NlpService.h"

#include <chrono>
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

private:
    // Loaded on the first rewrite or look-up (about 100 MB with the mapped files), so an app that
    // only analyses never holds it.
    const RewriteResources &rewriteResources() const;

    NlpService::ResourceSource m_resources;
    NlpService::ResourceSource m_retry;
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<AnalysisGate> m_gate;
    mutable std::once_flag m_rewriteLoaded;
    mutable std::unique_ptr<RewriteResources> m_rewrite;
};

} // namespace quorvane::engine
