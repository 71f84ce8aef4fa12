#include "ReadabilityAnalyzer.h"

#include "JiebaDictionary.h"
#include "RequestDeadline.h"
#include "SentenceSplitter.h"
#include "SpellChecker.h"
#include "SyllableCounter.h"
#include "SyllableDictionary.h"
#include "Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_set>

#include <time.h>

namespace quorvane::engine {

namespace {

// The budget counts the work done, not the time waited for a core: a busy machine
// must not cost a text its suggestions.
std::chrono::nanoseconds threadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

double round2(double v)
{
    return std::round(v * 100) / 100;
}

bool isWordToken(const Token &t)
{
    return !t.isPunctuation() && t.tag() != "x";
}

bool hasLetter(std::string_view w)
{
    return std::any_of(w.begin(), w.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Brand names and acronyms ("SaaS", "API", "iPhone") are left alone, as are words with digits.
bool worthSpellChecking(std::string_view w)
{
    if (w.size() < 2 || !hasLetter(w))
        return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(w[i]);
        if (std::isdigit(c) || c >= 0x80)
            return false;
        if (i > 0 && std::isupper(c))
            return false;
    }
    return true;
}

// Doubling that Mandarin grammar makes: verbs and adjectives as ABAB ("研究研究", "雪白雪白"),
// "一X一X" ("一步一步", "一天一天"), and AABB forms written as two AA words ("高高兴兴" cut as
// 高高/兴兴 never repeats a word, so it needs no case here).
bool isReduplication(const Token &t)
{
    if (t.key.starts_with("一") && utf8::decode(t.key).size() == 2)
        return true;
    const std::string_view tag = t.rawTag();
    return tag.starts_with("v") || tag.starts_with("a") || tag == "z" || tag == "d" || tag == "q";
}

// Words at least this rare in jieba's dictionary count as uncommon (reported, not scored): below
// the count of roughly the 8,000th most frequent word.
constexpr std::uint32_t kCommonWordCount = 1000;
} // namespace

ReadabilityAnalyzer::ReadabilityAnalyzer(const SpellChecker &spell, const JiebaDictionary &dictionary,
                                         const SyllableDictionary *syllables)
    : m_spell(spell), m_dict(dictionary), m_syllables(syllables), m_typos(dictionary)
{
}

double ReadabilityAnalyzer::fleschReadingEase(double words, double sentences, double syllables)
{
    if (words <= 0 || sentences <= 0)
        return 0;
    return 206.835 - 1.015 * (words / sentences) - 84.6 * (syllables / words);
}

double ReadabilityAnalyzer::chineseReadingEase(double hanCharacters, double sentences)
{
    if (sentences <= 0)
        return 0;
    return kChineseEaseAtNoLength - kChineseEasePerCharacter * (hanCharacters / sentences);
}

ReadabilityAnalyzer::Report ReadabilityAnalyzer::english(std::string_view text,
                                                         std::span<const Token> tokens) const
{
    Report r;
    // Sentences holding a word: one walk over the spans and the tokens together (both in text order).
    std::size_t next = 0;
    for (const auto &span : SentenceSplitter::split(text)) {
        const std::size_t end = span.byteOffset + span.byteLength;
        while (next < tokens.size() && tokens[next].byteOffset < span.byteOffset)
            ++next;
        bool hasWord = false;
        for (; next < tokens.size() && tokens[next].byteOffset < end; ++next)
            hasWord = hasWord || hasLetter(tokens[next].text);
        if (hasWord)
            ++r.sentenceCount;
    }
    std::unordered_set<std::string_view> asked;
    std::chrono::nanoseconds suggesting{};
    for (const Token &t : tokens) {
        RequestDeadline::check();
        if (!isWordToken(t) || !hasLetter(t.text))
            continue;
        ++r.wordCount;
        r.syllables += m_syllables ? m_syllables->syllables(t.text) : countSyllables(t.text);
        if (!worthSpellChecking(t.text) || m_spell.correct(std::string(t.text)))
            continue;
        ++r.spellErrors;
        if (asked.size() >= kMaxSuggestions && !asked.count(t.text))
            continue; // suggestions are slow; the count stays exact
        if (suggesting > kSuggestionBudget && !asked.count(t.text))
            continue;
        asked.insert(t.text);
        const auto asking = threadCpuTime();
        const auto suggestions = m_spell.suggest(std::string(t.text));
        suggesting += threadCpuTime() - asking;
        if (suggestions.empty())
            continue;
        Edit e;
        e.src = t.text;
        e.tgt = suggestions.front();
        e.pos = t.byteOffset;
        e.type = "spelling";
        // Hunspell ranks its suggestions; the fewer there are, the surer the first one.
        e.confidence = round2(1.0 / static_cast<double>(suggestions.size()) * 0.5 + 0.5);
        r.edits.push_back(std::move(e));
    }
    if (r.wordCount > 0 && r.sentenceCount == 0)
        r.sentenceCount = 1;
    r.score = round2(std::clamp(fleschReadingEase(r.wordCount, r.sentenceCount, r.syllables), 0.0, 100.0));
    r.readMinutes = round2(r.wordCount / kEnglishWordsPerMinute);
    r.readAloudMinutes = round2(r.wordCount / kEnglishAloudWordsPerMinute);
    return r;
}

ReadabilityAnalyzer::Report ReadabilityAnalyzer::chinese(std::string_view text,
                                                         std::span<const Token> tokens) const
{
    Report r;
    int otherWords = 0;
    int words = 0;
    for (const Token &t : tokens) {
        RequestDeadline::check();
        if (!isWordToken(t))
            continue;
        ++words;
        if (t.isHan) {
            const auto cps = utf8::decode(t.text);
            r.hanCharacters += static_cast<int>(std::count_if(cps.begin(), cps.end(), utf8::isHan));
            if (t.dictionaryCount < kCommonWordCount)
                ++r.difficultWords;
        } else if (hasLetter(t.text)) {
            ++otherWords;
        }
    }
    r.wordCount = r.hanCharacters + otherWords;
    r.chineseWords = words;
    for (const auto &span : SentenceSplitter::split(text)) {
        ++r.sentenceCount;
        const std::string_view s = text.substr(span.byteOffset, span.byteLength);
        const auto cps = utf8::decode(s);
        const auto han = std::count_if(cps.begin(), cps.end(), utf8::isHan);
        if (han > kLongSentenceChars)
            r.flags.push_back({std::string(s), "long_sentence", span.byteOffset});
    }
    // A word written twice in a row ("的的", "我们我们") is almost always a slip, unless the
    // doubling is grammar (isReduplication).
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const Token &a = tokens[i - 1];
        const Token &b = tokens[i];
        if (a.isHan && b.isHan && a.key == b.key && a.byteOffset + a.byteLength == b.byteOffset &&
            (a.isFunctionWord() || utf8::decode(a.key).size() >= 2) && !isReduplication(a)) {
            ++r.spellErrors;
            r.flags.push_back({std::string(text.substr(a.byteOffset, a.byteLength + b.byteLength)),
                               "repeated_word", a.byteOffset});
        }
    }
    for (auto &f : m_typos.check(text, tokens)) {
        ++r.spellErrors;
        r.flags.push_back({std::move(f.fragment), "typo_pair", f.byteOffset, std::move(f.suggestion)});
    }
    r.score = r.wordCount == 0
                  ? 0
                  : round2(std::clamp(chineseReadingEase(r.hanCharacters, std::max(1, r.sentenceCount)), 0.0,
                                      100.0));
    r.readMinutes = round2(r.wordCount / kChineseCharsPerMinute);
    r.readAloudMinutes = round2(r.wordCount / kChineseAloudCharsPerMinute);
    return r;
}

} // namespace quorvane::engine
