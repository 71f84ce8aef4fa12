#include "WordTokenizer.h"

#include "ChineseConverter.h"
#include "EnglishTagger.h"
#include "JiebaSegmenter.h"
#include "RequestDeadline.h"
#include "Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace quorvane::engine {

namespace {
std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool allPunctuation(std::u32string_view w)
{
    return std::all_of(w.begin(), w.end(), [](char32_t cp) {
        return u_ispunct(static_cast<UChar32>(cp)) ||
               (!u_isalnum(static_cast<UChar32>(cp)) && !utf8::isHan(cp));
    });
}
} // namespace

WordTokenizer::WordTokenizer(const JiebaSegmenter &jieba, const ChineseConverter &converter,
                             const EnglishTagger &english)
    : m_jieba(jieba), m_converter(converter), m_english(english)
{
}

std::string WordTokenizer::mapJiebaTag(std::string_view tag)
{
    if (tag.empty())
        return "n";
    if (tag[0] == 'u')
        return "u";
    if (tag == "x")
        return "w";
    return std::string(tag);
}

std::vector<Token> WordTokenizer::tokenize(std::string_view text) const
{
    std::vector<Token> out;
    const std::u32string cps = utf8::decode(text);
    if (std::any_of(cps.begin(), cps.end(), utf8::isHan))
        tokenizeChinese(text, out);
    else
        tokenizeOther(text, out);
    return out;
}

std::string WordTokenizer::englishKey(const Token &t) const
{
    // Inflections of a content word share one key ("helps", "helped" -> "help").
    if (t.tag == "w" || t.tag == "x" || t.tag == "m" || t.isFunctionWord())
        return asciiLower(t.text);
    return m_english.lemma(t.text);
}

std::string WordTokenizer::tagUnknown(std::u32string_view word, std::string_view utf8Word) const
{
    if (allPunctuation(word))
        return "w";
    if (std::any_of(word.begin(), word.end(), utf8::isHan))
        return "n"; // words the HMM found are mostly names and new terms
    return m_english.tag(utf8Word);
}

void WordTokenizer::tokenizeChinese(std::string_view text, std::vector<Token> &out) const
{
    std::vector<std::size_t> offsets;
    const std::u32string original = utf8::decode(text, &offsets);
    const std::u32string simplified = m_converter.toSimplifiedAligned(original);
    const std::u32string_view simp(simplified);
    for (const auto &[b, e] : m_jieba.cut(simp)) {
        RequestDeadline::check();
        const std::u32string_view word = simp.substr(b, e - b);
        if (std::all_of(word.begin(), word.end(), utf8::isSpace))
            continue;
        Token t;
        t.byteOffset = offsets[b];
        t.byteLength = offsets[e] - offsets[b];
        t.text = std::string(text.substr(t.byteOffset, t.byteLength));
        t.key = utf8::encode(word);
        t.isHan = std::any_of(word.begin(), word.end(), utf8::isHan);
        const JiebaDictionary &dict = m_jieba.dictionary();
        const auto *entry = dict.find(t.key);
        if (entry && entry->freq > 0 && !dict.tag(*entry).empty()) {
            t.rawTag = std::string(dict.tag(*entry));
            t.tag = mapJiebaTag(dict.tag(*entry));
        } else {
            t.tag = tagUnknown(word, t.key);
            t.rawTag = t.tag;
        }
        if (!t.isHan)
            t.key = englishKey(t);
        out.push_back(std::move(t));
    }
}

void WordTokenizer::tokenizeOther(std::string_view text, std::vector<Token> &out) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createWordInstance(icu::Locale::getEnglish(), status));
    if (U_FAILURE(status))
        return;
    const icu::UnicodeString us = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    it->setText(us);
    // UTF-16 index -> UTF-8 byte offset, advanced as the boundaries move forward.
    std::size_t byte = 0;
    int32_t unit = 0;
    auto byteAt = [&](int32_t target) {
        while (unit < target) {
            const UChar32 cp = us.char32At(unit);
            byte += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
            unit += U16_LENGTH(cp);
        }
        return byte;
    };
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        RequestDeadline::check();
        const int32_t rule = it->getRuleStatus();
        const std::size_t b = byteAt(start);
        const std::size_t e = byteAt(end);
        const std::string_view piece = text.substr(b, e - b);
        const std::u32string cps = utf8::decode(piece);
        if (std::all_of(cps.begin(), cps.end(), utf8::isSpace))
            continue;
        Token t;
        t.byteOffset = b;
        t.byteLength = e - b;
        t.text = std::string(piece);
        t.key = asciiLower(piece);
        if (rule >= UBRK_WORD_NONE && rule < UBRK_WORD_NONE_LIMIT)
            t.tag = allPunctuation(cps) ? "w" : "x";
        else if (rule >= UBRK_WORD_NUMBER && rule < UBRK_WORD_NUMBER_LIMIT)
            t.tag = "m";
        else
            t.tag = m_english.tag(piece);
        t.rawTag = t.tag;
        t.key = englishKey(t);
        out.push_back(std::move(t));
    }
}

} // namespace quorvane::engine
