#pragma once

#include "MemoryBudget.h"
#include "TextAnalysisCache.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace quorvane::engine {

class EngineResources;
class TextAnalysis;

// What the analysis paths of every port share: the memory budget of the requests in progress
// and the analyses of the last texts. One gate serves all ports, so that a text analysed on two
// of them is tokenised once and together they hold no more than the budget. Thread-safe.
class AnalysisGate {
public:
    // What the requests in progress may hold at once, and what a request reserves per byte of
    // its text (measured peaks: 27 bytes a byte for Chinese, 14 for English; the language
    // identifier's code point copies about 12). A 10 MiB text fits the budget alone; one that
    // does not fit beside others waits for them, and one over the budget is refused with 413.
    static constexpr std::size_t kMemoryBudgetBytes = std::size_t{384} << 20;
    static constexpr std::size_t kAnalysisBytesPerTextByte = 32;
    static constexpr std::size_t kDetectionBytesPerTextByte = 12;
    // How long a request without a deadline of its own waits for room.
    static constexpr std::chrono::milliseconds kLongestWait{30000};

    explicit AnalysisGate(std::size_t memoryBudget = kMemoryBudgetBytes) : m_memory(memoryBudget) {}

    struct Admission {
        std::optional<MemoryBudget::Reservation> reservation; // held while the text is analysed
        int status = 200; // 413: the text can never fit; 503: no room came before the deadline
        std::string message;
    };
    // Reserves bytesPerTextByte for each byte of a text, waiting for room until the calling
    // thread's request deadline.
    Admission admit(std::size_t textBytes, std::size_t bytesPerTextByte);

    // The analysis of text with these resources, shared with the requests that sent the same.
    std::shared_ptr<const TextAnalysis> analysisOf(std::string text,
                                                   const std::shared_ptr<const EngineResources> &resources);

    std::size_t memoryLimit() const { return m_memory.limit(); }
    std::size_t cachedAnalyses() const { return m_analyses.size(); }

private:
    MemoryBudget m_memory;
    TextAnalysisCache m_analyses;
};

} // namespace quorvane::engine
