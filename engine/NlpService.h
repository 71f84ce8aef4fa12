#pragma once

#include "AnalysisGate.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::engine {

class EngineResources;

// Answers the engine's paths: checks the body, runs the analysers and writes the answer record.
class NlpService {
public:
    struct Response {
        int status = 200;
        std::string body; // JSON
    };

    // The resources are asked for on each request, so requests wait for loading to finish.
    using ResourceSource = std::function<std::shared_ptr<const EngineResources>()>;

    // retry is asked when the resources lack data the path needs (it may load again); timeout
    // bounds the time one request may compute (zero: no limit).
    // The memory budget and the analyses of the last texts come from gate, which other ports may
    // share; without one the service has a gate of its own with memoryBudget bytes.
    explicit NlpService(ResourceSource resources, ResourceSource retry = {},
                        std::chrono::milliseconds timeout = kDefaultTimeout,
                        std::size_t memoryBudget = kMemoryBudgetBytes);
    NlpService(ResourceSource resources, ResourceSource retry, std::chrono::milliseconds timeout,
               std::shared_ptr<AnalysisGate> gate);

    static constexpr std::chrono::milliseconds kDefaultTimeout = AnalysisGate::kLongestWait;
    static constexpr std::size_t kMemoryBudgetBytes = AnalysisGate::kMemoryBudgetBytes;
    static constexpr std::size_t kAnalysisBytesPerTextByte = AnalysisGate::kAnalysisBytesPerTextByte;
    static constexpr std::size_t kDetectionBytesPerTextByte = AnalysisGate::kDetectionBytesPerTextByte;

    static bool isNlpPath(std::string_view path);
    static constexpr std::string_view kTitlePath = "/api/nlp/v1/text2title";

    Response handle(std::string_view path, std::string_view body) const;
    static Response error(int status, const std::string &message);

    // Runs compute with the calling thread's time limit at started + limit (zero: none) and
    // answers its failures as every family does: 503 past the limit or out of memory, 500 for
    // any other error.
    static Response withinLimit(std::chrono::milliseconds limit,
                                std::chrono::steady_clock::time_point started,
                                const std::function<Response()> &compute);

private:
    Response answer(const std::shared_ptr<const EngineResources> &resources, std::string_view path,
                    std::string text, std::optional<int> lang) const;

    ResourceSource m_resources;
    std::shared_ptr<AnalysisGate> m_gate;
    ResourceSource m_retry;
    std::chrono::milliseconds m_timeout;
};

} // namespace quorvane::engine
