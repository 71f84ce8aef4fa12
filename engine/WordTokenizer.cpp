/*
 * Turns UTF-8 text into a TokenizedText of tagged tokens. Each token has a byte span into the
 * input and a key that groups equal words. tokenize picks one path per text: any Han character
 * sends the whole text through jieba in simplified form, and anything else goes through ICU word
 * boundaries and the English tagger. Both paths fill a Builder. Keys that differ from the token
 * text go into one shared byte buffer, and they become views only in finish, once that buffer can
 * no longer move.
 */
#include "WordTokenizer.h"

#include "ChineseConverter.h"
#include "EnglishTagger.h"
#include "JiebaDictionary.h"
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
// Only A-Z change. Every byte of a multibyte UTF-8 character is 0x80 or above, so those bytes pass
// through and the result stays valid UTF-8.
std::string asciiLower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Whether well-formed UTF-8 holds a Han character, without decoding all of it.
bool containsHan(std::string_view text)
{
    // Only 3- and 4-byte sequences are decoded, because every Han code point needs at least three
    // bytes. Leads below 0xE0 are stepped over as one byte or two. Example: E4 B8 AD gives (0x4 <<
    // 12) | (0x38 << 6) | 0x2D = 0x4E2D. A sequence cut short by the end of the text fails both
    // bounds checks, and the step of four then ends the loop.
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
    };
    for (std::size_t i = 0; i < text.size();) {
        const char32_t lead = byte(i);
        if (lead < 0xE0) {
            i += lead < 0x80 ? 1 : 2;
            continue;
        }
        if (lead < 0xF0 && i + 2 < text.size()) {
            if (utf8::isHan(((lead & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F)))
                return true;
            i += 3;
            continue;
        }
        if (i + 3 < text.size() && utf8::isHan(((lead & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) |
                                               ((byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F)))
            return true;
        i += 4;
    }
    return false;
}

// An empty word counts as all punctuation. Besides ICU punctuation, any code point that is neither
// a letter, a digit nor Han counts, so symbols such as '+' or '©' also make a punctuation token.
bool allPunctuation(std::u32string_view w)
{
    return std::all_of(w.begin(), w.end(), [](char32_t cp) {
        return u_ispunct(static_cast<UChar32>(cp)) ||
               (!u_isalnum(static_cast<UChar32>(cp)) && !utf8::isHan(cp));
    });
}
} // namespace

// Collects the tokens and the key bytes the text does not hold; the keys' views are set once
// the bytes no longer move.
class WordTokenizer::Builder {
public:
    // The reserve only saves regrowth. Callers hold the reference from add only until the next
    // add, because growth past the reserve moves the tokens.
    explicit Builder(std::size_t expectedTokens) { m_result.m_tokens.reserve(expectedTokens); }

    Token &add() { return m_result.m_tokens.emplace_back(); }

    // The key of the last token added: its own text when equal, else bytes kept aside.
    void setKey(std::string_view key)
    {
        Token &t = m_result.m_tokens.back();
        if (key == t.text) {
            t.key = t.text;
            return;
        }
        m_pending.push_back({m_result.m_tokens.size() - 1, m_result.m_keys.size(), key.size()});
        m_result.m_keys.insert(m_result.m_keys.end(), key.begin(), key.end());
    }
    void setKey(std::u32string_view key)
    {
        m_scratch.clear();
        for (char32_t cp : key)
            utf8::append(m_scratch, cp);
        setKey(std::string_view(m_scratch));
    }
    // The key of the last token as set so far (valid until the next setKey).
    std::string_view lastKey() const
    {
        const Token &t = m_result.m_tokens.back();
        if (!m_pending.empty() && m_pending.back().token == m_result.m_tokens.size() - 1)
            return {m_result.m_keys.data() + m_pending.back().offset, m_pending.back().length};
        return t.key;
    }
    void dropLastPendingKey()
    {
        // Keys are appended in token order, so truncating m_keys to the last record's offset frees
        // exactly that key's bytes.
        if (!m_pending.empty() && m_pending.back().token == m_result.m_tokens.size() - 1) {
            m_result.m_keys.resize(m_pending.back().offset);
            m_pending.pop_back();
        }
    }

    TokenizedText finish(bool hasHan)
    {
        // Shrinking may reallocate, so it runs before any view into m_keys is taken.
        m_result.m_keys.shrink_to_fit();
        for (const Pending &p : m_pending)
            m_result.m_tokens[p.token].key = std::string_view(m_result.m_keys.data() + p.offset, p.length);
        m_result.m_hasHan = hasHan;
        return std::move(m_result);
    }

private:
    struct Pending {
        std::size_t token, offset, length;
    };
    TokenizedText m_result;
    std::vector<Pending> m_pending;
    std::string m_scratch;
};

WordTokenizer::WordTokenizer(const JiebaSegmenter &jieba, const ChineseConverter &converter,
                             const EnglishTagger &english)
    : m_jieba(jieba), m_converter(converter), m_english(english)
{
    // Each pair holds the jieba tag mapped onto the app's set and the raw tag, indexed as the
    // dictionary indexes its tags. An empty tag keeps a default pair, and tokenizeChinese uses a
    // dictionary tag only when its raw part is non-empty.
    const JiebaDictionary &dict = jieba.dictionary();
    for (std::size_t i = 0; i < dict.tagCount(); ++i) {
        const std::string_view raw = dict.tagAt(i);
        m_dictionaryTags.push_back(
            raw.empty() ? TagPair{}
                        : TagPair{PartOfSpeech::named(mapJiebaTag(raw)), PartOfSpeech::named(raw)});
    }
}

std::string WordTokenizer::mapJiebaTag(std::string_view tag)
{
    // Examples: "uj" -> "u", "x" -> "w", an empty tag -> "n", and any other tag such as "ns" is
    // returned unchanged.
    if (tag.empty())
        return "n";
    if (tag[0] == 'u')
        return "u";
    if (tag == "x")
        return "w";
    return std::string(tag);
}

TokenizedText WordTokenizer::tokenize(std::string_view text) const
{
    // One Han character anywhere sends the whole text to jieba, Latin words included. The reserve
    // assumes fewer bytes per token for Han text: 400 bytes reserve 116 tokens with Han and 96
    // without.
    const bool han = containsHan(text);
    Builder out(text.size() / (han ? 4 : 5) + 16);
    if (han)
        tokenizeChinese(text, out);
    else
        tokenizeOther(text, out);
    return out.finish(han);
}

void WordTokenizer::setEnglishKey(Token &t, Builder &out) const
{
    // Inflections of a content word share one key ("helps", "helped" -> "help").
    if (t.pos == PartOfSpeech::kPunctuation || t.pos == PartOfSpeech::kOther ||
        t.pos == PartOfSpeech::kNumeral || t.isFunctionWord())
        out.setKey(asciiLower(t.text));
    else
        out.setKey(m_english.lemma(t.text));
}

PartOfSpeech WordTokenizer::tagUnknown(std::u32string_view word, std::string_view utf8Word) const
{
    // Symbols are tested first. Any Han character then makes a noun. Only the remaining words
    // reach the English tagger, which gets the UTF-8 form.
    if (allPunctuation(word))
        return PartOfSpeech::kPunctuation;
    if (std::any_of(word.begin(), word.end(), utf8::isHan))
        return PartOfSpeech::kNoun; // words the HMM found are mostly names and new terms
    return PartOfSpeech::named(m_english.tag(utf8Word));
}

void WordTokenizer::tokenizeChinese(std::string_view text, Builder &out) const
{
    // offsets maps a code point index to its byte offset. It is also read at w.end, one past a
    // word's last code point, so it needs an entry for the end of the text. Positions found in the
    // simplified text index both offsets and the original, so the conversion must keep one code
    // point per code point.
    std::vector<std::size_t> offsets;
    const std::u32string original = utf8::decode(text, &offsets);
    const std::u32string simplified = m_converter.toSimplifiedAligned(original);
    const std::u32string_view simp(simplified);
    const std::u32string_view orig(original);
    const JiebaDictionary &dict = m_jieba.dictionary();
    std::vector<JiebaSegmenter::Word> words;
    m_jieba.cutWords(simp, words);
    for (const auto &w : words) {
        RequestDeadline::check();
        const std::u32string_view word = simp.substr(w.begin, w.end - w.begin);
        if (std::all_of(word.begin(), word.end(), utf8::isSpace))
            continue;
        Token &t = out.add();
        t.byteOffset = static_cast<std::uint32_t>(offsets[w.begin]);
        t.byteLength = static_cast<std::uint32_t>(offsets[w.end] - offsets[w.begin]);
        t.text = text.substr(t.byteOffset, t.byteLength);
        t.isHan = std::any_of(word.begin(), word.end(), utf8::isHan);
        // The span and text come from the original bytes, so traditional characters are reported
        // as written. The key is the simplified word whenever simplification changed it, so both
        // spellings share one key.
        if (word == orig.substr(w.begin, w.end - w.begin))
            out.setKey(t.text);
        else
            out.setKey(word);
        // A found entry's frequency is recorded even when it is zero. Its tag is used only when
        // the frequency is positive and the tag is non-empty; any other word goes to tagUnknown,
        // and its raw tag copies the mapped one.
        const JiebaDictionary::Entry *entry = w.entry ? w.entry : dict.find(out.lastKey());
        if (entry)
            t.dictionaryCount = entry->freq;
        if (entry && entry->freq > 0 && !m_dictionaryTags[entry->tagIndex].raw.empty()) {
            t.pos = m_dictionaryTags[entry->tagIndex].mapped;
            t.rawPos = m_dictionaryTags[entry->tagIndex].raw;
        } else {
            t.pos = tagUnknown(word, out.lastKey());
            t.rawPos = t.pos;
        }
        // A non-Han word drops its simplified key so that the English key replaces it. The
        // dictionary lookup above still used the earlier key.
        if (!t.isHan) {
            out.dropLastPendingKey();
            setEnglishKey(t, out);
        }
    }
}

void WordTokenizer::tokenizeOther(std::string_view text, Builder &out) const
{
    // If ICU cannot create the iterator, the text yields no tokens.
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
    // byteAt walks forward from its last position, so the text is converted once. It relies on
    // targets never going back, which holds because each start equals the previous end. Example:
    // in "né x", unit 2 maps to byte 3, because é is one UTF-16 unit but two UTF-8 bytes. A code
    // point above U+FFFF is two units and four bytes.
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
        // The rule status of the boundary at end classifies the piece before it. Non-word pieces
        // become punctuation or other, numbers become numerals, and everything else goes to the
        // English tagger.
        const int32_t rule = it->getRuleStatus();
        const std::size_t b = byteAt(start);
        const std::size_t e = byteAt(end);
        const std::string_view piece = text.substr(b, e - b);
        const std::u32string cps = utf8::decode(piece);
        if (std::all_of(cps.begin(), cps.end(), utf8::isSpace))
            continue;
        Token &t = out.add();
        t.byteOffset = static_cast<std::uint32_t>(b);
        t.byteLength = static_cast<std::uint32_t>(e - b);
        t.text = piece;
        if (rule >= UBRK_WORD_NONE && rule < UBRK_WORD_NONE_LIMIT)
            t.pos = allPunctuation(cps) ? PartOfSpeech::kPunctuation : PartOfSpeech::kOther;
        else if (rule >= UBRK_WORD_NUMBER && rule < UBRK_WORD_NUMBER_LIMIT)
            t.pos = PartOfSpeech::kNumeral;
        else
            t.pos = PartOfSpeech::named(m_english.tag(piece));
        t.rawPos = t.pos;
        setEnglishKey(t, out);
    }
}

} // namespace quorvane::engine
