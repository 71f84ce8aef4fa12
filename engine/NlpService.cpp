/*
 * Answers the NLP paths. handle checks the path, parses the body and obtains the engine data,
 * retrying once through a second source when the path's data is missing, then runs answer under
 * the request deadline. answer admits the text against the gate's memory budget, then takes one
 * shared analysis (text, tokens, keywords, ranked sentences) from the gate and shapes each path's
 * reply. Most replies are nlohmann json trees; the key phrase reply is streamed through
 * JsonWriter, keys in byte order, so it prints like a dumped tree. Failures become JSON error
 * bodies carrying their HTTP status.
 */
#include "NlpService.h"

#include "EngineResources.h"
#include "JsonWriter.h"
#include "RequestDeadline.h"
#include "RequestParser.h"
#include "SentimentShares.h"
#include "TextAnalysis.h"
#include "Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <unordered_set>

namespace quorvane::engine {

namespace {
using nlohmann::json;

std::string dump(const json &j)
{
    // Compact output, with invalid UTF-8 replaced rather than thrown on: the form JsonWriter
    // reproduces.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

NlpService::Response ok(json record)
{
    // Every success body carries code 200 beside its data.
    record["code"] = 200;
    return {200, dump(record)};
}

std::int64_t nextLogId()
{
    // Starts at the wall-clock milliseconds of the first call and counts up by one per call, so
    // ids stay distinct within the process across threads.
    static std::atomic<std::int64_t> id{std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count()};
    return id++;
}

std::string_view namedEntity(std::string_view rawTag)
{
    if (rawTag == "nr")
        return "PER";
    if (rawTag == "ns")
        return "LOC";
    if (rawTag == "nt")
        return "ORG";
    // Any other tag has no entity and gives an empty string.
    return "";
}

// Dictionary words inside a longer Chinese word, as jieba's search mode finds them. Long unknown
// runs are not worth a quadratic search.
constexpr std::size_t kFewestSearched = 3;
// At this limit a word takes 119 look-ups: lengths 2 to 15, at 15 down to 2 start positions.
constexpr std::size_t kMostSearched = 16;

// Where each code point of a well-formed word starts, then its end; false past kMostSearched
// code points.
struct CodePointCuts {
    // Room for 16 start offsets plus the end offset.
    std::array<std::uint32_t, kMostSearched + 1> at{};
    std::size_t count = 0;

    // A start is any byte not of the form 10xxxxxx; for "中国人", 9 bytes, at = {0, 3, 6, 9} and
    // count is 3.
    bool cut(std::string_view word)
    {
        count = 0;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) {
                if (count == kMostSearched)
                    return false;
                at[count++] = static_cast<std::uint32_t>(i);
            }
        at[count] = static_cast<std::uint32_t>(word.size());
        return true;
    }
    std::string_view piece(std::string_view word, std::size_t first, std::size_t length) const
    {
        return word.substr(at[first], at[first + length] - at[first]);
    }
};

template <typename KeyPiece, typename TextPiece>
void writeWordsInside(JsonWriter &out, std::size_t codePoints, const JiebaDictionary &dict, KeyPiece keyPiece,
                      TextPiece textPiece, bool &found)
{
    // Lengths run from 2 to one less than the word, so neither the word itself nor a single
    // character is written; entries with zero frequency do not count.
    for (std::size_t len = 2; len < codePoints; ++len)
        for (std::size_t i = 0; i + len <= codePoints; ++i) {
            const auto *e = dict.find(keyPiece(i, len));
            if (e && e->freq > 0) {
                out.string(textPiece(i, len));
                found = true;
            }
        }
}

void writeBasicWords(JsonWriter &out, const Token &t, const JiebaDictionary &dict)
{
    out.beginArray();
    bool found = false;
    if (t.isHan) {
        // The key is the text simplified character for character: the same cuts serve both.
        CodePointCuts key, text;
        const bool wellFormed = utf8::isValid(t.key) && utf8::isValid(t.text);
        const bool keyShort = key.cut(t.key);
        // Byte offsets are used only when both strings are valid, short enough and split into the
        // same number of characters, so piece i of the key lines up with piece i of the text.
        if (wellFormed && keyShort && text.cut(t.text) && text.count == key.count) {
            if (key.count >= kFewestSearched)
                writeWordsInside(
                    out, key.count, dict,
                    [&](std::size_t i, std::size_t n) { return key.piece(t.key, i, n); },
                    [&](std::size_t i, std::size_t n) { return text.piece(t.text, i, n); }, found);
        } else if (!wellFormed || keyShort) {
            // Words the tokenizer does not make (malformed, or not aligned): search decoded forms.
            const std::u32string cps = utf8::decode(t.key);
            // A well-formed key over 16 code points reaches neither search; the decoded search
            // keeps the same 3 to 16 code point window.
            if (cps.size() >= kFewestSearched && cps.size() <= kMostSearched) {
                const std::u32string original = utf8::decode(t.text);
                const auto piece = [](const std::u32string &word) {
                    return [&word](std::size_t i, std::size_t n) {
                        return utf8::encode(std::u32string_view(word).substr(i, n));
                    };
                };
                writeWordsInside(out, cps.size(), dict, piece(cps), piece(original), found);
            }
        }
    }
    // A token that is not Han, or has no dictionary word inside it, lists its own text as its only
    // basic word.
    if (!found)
        out.string(t.text);
    out.endArray();
}

// The key phrase answer written straight into its string: as a json tree it took several times
// its size in small allocations, and the first request a thread serves faults in every new page.
NlpService::Response keyPhraseAnswer(const EngineResources &r, std::span<const Token> tokens,
                                     const std::vector<KeywordExtractor::Keyword> &keywords)
{
    constexpr std::size_t kMaxEntries = 400;
    std::unordered_set<std::string_view> top;
    for (const auto &k : keywords)
        top.insert(k.word);
    // Every occurrence of a keyword, in text order, so the client's counts are the text's counts.
    std::vector<const Token *> entries;
    std::size_t wordBytes = 0;
    for (const Token &t : tokens) {
        if (entries.size() >= kMaxEntries)
            break;
        // Function words are skipped even when their key is a keyword; every other occurrence is
        // listed, up to kMaxEntries.
        if (!top.count(t.key) || t.isFunctionWord())
            continue;
        entries.push_back(&t);
        // An entry's text may appear twice (as item and as the basic_words fallback) and its key
        // once, as formal.
        wordBytes += 2 * t.text.size() + t.key.size();
    }
    // An entry's keys, numbers and tags come to about 130 bytes besides its words.
    constexpr std::size_t kEntryBytes = 136;
    // 32 bytes cover the outer object; 10 entries with 60 bytes of words reserve 32 + 1360 + 60 =
    // 1452 bytes.
    JsonWriter out(32 + entries.size() * kEntryBytes + wordBytes);
    // Keys go in byte order, code before data here and basic_words through uri in each entry, as
    // JsonWriter's rule asks.
    out.beginObject().key("code").integer(200).key("data").beginArray();
    for (const Token *t : entries) {
        out.beginObject().key("basic_words");
        writeBasicWords(out, *t, r.dictionary);
        out.key("byte_length").integer(t->byteLength);
        out.key("byte_offset").integer(t->byteOffset);
        out.key("formal").string(t->key);
        out.key("item").string(t->text);
        out.key("loc_details").beginArray().endArray();
        out.key("ne").string(namedEntity(t->rawTag()));
        out.key("pos").string(t->tag());
        out.key("uri").string("");
        out.endObject();
    }
    out.endArray().endObject();
    return {200, out.take()};
}

json readRecord(const EngineResources &r, const std::string &text, std::span<const Token> tokens, int lang)
{
    const bool english = lang == 1;
    const auto report = english ? r.readability->english(text, tokens) : r.readability->chinese(text, tokens);
    json rec = {{"score", report.score},
                {"wordcout", report.wordCount},
                {"sentence", report.sentenceCount},
                {"spellError", report.spellErrors},
                {"readTime", report.readMinutes},
                {"readAloudTime", report.readAloudMinutes}};
    json data = json::array();
    // Each English edit becomes its own data entry, its tracer id repeated inside result beside a
    // one-edit list.
    if (english) {
        for (const auto &e : report.edits) {
            const std::string tracer = std::to_string(nextLogId());
            json edit = {{"src", e.src},
                         {"tgt", e.tgt},
                         {"pos", e.pos},
                         {"type", e.type},
                         {"confidence", e.confidence}};
            data.push_back(
                {{"success", true},
                 {"tracerId", tracer},
                 {"result", {{"success", true}, {"tracerId", tracer}, {"edits", json::array({edit})}}}});
        }
    } else {
        // Each Chinese flag is wrapped in a one-element array of its own.
        for (const auto &f : report.flags)
            data.push_back(json::array({{{"ori_frag", f.fragment}, {"type", f.type}, {"pos", f.pos}}}));
    }
    rec["data"] = std::move(data);
    return rec;
}
} // namespace

// Builds a gate of its own over the given budget; the other constructor lets several services
// share one gate.
NlpService::NlpService(ResourceSource resources, ResourceSource retry, std::chrono::milliseconds timeout,
                       std::size_t memoryBudget)
    : NlpService(std::move(resources), std::move(retry), timeout,
                 std::make_shared<AnalysisGate>(memoryBudget))
{
}

NlpService::NlpService(ResourceSource resources, ResourceSource retry, std::chrono::milliseconds timeout,
                       std::shared_ptr<AnalysisGate> gate)
    : m_resources(std::move(resources)), m_gate(std::move(gate)), m_retry(std::move(retry)),
      m_timeout(timeout)
{
}

bool NlpService::isNlpPath(std::string_view path)
{
    // The title path is not in this list; handle accepts it separately.
    for (std::string_view p : {"/detectLang", "/sentimentCn", "/sentimentEn", "/keyPhraseCn", "/read",
                               "/summaryCn", "/summarizationEn"})
        if (path == p)
            return true;
    return false;
}

NlpService::Response NlpService::error(int status, const std::string &message)
{
    return {status, dump(json{{"code", status}, {"msg", message}})};
}

namespace {
using Data = EngineResources::Data;

// The data each path's analysers are built from; a path answers as long as its own data loaded.
std::string missingFor(const EngineResources &r, std::string_view path)
{
    if (path == "/detectLang")
        return r.unavailable({Data::OpenCC});
    // Every path but /detectLang needs the word data first; the first list with anything missing
    // is the one reported, and an empty string means all is there.
    std::string words = r.unavailable({Data::JiebaDictionary, Data::JiebaHmm, Data::OpenCC, Data::WordNet});
    if (!words.empty())
        return words;
    if (path == "/sentimentCn" || path == "/sentimentEn")
        return r.unavailable({Data::Vader, Data::ChineseLexicon});
    if (path == "/keyPhraseCn" || path == NlpService::kTitlePath)
        return r.unavailable({Data::JiebaIdf});
    if (path == "/read")
        return r.unavailable({Data::Hunspell});
    // The summary paths need only the word data.
    return {};
}
} // namespace

NlpService::Response NlpService::handle(std::string_view path, std::string_view body) const
{
    // Taken before parsing and data loading, so the deadline counts them.
    const auto started = RequestDeadline::Clock::now();
    const bool title = path == kTitlePath;
    if (!title && !isNlpPath(path))
        return error(404, "no such path");
    RequestParser::Result req = RequestParser::parse(body, title ? "text" : "content");
    if (req.status != 200)
        return error(req.status, req.error);

    std::shared_ptr<const EngineResources> res;
    try {
        res = m_resources();
        // Retries once through the second source, only when the first source's data lacks what
        // this path needs; an exception from either source becomes a 503.
        if (res && !missingFor(*res, path).empty() && m_retry)
            res = m_retry();
    } catch (const std::exception &e) {
        return error(503, std::string("engine data unavailable: ") + e.what());
    }
    if (!res)
        return error(503, "engine data unavailable");
    if (const std::string missing = missingFor(*res, path); !missing.empty())
        return error(503, "engine data unavailable: " + missing);

    return withinLimit(m_timeout, started, [&] { return answer(res, path, std::move(req.text), req.lang); });
}

NlpService::Response NlpService::withinLimit(std::chrono::milliseconds limit,
                                             std::chrono::steady_clock::time_point started,
                                             const std::function<Response()> &compute)
{
    std::optional<RequestDeadline::Scope> deadline;
    // A limit of zero or less runs with no deadline.
    if (limit.count() > 0)
        deadline.emplace(started + limit);
    // bad_alloc derives from std::exception, so its handler has to come before the last one for
    // the 503 to be reached.
    try {
        // Time spent waiting for data before this point counts too.
        RequestDeadline::checkNow();
        return compute();
    } catch (const RequestDeadline::Exceeded &) {
        return error(503, "the text took longer than " + std::to_string(limit.count()) +
                              " ms to analyse; send a shorter one");
    } catch (const std::bad_alloc &) {
        return error(503, "not enough memory to analyse the text");
    } catch (const std::exception &) {
        return error(500, "internal error");
    }
}

NlpService::Response NlpService::answer(const std::shared_ptr<const EngineResources> &resources,
                                        std::string_view path, std::string body,
                                        std::optional<int> requestedLang) const
{
    const EngineResources &r = *resources;
    // The size is read before body is moved below. Detection and analysis reserve at different
    // rates per text byte, and the reservation in admission lasts until this answer returns.
    const auto admission = m_gate->admit(body.size(), path == "/detectLang" ? kDetectionBytesPerTextByte
                                                                            : kAnalysisBytesPerTextByte);
    if (!admission.reservation)
        return error(admission.status, admission.message);
    // Detection returns before the text is tokenised.
    if (path == "/detectLang")
        return ok({{"data", {{"lang", r.languageDetector->detect(body)}}}});

    // One tokenisation (and one ranking, one keyword list) serves every call with this text.
    const auto analysis = m_gate->analysisOf(std::move(body), resources);
    const std::string &text = analysis->text();
    const TokenizedText &tokens = analysis->tokens();
    if (path == "/sentimentCn") {
        const auto s = r.chineseSentiment->analyse(tokens);
        return ok({{"data",
                    {{"positive_prob", s.positiveProb},
                     {"negative_prob", s.negativeProb},
                     {"confidence", s.confidence},
                     {"sentiment", s.sentiment}}}});
    }
    if (path == "/sentimentEn") {
        const auto s = SentimentShares::of(r, text, tokens);
        return ok({{"data", {{"positive", s.positive}, {"negative", s.negative}, {"neutral", s.neutral}}}});
    }
    if (path == "/keyPhraseCn")
        return keyPhraseAnswer(r, tokens, analysis->keywords());
    if (path == "/read") {
        // Without a requested language, text with Han characters is read as Chinese (0) and other
        // text as English (1).
        const int lang = requestedLang ? *requestedLang : (tokens.hasHan() ? 0 : 1);
        return ok(readRecord(r, text, tokens, lang));
    }
    if (path == "/summaryCn")
        return ok({{"data",
                    {{"log_id", nextLogId()},
                     {"summary", r.summarizer.summarize(text, analysis->rankedSentences())}}}});
    if (path == "/summarizationEn")
        return ok({{"data", r.summarizer.summarize(text, analysis->rankedSentences())}});
    // Only the title path gets this far, since handle passes no other path.
    return ok(
        {{"title", r.titles->generate(text, tokens, analysis->rankedSentences(), analysis->keywords())}});
}

} // namespace quorvane::engine
