#pragma once

#include "rewrite/TextEdit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// Asks an OpenAI-compatible chat-completions endpoint (a local llama.cpp server or Ollama) to
// rewrite a text. Any failure gives no answer, so the caller falls back to the offline
// rewriter: no connection, a time-out, an error status, an answer that is not the expected
// JSON, and an answer that lost a protected span of the text.
class LlmRewriter {
public:
    struct Settings {
        std::string url; // http://host:port/path
        std::string model = "default";
        int timeoutMs = 20000;
    };

    // From QUORVANE_REWRITE_LLM_URL, QUORVANE_REWRITE_LLM_MODEL, QUORVANE_REWRITE_LLM_TIMEOUT_MS;
    // nothing when no URL is set.
    static std::optional<Settings> fromEnvironment();

    // The rewritten text's edits (kind "llm"), or nothing.
    static std::optional<std::vector<TextEdit>>
    rewrite(const Settings &settings, std::string_view text, std::string_view language, int strength,
            const std::vector<std::pair<std::size_t, std::size_t>> &kept);

    // The edits that turn source into target, found on words (Han characters one by one).
    static std::vector<TextEdit> diff(std::string_view source, std::string_view target);

    static constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;
};

} // namespace quorvane::engine
