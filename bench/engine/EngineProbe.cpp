// engine_probe MODE < input: prints the engine's results in plain lines for the comparison
// scripts in this folder.
//   segment   the jieba cut of each input line, one line each, pieces separated by 0x1F
//   keywords  the top 10 TF-IDF keywords of each input record (records separated by NUL bytes),
//             one line per record, words separated by 0x1F
//   served-keywords  the top 10 keywords of each input record (NUL-separated) as the served paths
//             rank them (tokenised, tagged, TF-IDF), one line per record, separated by 0x1F
//   detect    the language class of each input record (records separated by NUL bytes)
//   sentiment the polarity of each input record (NUL-separated): "positive", "negative" or
//             "neutral", then the positive and negative shares, as /sentimentEn computes them
//   sentiment-cn  the polarity of each input record (NUL-separated) as /sentimentCn scores it:
//             "positive", "negative" or "neutral" (equal probabilities), then the two probabilities
//   flesch    words, sentences, syllables and the score of each input record (NUL-separated)
//   zh-readability  Han characters, sentences, uncommon words, words and the score of each input
//             record (NUL-separated) as /read computes them for Chinese, separated by spaces
//   flags     the Chinese readability flags of each input record (NUL-separated): one line per
//             flag, "record type pos fragment suggestion" separated by tabs
//   time-segment  seconds taken to cut the whole input, after loading
//   word-keys the distinct look-up forms of the words of each input record (NUL-separated): one
//             line per record, forms separated by spaces (what scripts/make-en-idf counts)
//   chinese-prose N  writes N Han characters of Chinese prose (the chain benchmark's text)
//   time-keywords FILE RUNS  the top 20 keywords of the text in FILE (tokenised, tagged, ranked
//             by TF-IDF, as /keyPhraseCn computes them) RUNS times after one untimed run; prints
//             the median milliseconds of a run and the keywords (input is not read)
//   thesaurus-dump  for each input line (a word), every answer of both thesauri: the Chinese
//             senses in simplified and traditional, the Chinese replacement, the English senses
//             of all parts of speech and the primary synonyms of each; words without any answer
//             are left out. Two builds' dumps compare byte for byte.
//   rewriter-memory RUNS  heap (mallinfo2: in use plus mapped blocks) and resident memory that
//             each of the rewriter's structures adds, and the median load time of each thesaurus
//             over RUNS further loads (input is not read)
#include "BenchTexts.h"
#include "DataPaths.h"
#include "EngineResources.h"
#include "TextFile.h"
#include "Utf8.h"
#include "rewrite/ChineseThesaurus.h"
#include "rewrite/OfflineRewriter.h"
#include "rewrite/RewriteResources.h"
#include "rewrite/WordNetThesaurus.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace quorvane::engine;

namespace {
int timeKeywords(const std::string &path, int runs)
{
    const std::string text = readTextFile(path);
    const auto r = EngineResources::load(DataPaths::fromEnvironment());
    const auto extract = [&] {
        return r->keywords->extract(r->tokenizer->tokenize(text), 20);
    };
    const auto keywords = extract();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto again = extract();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (again.size() != keywords.size())
            return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::cout << "engine keywords: " << (ms.empty() ? 0.0 : ms[ms.size() / 2]) << " ms median of " << runs
              << ":";
    for (const auto &k : keywords)
        std::cout << ' ' << k.word;
    std::cout << '\n';
    return 0;
}
void dumpThesauri(const std::string &input)
{
    const DataPaths paths = DataPaths::fromEnvironment();
    const auto r = EngineResources::load(paths);
    const WordNetThesaurus english(paths.wordnetDir, RewriteResources::mythesDir() + "/th_en_US_v2.dat",
                                   RewriteResources::mythesDir() + "/th_en_US_v2.idx");
    const ChineseThesaurus chinese(RewriteResources::cedictModule(paths), r->dictionary);
    std::cout << "chinese words " << chinese.wordCount() << '\n';
    const auto list = [](const std::vector<std::string> &words) {
        std::string out;
        for (const auto &w : words)
            out += (out.empty() ? "" : ",") + w;
        return out;
    };
    std::istringstream lines(input);
    std::string word;
    std::ostringstream out;
    while (std::getline(lines, word)) {
        out.str({});
        for (bool traditional : {false, true})
            for (const auto &s : chinese.senses(word, traditional))
                out << (traditional ? " t " : " s ") << s.pos << '|' << s.gloss << '|' << list(s.synonyms)
                    << '\n';
        if (const auto rep = chinese.replacement(word); !rep.simplified.empty() || !rep.traditional.empty())
            out << " r " << rep.simplified << ' ' << rep.traditional << '\n';
        for (const auto &s : english.allSenses(word))
            out << " e " << WordNetThesaurus::kPosNames[s.pos] << '|' << s.primaryForAll << '|' << s.gloss
                << '|' << list(s.synonyms) << '\n';
        for (int p = 0; p < 4; ++p) {
            const auto pos = static_cast<WordNetThesaurus::Pos>(p);
            if (const auto primary = english.primarySynonyms(word, pos); !primary.empty())
                out << " p " << WordNetThesaurus::kPosNames[p] << '|' << list(primary) << '\n';
        }
        if (!out.str().empty())
            std::cout << word << '\n' << out.str();
    }
}

struct Footprint {
    std::size_t inUse = 0, mapped = 0, rssAnon = 0, rss = 0, peak = 0;
    // Starts a new peak from the present resident size (VmHWM).
    static void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
    static Footprint now()
    {
        Footprint f;
        const auto m = mallinfo2();
        f.inUse = m.uordblks;
        f.mapped = m.hblkhd;
        std::ifstream status("/proc/self/status");
        std::string key;
        std::size_t kb = 0;
        while (status >> key)
            if (key == "RssAnon:" && status >> kb)
                f.rssAnon = kb * 1024;
            else if (key == "VmRSS:" && status >> kb)
                f.rss = kb * 1024;
            else if (key == "VmHWM:" && status >> kb)
                f.peak = kb * 1024;
        return f;
    }
};

double megabytes(std::size_t after, std::size_t before)
{
    return (static_cast<double>(after) - static_cast<double>(before)) / 1e6;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The structure build() makes, after printing what it added to the heap and how long later
// builds take, wall and CPU (each timed alone: the previous one is freed outside the clock).
template <typename Build> auto measure(const char *name, Build build, int runs)
{
    Footprint::resetPeak();
    const Footprint before = Footprint::now();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = threadCpuMs();
    auto kept = build();
    const double firstCpu = threadCpuMs() - cpu0;
    const double first =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const Footprint after = Footprint::now();
    std::vector<double> ms, cpu;
    for (int i = 0; i < runs; ++i) {
        const auto t = std::chrono::steady_clock::now();
        const double c = threadCpuMs();
        auto again = build();
        cpu.push_back(threadCpuMs() - c);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-17s heap %+6.2f MB (in use %+6.2f, mapped blocks %+6.2f), anonymous resident %+6.2f MB, "
                "peak resident %+6.2f MB while loading; "
                "load %.0f ms (CPU %.0f) first, %.0f ms (CPU %.0f) median of %d more\n",
                name, megabytes(after.inUse + after.mapped, before.inUse + before.mapped),
                megabytes(after.inUse, before.inUse), megabytes(after.mapped, before.mapped),
                megabytes(after.rssAnon, before.rssAnon), megabytes(after.peak, before.rss), first, firstCpu,
                ms.empty() ? first : ms[ms.size() / 2], cpu.empty() ? firstCpu : cpu[cpu.size() / 2], runs);
    return kept;
}

int rewriterMemory(int runs)
{
    const DataPaths paths = DataPaths::fromEnvironment();
    const auto r = EngineResources::load(paths);
    const auto english = measure(
        "WordNetThesaurus",
        [&] {
            return std::make_unique<WordNetThesaurus>(paths.wordnetDir,
                                                      RewriteResources::mythesDir() + "/th_en_US_v2.dat",
                                                      RewriteResources::mythesDir() + "/th_en_US_v2.idx");
        },
        runs);
    const auto chinese = measure(
        "ChineseThesaurus",
        [&] {
            return std::make_unique<ChineseThesaurus>(RewriteResources::cedictModule(paths), r->dictionary);
        },
        runs);
    std::printf("(%zu Chinese words)\n", chinese->wordCount());
    measure(
        "OfflineRewriter", [&] { return std::make_unique<OfflineRewriter>(*r, *english, *chinese); }, 0);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "chinese-prose") {
        std::cout << bench::chineseProse(std::stoul(argv[2]));
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "time-keywords")
        return timeKeywords(argv[2], std::stoi(argv[3]));
    if (argc == 3 && std::string(argv[1]) == "rewriter-memory")
        return rewriterMemory(std::stoi(argv[2]));
    if (argc == 2 && std::string(argv[1]) == "thesaurus-dump") {
        dumpThesauri(std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(
            stderr,
            "usage: engine_probe "
            "segment|keywords|served-keywords|detect|sentiment|sentiment-cn|flesch|zh-readability|flags|"
            "word-keys|time-segment|thesaurus-dump < input\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const auto r = EngineResources::load(DataPaths::fromEnvironment());
    if (mode == "segment") {
        std::istringstream lines(input);
        std::string line;
        while (std::getline(lines, line)) {
            const auto words = r->jieba->cutToStrings(line);
            for (std::size_t i = 0; i < words.size(); ++i)
                std::cout << (i ? "\x1f" : "") << words[i];
            std::cout << '\n';
        }
    } else if (mode == "keywords") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const auto words = r->jieba->cutToStrings(std::string_view(input).substr(start, end - start));
            const auto tags = r->keywords->extractTags(words, 10);
            for (std::size_t i = 0; i < tags.size(); ++i)
                std::cout << (i ? "\x1f" : "") << tags[i].word;
            std::cout << '\n';
            start = end + 1;
        }
    } else if (mode == "served-keywords") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const auto tags = r->keywords->extract(
                r->tokenizer->tokenize(std::string_view(input).substr(start, end - start)), 10);
            for (std::size_t i = 0; i < tags.size(); ++i)
                std::cout << (i ? "\x1f" : "") << tags[i].word;
            std::cout << '\n';
            start = end + 1;
        }
    } else if (mode == "detect") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            std::cout << r->languageDetector->detect(std::string_view(input).substr(start, end - start))
                      << '\n';
            start = end + 1;
        }
    } else if (mode == "sentiment") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const auto s = r->englishSentiment->analyse(std::string_view(input).substr(start, end - start));
            const char *label = s.positive > s.negative   ? "positive"
                                : s.negative > s.positive ? "negative"
                                                          : "neutral";
            std::cout << label << ' ' << s.positive << ' ' << s.negative << '\n';
            start = end + 1;
        }
    } else if (mode == "sentiment-cn") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const auto text = std::string_view(input).substr(start, end - start);
            const auto s = r->chineseSentiment->analyse(r->tokenizer->tokenize(text));
            const char *label = s.positiveProb > s.negativeProb   ? "positive"
                                : s.negativeProb > s.positiveProb ? "negative"
                                                                  : "neutral";
            std::cout << label << ' ' << s.positiveProb << ' ' << s.negativeProb << '\n';
            start = end + 1;
        }
    } else if (mode == "flesch") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const std::string_view text = std::string_view(input).substr(start, end - start);
            const auto report = r->readability->english(text, r->tokenizer->tokenize(text));
            std::cout << report.wordCount << ' ' << report.sentenceCount << ' ' << report.syllables << ' '
                      << report.score << '\n';
            start = end + 1;
        }
    } else if (mode == "zh-readability") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const std::string_view text = std::string_view(input).substr(start, end - start);
            const auto report = r->readability->chinese(text, r->tokenizer->tokenize(text));
            std::cout << report.hanCharacters << ' ' << report.sentenceCount << ' ' << report.difficultWords
                      << ' ' << report.chineseWords << ' ' << report.score << '\n';
            start = end + 1;
        }
    } else if (mode == "flags") {
        std::size_t start = 0;
        for (std::size_t record = 0; start < input.size(); ++record) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const std::string_view text = std::string_view(input).substr(start, end - start);
            for (const auto &f : r->readability->chinese(text, r->tokenizer->tokenize(text)).flags)
                std::cout << record << '\t' << f.type << '\t' << f.pos << '\t' << f.fragment << '\t'
                          << f.suggestion << '\n';
            start = end + 1;
        }
    } else if (mode == "word-keys") {
        std::size_t start = 0;
        while (start < input.size()) {
            std::size_t end = input.find('\0', start);
            if (end == std::string::npos)
                end = input.size();
            const auto tokens = r->tokenizer->tokenize(std::string_view(input).substr(start, end - start));
            std::vector<std::string_view> keys;
            for (const auto &t : tokens)
                if (!t.isPunctuation() && std::any_of(t.key.begin(), t.key.end(), [](char c) {
                        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                    }))
                    keys.push_back(t.key);
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            for (std::size_t i = 0; i < keys.size(); ++i)
                std::cout << (i ? " " : "") << keys[i];
            std::cout << '\n';
            start = end + 1;
        }
    } else if (mode == "time-segment") {
        const auto t0 = std::chrono::steady_clock::now();
        std::size_t pieces = 0;
        std::istringstream lines(input);
        std::string line;
        while (std::getline(lines, line))
            pieces += r->jieba->cut(utf8::decode(line)).size();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::cout << s << ' ' << pieces << '\n';
    } else {
        std::fprintf(stderr, "engine_probe: unknown mode %s\n", mode.c_str());
        return 2;
    }
    return 0;
}
