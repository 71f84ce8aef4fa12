/*
 * Admits a request by reserving memory in proportion to its text, and hands analysis to the cache
 * shared by all ports.
 */
#include "AnalysisGate.h"

#include "RequestDeadline.h"
#include "TextAnalysis.h"

namespace quorvane::engine {

AnalysisGate::Admission AnalysisGate::admit(std::size_t textBytes, std::size_t bytesPerTextByte)
{
    // A 10 MiB text at 32 bytes a byte needs 320 MiB, under the 384 MiB budget; the 413 message
    // offers 384 MiB / 32 = 12 MiB.
    const std::size_t needed = textBytes * bytesPerTextByte;
    if (needed > m_memory.limit())
        return {std::nullopt, 413,
                "the text is too long to analyse within the engine's memory budget; send at most " +
                    std::to_string(m_memory.limit() / bytesPerTextByte) + " bytes"};
    // A request with a deadline waits no longer than it; one without waits kLongestWait from now.
    const auto waitUntil = RequestDeadline::active() ? RequestDeadline::deadline()
                                                     : RequestDeadline::Clock::now() + kLongestWait;
    auto reservation = m_memory.reserve(needed, waitUntil);
    if (!reservation)
        return {std::nullopt, 503, "the engine is busy with other large texts; try again shortly"};
    return {std::move(reservation), 200, {}};
}

std::shared_ptr<const TextAnalysis>
AnalysisGate::analysisOf(std::string text, const std::shared_ptr<const EngineResources> &resources)
{
    return m_analyses.analysisOf(std::move(text), resources);
}

} // namespace quorvane::engine
