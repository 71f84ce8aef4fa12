/*
 * Serves the text-analysis, similarity, rewrite and synonym request paths and answers each with a
 * JSON record. `handle` checks the path and parses and validates the body's fields. It then makes
 * sure the engine data is complete, using the retry source once if it is not. For "/rewrite" and
 * "/synonyms" it loads the rewrite data once through `rewriteResources`, which
 * `preloadInBackground` can also start early on a low-priority thread. Last, `answer` runs inside
 * the time limit: the similarity and synonym paths build their records directly, and the other
 * paths first get admitted by the `AnalysisGate` and share its tokenised analysis.
 */
#include "rewrite/RewriteService.h"

#include "DataPaths.h"
#include "EngineResources.h"
#include "RequestParser.h"
#include "SentimentShares.h"
#include "TextAnalysis.h"
#include "Utf8.h"
#include "rewrite/LlmRewriter.h"
#include "rewrite/ProtectedSpans.h"
#include "rewrite/RewriteResources.h"
#include "similarity/ResultPageExtractor.h"
#include "similarity/SimilarityScorer.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

namespace quorvane::engine {

namespace {
using nlohmann::json;
using Response = RewriteService::Response;

// Every path `handle` accepts; any other path is answered with 404 before the body is parsed.
constexpr std::string_view kPaths[] = {"/baseInfo", "/baseInfoEn", "/sentiment", "/sentimentEn",
                                       "/ocalSimi", "/ocalSimiEn", "/rewrite",   "/synonyms"};
// A longer "word" is answered with 400: a synonym query is one word or a short phrase.
constexpr std::size_t kMaxSynonymQueryBytes = 200;
// A rewrite takes about 10 s a megabyte: longer texts would outlast any client's patience.
constexpr std::size_t kMaxRewriteBytes = 1024 * 1024;
constexpr std::size_t kTopKeywords = 10;
constexpr std::size_t kTopWordFrequencies = 20;
// Added to the preload thread's nice value, so the load yields the cores to request threads.
constexpr int kPreloadNiceness = 10;

std::string dump(const json &j)
{
    // No indentation, non-ASCII kept as UTF-8, and invalid UTF-8 replaced by U+FFFD instead of
    // throwing, so a bad byte in user text cannot fail the response.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

Response ok(json record)
{
    // Written after the record is built, so it overrides any "code" the record already holds.
    record["code"] = 200;
    return {200, dump(record)};
}

Response badRequest(const std::string &message)
{
    return {400, dump(json{{"code", 400}, {"message", message}})};
}

double round3(double v)
{
    // Rounds to three decimals, e.g. 0.12345 → 123.45 → 123 → 0.123.
    return std::round(v * 1000) / 1000;
}

bool hasHan(std::span<const Token> tokens)
{
    return std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.isHan; });
}

// The emotion panel's text quality record (KeyWordModel).
json qualityRecord(const EngineResources &r, const std::string &text, std::span<const Token> tokens,
                   bool chinese)
{
    const auto report = chinese ? r.readability->chinese(text, tokens) : r.readability->english(text, tokens);
    std::size_t length = 0;
    // Counts code points, not bytes, and skips spaces, e.g. "a b" gives 2 and "中文" gives 2.
    for (char32_t c : utf8::decode(text))
        length += !utf8::isSpace(c);
    json keywords = json::array();
    for (const auto &k : r.keywords->extract(tokens, kTopKeywords))
        keywords.push_back({{"word", k.word}, {"weights", round3(k.weight)}});
    // Content words by count, ties in order of first appearance.
    std::map<std::string, std::pair<int, std::size_t>> counts;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        if (t.isFunctionWord() || t.tag() == "m" || t.key.empty())
            continue;
        // `emplace` never overwrites, so the stored index stays that of the key's first occurrence
        // while the count grows.
        auto [it, added] = counts.emplace(t.key, std::make_pair(0, i));
        ++it->second.first;
    }
    std::vector<std::pair<std::string, std::pair<int, std::size_t>>> ranked(counts.begin(), counts.end());
    // Higher count first; for equal counts the key seen earlier in the text comes first.
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.second.first != b.second.first ? a.second.first > b.second.first
                                                : a.second.second < b.second.second;
    });
    json frequencies = json::array();
    for (std::size_t i = 0; i < ranked.size() && i < kTopWordFrequencies; ++i)
        frequencies.push_back({{"word", ranked[i].first}, {"freq", ranked[i].second.first}});
    // A text with no detected sentence counts as one, so the division cannot be by zero. E.g. 25
    // words over 3 sentences gives 8.333…, which becomes 833.33 → 833 → 8.33.
    const double sentences = std::max(1, report.sentenceCount);
    return {{"lenth", length},
            {"duration4Read", report.readMinutes},
            {"duration4Aloud", report.readAloudMinutes},
            {"sentenceAvLenth", std::round(report.wordCount / sentences * 100) / 100},
            {"keywords", std::move(keywords)},
            {"wordFreq", std::move(frequencies)}};
}

json similarityRecords(const EngineResources &r, const std::string &page, const std::string &text)
{
    const auto entries = ResultPageExtractor::extract(page);
    std::vector<std::string> passages;
    // The snippet is the passage found on the web; a title only stands in for a missing one
    // (titles are not in the user's text, so they would dilute the score).
    for (const auto &e : entries)
        passages.push_back(e.snippet.empty() ? e.title : e.snippet);
    const SimilarityScorer scorer(r.converter.get());
    const auto scores = scorer.score(text, passages);
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so passages with equal similarity keep their order on the page; "index" keeps each
    // passage's position on the page.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return scores[a].similarity > scores[b].similarity;
    });
    json data = json::array();
    for (std::size_t i : order)
        data.push_back({{"content", entries[i].snippet.empty() ? entries[i].title : entries[i].snippet},
                        {"url", entries[i].url},
                        {"similarity", round3(scores[i].similarity)},
                        {"index", i},
                        {"distance", scores[i].distance}});
    return data;
}

// UTF-16 length of UTF-8 bytes: JavaScript's string offsets.
std::size_t utf16Length(std::string_view bytes)
{
    std::size_t n = 0;
    for (unsigned char c : bytes) {
        // Each byte that is not a continuation byte (10xxxxxx) starts a character and counts one
        // unit.
        if ((c & 0xC0) != 0x80)
            ++n;
        // A four-byte lead byte (11110xxx) marks a character outside the BMP, which takes two
        // UTF-16 units, e.g. an emoji gives 2 and "é" gives 1.
        if ((c & 0xF8) == 0xF0)
            ++n; // a surrogate pair
    }
    return n;
}

json changeRecords(std::string_view source, const std::string &result, const std::vector<TextEdit> &edits,
                   const std::vector<std::size_t> &at)
{
    json changes = json::array();
    std::size_t sourceBytes = 0, sourceUnits = 0, resultBytes = 0, resultUnits = 0;
    // Walks the edits in order and converts only the bytes since the previous edit, so both walks
    // stay linear. This expects edits sorted by `from` and `at` rising with them, as `applyEdits`
    // fills it.
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const TextEdit &e = edits[i];
        sourceUnits += utf16Length(source.substr(sourceBytes, e.from - sourceBytes));
        sourceBytes = e.from;
        // `at[i]` is where edit i's replacement starts in the rewritten text; "at" gives that
        // position in the result's UTF-16 units, while "from" and "to" are in the source's units.
        resultUnits += utf16Length(std::string_view(result).substr(resultBytes, at[i] - resultBytes));
        resultBytes = at[i];
        const std::size_t from = sourceUnits;
        const std::size_t to = from + utf16Length(source.substr(e.from, e.to - e.from));
        changes.push_back({{"from", from},
                           {"to", to},
                           {"original", std::string(source.substr(e.from, e.to - e.from))},
                           {"replacement", e.replacement},
                           {"kind", e.kind},
                           {"at", resultUnits}});
    }
    return changes;
}

// The fields of a checked request.
struct Fields {
    std::string text; // "text", "word" or "content" ("targetContent" for similarity)
    // Defaults for a request that omits "language" or "strength".
    std::string language = "en";
    std::string page; // similarity: the result page
    int strength = 2;
};

json synonymsRecord(const EngineResources &r, const RewriteResources &rw, const Fields &f)
{
    json senses = json::array();
    std::string word = f.text;
    const auto b = word.find_first_not_of(" \t\r\n"), e = word.find_last_not_of(" \t\r\n");
    // Trims surrounding whitespace; input of only whitespace becomes an empty word.
    word = b == std::string::npos ? std::string() : word.substr(b, e - b + 1);
    if (f.language == "en") {
        auto found = rw.english.allSenses(word);
        if (found.empty())
            found = rw.english.allSenses(r.englishTagger.lemma(word));
        for (const auto &s : found)
            if (!s.synonyms.empty())
                senses.push_back({{"pos", WordNetThesaurus::kPosNames[s.pos]},
                                  {"gloss", s.gloss},
                                  {"synonyms", s.synonyms}});
    } else {
        // Chinese senses are looked up in simplified form; the flag asks for traditional output
        // for "zh_cht".
        for (const auto &s : rw.chinese.senses(r.converter->toSimplified(word), f.language == "zh_cht"))
            senses.push_back({{"pos", s.pos}, {"gloss", s.gloss}, {"synonyms", s.synonyms}});
    }
    return {{"word", word}, {"senses", std::move(senses)}};
}

json rewriteRecord(const RewriteResources &rw, const TextAnalysis &analysis, const Fields &f)
{
    const std::string &text = analysis.text();
    std::vector<TextEdit> edits;
    std::string source = "offline";
    // The LLM is tried only when the environment configures it and the text is non-empty. It
    // receives the protected ranges, and an empty answer leaves `source` at "offline" so the
    // offline rewriter runs instead.
    if (const auto llm = LlmRewriter::fromEnvironment(); llm && !text.empty()) {
        const ProtectedSpans spans(text, analysis.tokens());
        if (auto answer = LlmRewriter::rewrite(*llm, text, f.language, f.strength, spans.ranges())) {
            edits = std::move(*answer);
            source = "llm";
        }
    }
    if (source == "offline") {
        // `handle` admits only "en", "zh_chs" and "zh_cht", so every other value here is "zh_chs".
        const auto lang = f.language == "en"       ? OfflineRewriter::Language::English
                          : f.language == "zh_cht" ? OfflineRewriter::Language::TraditionalChinese
                                                   : OfflineRewriter::Language::SimplifiedChinese;
        edits = rw.rewriter.rewrite(text, analysis.tokens(), lang, f.strength);
    }
    std::vector<std::size_t> at;
    // Also fills `at` with each edit's position in the result, which `changeRecords` needs.
    const std::string rewritten = applyEdits(text, edits, at);
    return {{"text", rewritten}, {"source", source}, {"changes", changeRecords(text, rewritten, edits, at)}};
}

// rw is the rewrite data, loaded for "/rewrite" and "/synonyms" only. The paths that tokenise
// the text reserve its memory and share its analysis through gate.
Response answer(const std::shared_ptr<const EngineResources> &resources, const RewriteResources *rw,
                AnalysisGate &gate, std::string_view path, const Fields &f)
{
    const EngineResources &r = *resources;
    // The similarity and synonym paths do not tokenise the request text, so they bypass the gate's
    // memory reservation.
    if (path == "/ocalSimi" || path == "/ocalSimiEn")
        return ok({{"data", similarityRecords(r, f.page, f.text)}});
    if (path == "/synonyms")
        return ok({{"data", synonymsRecord(r, *rw, f)}});

    // Reserves memory in proportion to the text's size. When the gate refuses, its own status and
    // message are returned.
    const auto admission = gate.admit(f.text.size(), AnalysisGate::kAnalysisBytesPerTextByte);
    if (!admission.reservation)
        return {admission.status, dump(json{{"code", admission.status}, {"message", admission.message}})};
    const auto analysis = gate.analysisOf(f.text, resources);
    if (path == "/rewrite")
        return ok({{"data", rewriteRecord(*rw, *analysis, f)}});
    // The tokens view the analysis's copy of the text.
    const std::string &text = analysis->text();
    const TokenizedText &tokens = analysis->tokens();
    if (path == "/baseInfo" || path == "/baseInfoEn")
        return ok(qualityRecord(r, text, tokens, path == "/baseInfo" || hasHan(tokens)));
    if (path == "/sentiment") {
        const auto s = r.chineseSentiment->analyse(tokens);
        return ok({{"sentiment", s.sentiment},
                   {"positive_probs", round3(s.positiveProb)},
                   {"negative_probs", round3(s.negativeProb)}});
    }
    // "/sentimentEn": the text's shares, in this port's record.
    const auto shares = SentimentShares::of(r, text, tokens);
    return ok({{"POS", shares.positive}, {"NEG", shares.negative}, {"NEU", shares.neutral}});
}
} // namespace

RewriteService::RewriteService(NlpService::ResourceSource resources, NlpService::ResourceSource retry,
                               std::chrono::milliseconds timeout, std::shared_ptr<AnalysisGate> gate)
    : m_resources(std::move(resources)), m_retry(std::move(retry)), m_timeout(timeout),
      m_gate(gate ? std::move(gate) : std::make_shared<AnalysisGate>())
{
}

RewriteService::~RewriteService() = default;

bool RewriteService::isRewritePath(std::string_view path)
{
    return std::find(std::begin(kPaths), std::end(kPaths), path) != std::end(kPaths);
}

bool RewriteService::isPagePath(std::string_view path)
{
    return path == "/rewrite" || path == "/synonyms";
}

const RewriteResources &RewriteService::rewriteResources() const
{
    // If the lambda throws, `call_once` leaves the flag unset, so the next caller tries the load
    // again. Concurrent callers wait for the one load that is running.
    std::call_once(m_rewriteLoaded, [this] {
        auto engine = m_resources();
        // An incomplete engine gets one retry from the second source before the load gives up.
        if (engine && !engine->complete() && m_retry)
            engine = m_retry();
        // Thrown, the load is tried again on the next request.
        if (!engine || !engine->complete())
            throw std::runtime_error("engine data incomplete");
        m_rewrite = std::make_unique<RewriteResources>(std::move(engine), DataPaths::fromEnvironment());
        // Set only after `m_rewrite` holds the data, so `rewriterLoaded` never reports a load that
        // is still running.
        m_loaded = true;
    });
    return *m_rewrite;
}

void RewriteService::preloadInBackground()
{
    // A second call after the first has started returns at once; the stored future is never waited
    // on here.
    if (m_preload.valid())
        return;
    m_preload = std::async(std::launch::async, [this] {
        // Linux keeps the nice value per thread: the load must not take the cores from the app.
        setpriority(PRIO_PROCESS, 0, kPreloadNiceness);
        try {
            rewriteResources();
        } catch (const std::exception &) {
            // Missing data: the first request that needs it loads again and names the file.
        }
    });
}

bool RewriteService::rewriterLoaded() const
{
    return m_loaded;
}

RewriteService::Response RewriteService::handle(std::string_view path, std::string_view body) const
{
    // Taken before parsing and data loading, so the time limit counts the whole request.
    const auto started = std::chrono::steady_clock::now();
    if (!isRewritePath(path))
        return NlpService::error(404, "no such path");
    RequestParser::ObjectResult parsed = RequestParser::parseObject(body);
    if (parsed.status == 413)
        return {413, dump(json{{"code", 413}, {"message", parsed.error}})};
    if (parsed.status != 200)
        return badRequest(parsed.error);
    const json &request = parsed.object;
    // Gives false for a key that is absent or not a string, and then leaves `out` as it was.
    const auto stringField = [&request](const char *key, std::string &out) {
        const auto it = request.find(key);
        if (it == request.end() || !it->is_string())
            return false;
        out = it->get<std::string>();
        return true;
    };

    Fields f;
    if (isPagePath(path)) {
        // "/rewrite" reads "text" and "/synonyms" reads "word"; "language" is optional and
        // defaults to "en".
        const char *key = path == "/rewrite" ? "text" : "word";
        if (!stringField(key, f.text))
            return badRequest(std::string("missing string \"") + key + "\"");
        if (request.contains("language") && !stringField("language", f.language))
            return badRequest("\"language\" is not a string");
        if (f.language != "en" && f.language != "zh_chs" && f.language != "zh_cht")
            return badRequest("\"language\" must be en, zh_chs or zh_cht");
        if (path == "/rewrite" && request.contains("strength")) {
            const json &s = request["strength"];
            // Must be a JSON integer, so 2.0 or "2" is refused; the range check is done on `long
            // long` before narrowing to `int`.
            if (!s.is_number_integer() || s.get<long long>() < 1 || s.get<long long>() > 3)
                return badRequest("\"strength\" must be 1, 2 or 3");
            f.strength = static_cast<int>(s.get<long long>());
        }
        // The limit is in bytes, so a Chinese text reaches it at about a third as many characters
        // as an ASCII one.
        if (path == "/rewrite" && f.text.size() > kMaxRewriteBytes)
            return {413, dump(json{{"code", 413}, {"message", "text too long to rewrite at once"}})};
        if (path == "/synonyms" && f.text.size() > kMaxSynonymQueryBytes)
            return badRequest("\"word\" is longer than a phrase");
    } else if (path == "/ocalSimi" || path == "/ocalSimiEn") {
        // For similarity, "content" is the result page and "targetContent" is the user's text to
        // compare against it.
        if (!stringField("content", f.page))
            return badRequest("missing string \"content\"");
        if (!stringField("targetContent", f.text))
            return badRequest("missing string \"targetContent\"");
    } else if (!stringField("content", f.text)) {
        return badRequest("missing string \"content\"");
    }

    // Every path here reads words, tags and sentiment, and the rewriter spells: it needs all the data.
    const auto missing = [](const EngineResources &loaded) {
        using Data = EngineResources::Data;
        // Gives a description of the data not loaded, empty when everything is present.
        return loaded.unavailable({Data::JiebaDictionary, Data::JiebaHmm, Data::JiebaIdf, Data::WordNet,
                                   Data::OpenCC, Data::Hunspell, Data::Vader, Data::ChineseLexicon});
    };
    std::shared_ptr<const EngineResources> res;
    try {
        // The source may throw: that is answered with 503 and its message instead of escaping
        // `handle`.
        res = m_resources();
        if (res && !missing(*res).empty() && m_retry)
            res = m_retry();
    } catch (const std::exception &e) {
        return NlpService::error(503, std::string("engine data unavailable: ") + e.what());
    }
    if (!res)
        return NlpService::error(503, "engine data unavailable");
    if (const std::string gap = missing(*res); !gap.empty())
        return NlpService::error(503, "engine data unavailable: " + gap);
    // Loaded before the limit starts its checks: a load cut short would only start again.
    const RewriteResources *rw = nullptr;
    if (isPagePath(path)) {
        try {
            // A failed load is answered with 503 naming the error; since `call_once` stays unset,
            // a later request loads again.
            rw = &rewriteResources();
        } catch (const std::exception &e) {
            return NlpService::error(503, std::string("rewrite data unavailable: ") + e.what());
        }
    }
    // `answer` runs under the limit that started at `started`, so parse and data-load time count
    // against it.
    return NlpService::withinLimit(m_timeout, started, [&] { return answer(res, rw, *m_gate, path, f); });
}

} // namespace quorvane::engine
