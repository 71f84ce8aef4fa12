#include "rewrite/OfflineRewriter.h"

#include "EngineResources.h"
#include "FunctionWords.h"
#include "RequestDeadline.h"
#include "SentenceSplitter.h"
#include "Utf8.h"
#include "rewrite/ChineseThesaurus.h"
#include "rewrite/EnglishInflector.h"
#include "rewrite/ProtectedSpans.h"
#include "rewrite/WordNetThesaurus.h"

#include <algorithm>
#include <cctype>

namespace quorvane::engine {

namespace {
// Wordy phrases and their plain forms; redundant pairs lose their redundant word.
constexpr std::pair<std::string_view, std::string_view> kEnglishPhrases[] = {
    {"due to the fact that", "because"},
    {"in spite of the fact that", "although"},
    {"at this point in time", "now"},
    {"at the present time", "now"},
    {"in the event that", "if"},
    {"for the purpose of", "for"},
    {"in order to", "to"},
    {"with regard to", "about"},
    {"with respect to", "about"},
    {"a large number of", "many"},
    {"has the ability to", "can"},
    {"have the ability to", "can"},
    {"is able to", "can"},
    {"are able to", "can"},
    {"in the near future", "soon"},
    {"each and every", "every"},
    {"first and foremost", "first"},
    {"free gift", "gift"},
    {"end result", "result"},
    {"past history", "history"},
    {"added bonus", "bonus"},
    {"unexpected surprise", "surprise"},
    {"completely eliminate", "eliminate"},
    {"advance planning", "planning"},
    {"close proximity", "proximity"},
    {"basic fundamentals", "fundamentals"},
};
// Words that add emphasis and no meaning; dropped from medium strength up.
constexpr std::string_view kEnglishFillers[] = {"very",    "really", "actually", "basically", "literally",
                                                "totally", "truly",  "simply",   "just",      "quite"};
// Subordinating conjunctions whose clause can move to the front of its sentence.
constexpr std::string_view kEnglishConjunctions[] = {"because", "since", "although", "when", "if"};
// Words after which a word tagged as a noun is read as a verb ("the words often matter").
constexpr std::string_view kEnglishVerbAdverbs[] = {"often", "always", "never", "also", "still", "usually"};
// Object pronouns: a verb followed by one keeps its word, since few substitutes take the same
// objects ("tells you" is no "says you").
constexpr std::string_view kEnglishObjectPronouns[] = {"you", "me", "him", "her", "us", "them"};
// WordNet's tagged senses of a substitute: fewer mark a word too rare for running copy.
constexpr int kMinSubstituteTaggedSenses = 3;
// Verbs and nouns too general for a synonym to keep their meaning ("a way to" is no "a style to"),
// and "only" ("not only" is no "not just").
constexpr std::string_view kEnglishKeep[] = {
    "be",   "have",  "do",   "get",  "make",  "go",   "take",  "let",   "say",  "keep", "put",
    "set",  "give",  "come", "see",  "know",  "look", "find",  "think", "want", "use",  "work",
    "turn", "run",   "show", "play", "move",  "live", "hold",  "bring", "mean", "only", "way",
    "job",  "thing", "time", "part", "place", "case", "point", "kind",  "lot"};

// Both scripts: the text keeps its own.
constexpr std::pair<std::string_view, std::string_view> kChinesePhrases[] = {{"为了能够", "为了"},
                                                                             {"為了能夠", "為了"},
                                                                             {"是否能够", "能否"},
                                                                             {"是否能夠", "能否"},
                                                                             {"非常非常", "非常"}};
constexpr std::string_view kChineseFillers[] = {"其实", "基本上", "实际上", "事实上", "说实话"};
constexpr std::string_view kChineseConjunctions[] = {"，因为", "，由于"};

bool isWordByte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '-';
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool overlapsAny(const std::vector<TextEdit> &edits, std::size_t from, std::size_t to)
{
    return std::any_of(edits.begin(), edits.end(), [&](const TextEdit &e) {
        return from < std::max(e.to, e.from + 1) && std::max(to, from + 1) > e.from;
    });
}

// Light rewrites touch one candidate in three, medium two in three, strong every one.
bool chosen(std::size_t candidate, int strength)
{
    return strength >= 3 || (strength == 2 ? candidate % 3 != 2 : candidate % 3 == 0);
}

void addIfFree(std::vector<TextEdit> &edits, const ProtectedSpans &protectedSpans, TextEdit edit)
{
    if (protectedSpans.overlaps(edit.from, std::max(edit.to, edit.from + 1)) ||
        overlapsAny(edits, edit.from, edit.to))
        return;
    edits.push_back(std::move(edit));
}

// The sentence's clause moved to the front: "A, because B." -> "Because B, a."
std::string reorderedEnglish(std::string_view sentence, const ProtectedSpans &spans, std::size_t base)
{
    if (sentence.size() < 8 || sentence.back() != '.')
        return {};
    const std::string low = lower(sentence);
    for (std::string_view conjunction : kEnglishConjunctions) {
        const std::string marker = ", " + std::string(conjunction) + " ";
        const std::size_t p = low.find(marker);
        if (p == std::string::npos || low.find(',', p + 1) != std::string::npos ||
            low.find(';') != std::string::npos)
            continue;
        // The main clause's first word loses its capital: only a pronoun or determiner may.
        std::size_t firstEnd = 0;
        while (firstEnd < sentence.size() && isWordByte(sentence[firstEnd]))
            ++firstEnd;
        const std::string first = lower(sentence.substr(0, firstEnd));
        if (first.empty() || first == "i" || functionWordTag(first).empty())
            return {};
        // No protected span may cross the cut.
        if (spans.overlaps(base, base + firstEnd) || spans.overlaps(base + p, base + p + marker.size()))
            return {};
        std::string sub(sentence.substr(p + 2, sentence.size() - 1 - (p + 2)));
        sub[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sub[0])));
        std::string main(sentence.substr(0, p));
        main[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(main[0])));
        return sub + ", " + main + ".";
    }
    return {};
}

std::string reorderedChinese(std::string_view sentence, const ProtectedSpans &spans, std::size_t base)
{
    for (std::string_view end : {"。", "！"}) {
        if (sentence.size() <= end.size() || sentence.substr(sentence.size() - end.size()) != end)
            continue;
        const std::string_view body = sentence.substr(0, sentence.size() - end.size());
        for (std::string_view conjunction : kChineseConjunctions) {
            const std::size_t p = body.find(conjunction);
            // One clause on each side only.
            if (p == std::string_view::npos || p == 0 ||
                body.find("，", p + conjunction.size()) != std::string_view::npos ||
                body.substr(0, p).find("，") != std::string_view::npos)
                continue;
            if (spans.overlaps(base + p, base + p + conjunction.size()))
                return {};
            const std::string_view comma = "，";
            return std::string(body.substr(p + comma.size())) + std::string(comma) +
                   std::string(body.substr(0, p)) + std::string(end);
        }
    }
    return {};
}
} // namespace

OfflineRewriter::OfflineRewriter(const EngineResources &resources, const WordNetThesaurus &english,
                                 const ChineseThesaurus &chinese)
    : m_resources(resources), m_english(english), m_chinese(chinese)
{
}

std::vector<TextEdit> OfflineRewriter::rewrite(std::string_view text, Language language, int strength) const
{
    const TokenizedText tokens = m_resources.tokenizer->tokenize(text);
    return rewrite(text, tokens, language, strength);
}

std::vector<TextEdit> OfflineRewriter::rewrite(std::string_view text, std::span<const Token> tokens,
                                               Language language, int strength) const
{
    std::vector<TextEdit> edits;
    strength = std::clamp(strength, 1, 3);
    if (language == Language::English)
        englishEdits(text, tokens, strength, edits);
    else
        chineseEdits(text, tokens, language == Language::TraditionalChinese, strength, edits);
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit &a, const TextEdit &b) { return a.from < b.from; });
    return edits;
}

// The tagger reads one word at a time; its neighbours can show that a noun is a verb, or that a
// verb's objects would not suit a substitute. Such words stay as they are.
bool OfflineRewriter::tagDoubtedByContext(std::span<const Token> tokens, std::size_t i)
{
    const Token &t = tokens[i];
    const auto listed = [](const auto &list, const std::string &word) {
        return std::find(std::begin(list), std::end(list), word) != std::end(list);
    };
    if (t.tag() == "n" && i > 0) {
        const std::string previous = lower(tokens[i - 1].text);
        if ((previous.size() > 4 && previous.ends_with("ly")) || listed(kEnglishVerbAdverbs, previous))
            return true;
    }
    if (t.tag() == "v" && i + 1 < tokens.size())
        return listed(kEnglishObjectPronouns, lower(tokens[i + 1].text));
    return false;
}

std::string OfflineRewriter::englishSynonym(const Token &t) const
{
    const char pos = t.tag().empty() ? 0 : t.tag()[0];
    const auto wordNetPos = pos == 'n'   ? WordNetThesaurus::Noun
                            : pos == 'v' ? WordNetThesaurus::Verb
                            : pos == 'a' ? WordNetThesaurus::Adjective
                                         : WordNetThesaurus::Adverb;
    const std::string base(t.key);
    if (std::find(std::begin(kEnglishKeep), std::end(kEnglishKeep), base) != std::end(kEnglishKeep))
        return {};
    // "works" (a factory) is its own lemma but reads as the plural of "work".
    if (pos == 'n' && base == t.text && t.text.back() == 's')
        return {};
    const auto form = EnglishInflector::formOf(t.text, base, pos);
    if (form == EnglishInflector::Form::Unknown ||
        ((pos == 'a' || pos == 'd') && form != EnglishInflector::Form::Base))
        return {};
    // Without context the part of speech is a guess: a base or -s form must be used mostly in
    // this part of speech (by WordNet's tagged senses); -ed and -ing forms are verbs anyway.
    const int own = m_english.taggedSenseCount(base, wordNetPos);
    if (form == EnglishInflector::Form::Base || form == EnglishInflector::Form::Plural ||
        form == EnglishInflector::Form::ThirdPerson) {
        for (auto other : {WordNetThesaurus::Noun, WordNetThesaurus::Verb, WordNetThesaurus::Adjective})
            if (other != wordNetPos && m_english.taggedSenseCount(base, other) * 3 > own)
                return {};
    }
    const EnglishInflector inflector([this](const std::string &w) { return m_resources.spell->correct(w); });
    for (const auto &synonym : m_english.primarySynonyms(base, wordNetPos)) {
        // A rare substitute reads oddly in marketing copy.
        const int theirs = m_english.taggedSenseCount(synonym, wordNetPos);
        if (theirs < kMinSubstituteTaggedSenses || theirs * 4 < own)
            continue;
        std::string inflected = inflector.inflect(synonym, form);
        if (!inflected.empty() && inflected != t.text)
            return inflected;
    }
    return {};
}

void OfflineRewriter::englishEdits(std::string_view text, std::span<const Token> tokens, int strength,
                                   std::vector<TextEdit> &edits) const
{
    const ProtectedSpans spans(text, tokens);
    const std::string low = lower(text);

    if (strength >= 3) {
        for (const auto &s : SentenceSplitter::split(text)) {
            const std::string_view sentence = text.substr(s.byteOffset, s.byteLength);
            std::string moved = reorderedEnglish(sentence, spans, s.byteOffset);
            // Protected spans move whole: the cut points were checked against them.
            if (!moved.empty() && !overlapsAny(edits, s.byteOffset, s.byteOffset + s.byteLength))
                edits.push_back({s.byteOffset, s.byteOffset + s.byteLength, std::move(moved), "reorder"});
        }
    }
    for (const auto &[phrase, plain] : kEnglishPhrases) {
        for (std::size_t p = low.find(phrase); p != std::string::npos; p = low.find(phrase, p + 1)) {
            const std::size_t end = p + phrase.size();
            if ((p > 0 && isWordByte(low[p - 1])) || (end < low.size() && isWordByte(low[end])))
                continue;
            std::string replacement(plain);
            if (std::isupper(static_cast<unsigned char>(text[p])))
                replacement[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(replacement[0])));
            addIfFree(edits, spans, {p, end, std::move(replacement), "filler"});
        }
    }
    std::size_t candidate = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        RequestDeadline::check();
        const Token &t = tokens[i];
        if (t.isHan || t.text.size() < 3 ||
            !std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            continue;
        const bool filler = std::find(std::begin(kEnglishFillers), std::end(kEnglishFillers), t.text) !=
                            std::end(kEnglishFillers);
        if (filler) {
            // "very good" -> "good": the word and the space after it, before another word only.
            const std::size_t end = t.byteOffset + t.byteLength;
            if (strength >= 2 && i + 1 < tokens.size() && !tokens[i + 1].isPunctuation() &&
                end < text.size() && text[end] == ' ' && tokens[i + 1].byteOffset == end + 1)
                addIfFree(edits, spans, {t.byteOffset, end + 1, "", "filler"});
            continue;
        }
        if (t.tag() != "n" && t.tag() != "v" && t.tag() != "a" && t.tag() != "d")
            continue;
        if (spans.overlaps(t.byteOffset, t.byteOffset + t.byteLength) ||
            overlapsAny(edits, t.byteOffset, t.byteOffset + t.byteLength))
            continue;
        if (tagDoubtedByContext(tokens, i))
            continue;
        std::string synonym = englishSynonym(t);
        if (synonym.empty())
            continue;
        // "a huge" must not become "a immense": the article stays right or the word stays.
        if (i > 0 && (tokens[i - 1].text == "a" || tokens[i - 1].text == "an" || tokens[i - 1].text == "A" ||
                      tokens[i - 1].text == "An")) {
            const auto vowel = [](char c) {
                return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
            };
            if (vowel(synonym[0]) != vowel(t.text[0]))
                continue;
        }
        if (chosen(candidate++, strength))
            edits.push_back({t.byteOffset, t.byteOffset + t.byteLength, std::move(synonym), "synonym"});
    }
}

void OfflineRewriter::chineseEdits(std::string_view text, std::span<const Token> tokens, bool traditional,
                                   int strength, std::vector<TextEdit> &edits) const
{
    const ProtectedSpans spans(text, tokens);
    if (strength >= 3) {
        for (const auto &s : SentenceSplitter::split(text)) {
            std::string moved =
                reorderedChinese(text.substr(s.byteOffset, s.byteLength), spans, s.byteOffset);
            // Protected spans move whole: the cut points were checked against them.
            if (!moved.empty() && !overlapsAny(edits, s.byteOffset, s.byteOffset + s.byteLength))
                edits.push_back({s.byteOffset, s.byteOffset + s.byteLength, std::move(moved), "reorder"});
        }
    }
    for (const auto &[phrase, plain] : kChinesePhrases)
        for (std::size_t p = text.find(phrase); p != std::string_view::npos; p = text.find(phrase, p + 1))
            addIfFree(edits, spans, {p, p + phrase.size(), std::string(plain), "filler"});
    std::size_t candidate = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        RequestDeadline::check();
        const Token &t = tokens[i];
        if (!t.isHan)
            continue;
        const std::size_t end = t.byteOffset + t.byteLength;
        if (std::find(std::begin(kChineseFillers), std::end(kChineseFillers), t.key) !=
            std::end(kChineseFillers)) {
            if (strength >= 2) {
                std::size_t to = end;
                // The comma that set the filler off goes with it.
                for (std::string_view comma : {"，", ","})
                    if (text.substr(end, comma.size()) == comma)
                        to = end + comma.size();
                addIfFree(edits, spans, {t.byteOffset, to, "", "filler"});
            }
            continue;
        }
        if (t.tag().empty() ||
            (t.tag()[0] != 'n' && t.tag()[0] != 'v' && t.tag()[0] != 'a' && t.tag()[0] != 'd'))
            continue;
        if (spans.overlaps(t.byteOffset, end) || overlapsAny(edits, t.byteOffset, end))
            continue;
        const auto r = m_chinese.replacement(t.key);
        if (r.simplified.empty())
            continue;
        // The text's own script: traditional when asked or when the word was written so.
        const bool writeTraditional = traditional || t.text != t.key;
        if (chosen(candidate++, strength))
            edits.push_back({t.byteOffset, end, writeTraditional ? r.traditional : r.simplified, "synonym"});
    }
}

} // namespace quorvane::engine
