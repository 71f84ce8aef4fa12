/*
 * Reads endpoint settings from the environment, sends the text with a fixed instruction as one
 * chat request, and checks the answer step by step. It rejects the answer unless every protected
 * range of the source appears in it verbatim. diff then turns the accepted rewrite into byte-range
 * edits on the original text by comparing the two texts as units.
 */
#include "rewrite/LlmRewriter.h"

#include "Utf8.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace quorvane::engine {

namespace {
using nlohmann::json;

// Splits text into diff units: runs of ASCII letters and digits, and single other characters.
std::vector<std::string_view> diffUnits(std::string_view text)
{
    // A lead byte at or above 0x80 takes its continuation bytes, so each non-ASCII character is
    // one unit. For example, "go 快!" splits into "go", " ", "快" and "!".
    std::vector<std::string_view> units;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i + 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c)) {
            while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j])))
                ++j;
        } else if (c >= 0x80) {
            while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80)
                ++j;
        }
        units.push_back(text.substr(i, j - i));
        i = j;
    }
    return units;
}

std::string getenvOr(const char *name, const char *fallback)
{
    const char *v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v ? std::string(v) : std::string(fallback);
}
} // namespace

std::optional<LlmRewriter::Settings> LlmRewriter::fromEnvironment()
{
    Settings s;
    s.url = getenvOr("QUORVANE_REWRITE_LLM_URL", "");
    if (s.url.empty())
        return std::nullopt;
    s.model = getenvOr("QUORVANE_REWRITE_LLM_MODEL", "default");
    // Text that is not a number parses as 0 and is raised to the 100 ms floor.
    s.timeoutMs =
        std::clamp(std::atoi(getenvOr("QUORVANE_REWRITE_LLM_TIMEOUT_MS", "20000").c_str()), 100, 600000);
    return s;
}

std::vector<TextEdit> LlmRewriter::diff(std::string_view source, std::string_view target)
{
    const auto a = diffUnits(source);
    const auto b = diffUnits(target);
    std::vector<TextEdit> edits;
    // Common head and tail first; the middle by longest common subsequence while it is small.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    // The tail is bounded by the units left after the head, so the two never overlap. With a = [x,
    // y] and b = [x, x, y], head is 1 and tail is 1, which leaves n = 0 and m = 1: a single
    // insertion.
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
    // Prefix sums turn unit indices into byte offsets. Edit positions are offsets into source, and
    // replacement text is cut from target.
    std::vector<std::size_t> aOffset(a.size() + 1, 0), bOffset(b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        aOffset[i + 1] = aOffset[i] + a[i].size();
    for (std::size_t i = 0; i < b.size(); ++i)
        bOffset[i + 1] = bOffset[i] + b[i].size();
    // A gap that is empty on both sides is skipped. An insertion has from equal to to, and a
    // deletion has empty text.
    const auto emit = [&](std::size_t ai, std::size_t aj, std::size_t bi, std::size_t bj) {
        if (ai == aj && bi == bj)
            return;
        edits.push_back({aOffset[ai], aOffset[aj],
                         std::string(target.substr(bOffset[bi], bOffset[bj] - bOffset[bi])), "llm"});
    };
    if (n == 0 && m == 0)
        return edits;
    // Above four million cells the table is not built, and the whole differing middle becomes one
    // edit.
    if (n * m > 4'000'000) {
        emit(head, head + n, head, head + m);
        return edits;
    }
    std::vector<std::uint32_t> lcs((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t & {
        return lcs[i * (m + 1) + j];
    };
    // at(i, j) is the length of the longest common subsequence of the middle parts of a from i and
    // of b from j. The table is filled backwards from the corner row and column of zeros.
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) =
                a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::size_t i = 0, j = 0, startI = 0, startJ = 0;
    // Each match flushes the pending unmatched run as one edit. Otherwise the walk steps along
    // whichever side keeps the common subsequence longest, and on a tie it skips a target unit
    // first.
    while (i < n || j < m) {
        if (i < n && j < m && a[head + i] == b[head + j]) {
            emit(head + startI, head + i, head + startJ, head + j);
            ++i;
            ++j;
            startI = i;
            startJ = j;
        } else if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
            ++j;
        } else {
            ++i;
        }
    }
    // Flushes the unmatched run after the last match.
    emit(head + startI, head + n, head + startJ, head + m);
    return edits;
}

std::optional<std::vector<TextEdit>>
LlmRewriter::rewrite(const Settings &settings, std::string_view text, std::string_view language, int strength,
                     const std::vector<std::pair<std::size_t, std::size_t>> &kept)
{
    const std::string_view scheme = "http://";
    if (settings.url.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt; // only plain HTTP to a local server
    const std::size_t slash = settings.url.find('/', scheme.size());
    const std::string origin = settings.url.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/v1/chat/completions" : settings.url.substr(slash);

    const char *how = strength <= 1   ? "lightly, changing only a few words"
                      : strength == 2 ? "moderately"
                                      : "thoroughly";
    const std::string languageName = language == "en"       ? "English"
                                     : language == "zh_cht" ? "traditional Chinese"
                                                            : "simplified Chinese";
    // Temperature 0 and a fixed seed ask the server for repeatable answers.
    const json request = {
        {"model", settings.model},
        {"temperature", 0},
        {"seed", 0},
        {"stream", false},
        {"messages",
         {{{"role", "system"},
           {"content", "You rewrite marketing copy " + std::string(how) +
                           ". Keep its meaning and write it in " + languageName +
                           ". Never change numbers, names, brands, addresses or quoted text. Answer with the "
                           "rewritten text only."}},
          {{"role", "user"}, {"content", std::string(text)}}}}};

    httplib::Client client(origin);
    // A 1500 ms timeout becomes 1 second and 500000 microseconds, applied to connecting, reading
    // and writing alike.
    const auto seconds = settings.timeoutMs / 1000, micros = (settings.timeoutMs % 1000) * 1000;
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    const auto res =
        client.Post(path, request.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
    if (!res || res->status != 200 || res->body.size() > kMaxAnswerBytes)
        return std::nullopt;
    // Parsing without exceptions turns a malformed body into a value that fails the is_object
    // test.
    const json answer = json::parse(res->body, nullptr, false);
    if (!answer.is_object() || !answer.contains("choices") || !answer["choices"].is_array() ||
        answer["choices"].empty())
        return std::nullopt;
    const json &message =
        answer["choices"][0].is_object() ? answer["choices"][0].value("message", json()) : json();
    if (!message.is_object() || !message.contains("content") || !message["content"].is_string())
        return std::nullopt;
    std::string rewritten = message["content"].get<std::string>();
    // Surrounding whitespace is trimmed. An answer of only whitespace becomes empty and is
    // rejected.
    const auto b = rewritten.find_first_not_of(" \n\r\t");
    const auto e = rewritten.find_last_not_of(" \n\r\t");
    rewritten = b == std::string::npos ? std::string() : rewritten.substr(b, e - b + 1);
    if (rewritten.empty() || !utf8::isValid(rewritten))
        return std::nullopt;
    // Each kept range holds byte offsets into text. Its content only has to occur somewhere in the
    // answer, not at the same position.
    for (const auto &[from, to] : kept)
        if (rewritten.find(text.substr(from, to - from)) == std::string::npos)
            return std::nullopt;
    return diff(text, rewritten);
}

} // namespace quorvane::engine
