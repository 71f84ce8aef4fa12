/*
 * Looks up English words in mapped WordNet index and data files, one pair per part of speech, and
 * optionally in a mythes thesaurus. The constructor builds a lemma-sorted table of index-line
 * offsets for each file. Look-ups binary-search that table, parse the index line's fields into
 * synset offsets in the data file, and read each synset's members and gloss from there. senses()
 * appends the mythes similar terms found at the same sense position, and primarySynonyms() keeps
 * only members whose own first synset is the same one. Nothing is cached between calls: every call
 * parses the mapped text again.
 */
#include "rewrite/WordNetThesaurus.h"

#include "Lines.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <utility>

namespace quorvane::engine {

namespace {
// Both tables are indexed by Pos: kFileSuffix names the WordNet files, and kMythesPos is the
// prefix of a mythes sense line.
constexpr std::array<const char *, 4> kFileSuffix = {"noun", "verb", "adj", "adv"};
constexpr std::array<std::string_view, 4> kMythesPos = {"(noun)", "(verb)", "(adj)", "(adv)"};

// Skips spaces from i, returns the text up to the next space or the end, and leaves i at that
// space. Past the end it returns empty, so missing fields read as empty and parse as zero.
std::string_view field(std::string_view line, std::size_t &i)
{
    while (i < line.size() && line[i] == ' ')
        ++i;
    const std::size_t j = std::min(line.find(' ', i), line.size());
    const std::string_view f = line.substr(i, j - i);
    i = j;
    return f;
}

// Parses a leading unsigned number and ignores any trailing text; on failure (empty text, no
// leading digit, overflow) from_chars leaves v, and so the result, at zero.
std::size_t number(std::string_view s, int base = 10)
{
    std::size_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v, base);
    return v;
}

// WordNet writes lemmas in lower case with underscores; look-ups arrive as typed.
std::string indexKey(std::string_view word)
{
    // Only ASCII A to Z is folded (c + 32), and other bytes pass unchanged, so UTF-8 text stays
    // intact; "Ice Cream" becomes "ice_cream".
    std::string key;
    for (char c : word)
        key += c == ' ' ? '_' : static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return key;
}

// For example, "out_of_print(a)" becomes "out of print".
std::string displayWord(std::string_view word)
{
    // Adjective markers such as "(a)" or "(ip)" follow some lemmas in the data files.
    if (const auto paren = word.find('('); paren != std::string_view::npos)
        word = word.substr(0, paren);
    std::string out(word);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

} // namespace

WordNetThesaurus::WordNetThesaurus(const std::string &wordnetDir, const std::string &mythesDat,
                                   const std::string &mythesIdx)
{
    // p runs over the Pos values 0 to 3, so m_files is indexed by Pos.
    for (int p = 0; p < 4; ++p) {
        auto &f = m_files[p];
        f.index =
            std::make_unique<MappedFile>(wordnetDir + "/index." + kFileSuffix[p], MappedFile::Use::Lookups);
        f.data =
            std::make_unique<MappedFile>(wordnetDir + "/data." + kFileSuffix[p], MappedFile::Use::Lookups);
        f.lines = sortedIndex(f.index->contents(), Layout::WordNet);
        // Called once the whole index has been read for sorting; the file stays mapped, because
        // look-ups read its lines through the table's offsets.
        f.index->releaseResidentPages();
    }
    // Without a mythes data path the index path is not opened either, and similarTerms returns
    // nothing.
    if (!mythesDat.empty()) {
        m_mythes = std::make_unique<MappedFile>(mythesDat, MappedFile::Use::Lookups);
        m_mythesIndex = std::make_unique<MappedFile>(mythesIdx, MappedFile::Use::Lookups);
        m_mythesLines = sortedIndex(m_mythesIndex->contents(), Layout::Mythes);
        m_mythesIndex->releaseResidentPages();
    }
}

WordNetThesaurus::~WordNetThesaurus() = default;

std::vector<WordNetThesaurus::IndexLine> WordNetThesaurus::sortedIndex(std::string_view contents,
                                                                       Layout layout)
{
    // Offsets and lengths are stored in 32 bits, so a larger index could not be addressed.
    if (contents.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("thesaurus index over 4 GiB");
    std::vector<IndexLine> lines;
    // Reserves one slot per newline, plus one for a last line that has no newline.
    lines.reserve(static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1);
    bool first = true;
    forEachLine(contents, [&](std::string_view line) {
        // The first two lines of mythes' index are its encoding and its entry count (no bar).
        if (std::exchange(first, false) && layout == Layout::Mythes)
            return;
        // WordNet's header lines begin with a space, and empty lines carry no lemma.
        if (line.empty() || line[0] == ' ')
            return;
        // In WordNet, the lemma ends at the first space, and a line without a space is all lemma
        // (the min below). In mythes, the word ends at the last '|', so a word that contains '|'
        // stays whole.
        const std::size_t end = layout == Layout::WordNet ? line.find(' ') : line.rfind('|');
        if (layout == Layout::Mythes && end == std::string_view::npos)
            return;
        lines.push_back({static_cast<std::uint32_t>(line.data() - contents.data()),
                         static_cast<std::uint32_t>(std::min(end, line.size()))});
    });
    const char *base = contents.data();
    // The table is sorted in plain byte order, the same comparison findLine's lower_bound uses;
    // searches rely on this order, not on the file's.
    std::sort(lines.begin(), lines.end(), [base](const IndexLine &a, const IndexLine &b) {
        return std::string_view(base + a.offset, a.lemmaLength) <
               std::string_view(base + b.offset, b.lemmaLength);
    });
    return lines;
}

std::string_view WordNetThesaurus::lineOf(std::string_view contents, IndexLine entry)
{
    // The '\r' check lets files with CRLF line ends parse the same way.
    std::string_view line = contents.substr(entry.offset);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

const WordNetThesaurus::IndexLine *WordNetThesaurus::findLine(const std::vector<IndexLine> &lines,
                                                              std::string_view contents,
                                                              std::string_view lemma)
{
    // Returns null unless a table entry's lemma equals the key exactly; lower_bound alone would
    // also land on a longer lemma that merely sorts after it.
    const auto lemmaOf = [contents](const IndexLine &l) {
        return contents.substr(l.offset, l.lemmaLength);
    };
    const auto it = std::lower_bound(lines.begin(), lines.end(), lemma,
                                     [&](const IndexLine &l, std::string_view k) { return lemmaOf(l) < k; });
    return it != lines.end() && lemmaOf(*it) == lemma ? &*it : nullptr;
}

std::string_view WordNetThesaurus::findIndex(std::string_view lemma, Pos pos) const
{
    const std::string_view contents = m_files[pos].index->contents();
    // The key is lower-cased, with spaces turned into underscores, so "Hot Dog" finds the line of
    // hot_dog.
    const IndexLine *entry = findLine(m_files[pos].lines, contents, indexKey(lemma));
    return entry ? lineOf(contents, *entry) : std::string_view();
}

std::vector<std::size_t> WordNetThesaurus::synsetOffsets(std::string_view lemma, Pos pos) const
{
    std::vector<std::size_t> offsets;
    const std::string_view line = findIndex(lemma, pos);
    if (line.empty())
        return offsets;
    std::size_t i = 0;
    field(line, i); // lemma
    field(line, i); // pos
    // The line's fields are: lemma, pos, synset count, pointer count, that many pointer symbols,
    // sense count, tagged sense count, and then one data-file offset per synset.
    const std::size_t synsets = number(field(line, i));
    const std::size_t pointers = number(field(line, i));
    for (std::size_t k = 0; k < pointers; ++k)
        field(line, i);
    field(line, i); // sense count
    field(line, i); // tagged sense count
    // At most 64 offsets are taken, and reading stops at the first missing field, so a short line
    // yields fewer.
    for (std::size_t k = 0; k < synsets && k < 64; ++k) {
        const std::string_view f = field(line, i);
        if (f.empty())
            break;
        offsets.push_back(number(f));
    }
    return offsets;
}

int WordNetThesaurus::taggedSenseCount(std::string_view lemma, Pos pos) const
{
    const std::string_view line = findIndex(lemma, pos);
    // Returns -1 when the lemma has no line in this part of speech; allSenses then ranks that part
    // below any part that has a line.
    if (line.empty())
        return -1;
    std::size_t i = 0;
    field(line, i);
    field(line, i);
    field(line, i);
    const std::size_t pointers = number(field(line, i));
    for (std::size_t k = 0; k < pointers; ++k)
        field(line, i);
    field(line, i);
    // This is the field after the sense count; a malformed value reads as 0.
    return static_cast<int>(number(field(line, i)));
}

WordNetThesaurus::Sense WordNetThesaurus::readSynset(std::size_t offset, Pos pos,
                                                     std::string_view lemma) const
{
    Sense sense;
    sense.pos = pos;
    const std::string_view data = m_files[pos].data->contents();
    // An offset past the end of the data file yields a Sense with only pos set.
    if (offset >= data.size())
        return sense;
    // On the file's last line find returns npos, and substr then clamps the length to the end of
    // the data.
    const std::string_view line = data.substr(offset, data.find('\n', offset) - offset);
    std::size_t i = 0;
    field(line, i); // offset
    field(line, i); // lexicographer file
    field(line, i); // synset type
    // WordNet writes a synset's word count in hexadecimal.
    const std::size_t words = number(field(line, i), 16);
    const std::string self = indexKey(lemma);
    // Each word is followed by its lexical id. A member whose key equals the looked-up lemma's key
    // is left out, so a lemma is never listed as its own synonym.
    for (std::size_t k = 0; k < words; ++k) {
        const std::string_view word = field(line, i);
        field(line, i); // lexical id
        const std::string shown = displayWord(word);
        if (indexKey(shown) != self)
            sense.synonyms.push_back(shown);
    }
    // The gloss follows " | ". Only the definition is kept, with trailing spaces and semicolons
    // trimmed.
    if (const auto bar = line.find(" | "); bar != std::string_view::npos) {
        std::string_view gloss = line.substr(bar + 3);
        // Examples follow the definition after "; \"".
        gloss = gloss.substr(0, gloss.find("; \""));
        while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';'))
            gloss.remove_suffix(1);
        sense.gloss = std::string(gloss);
    }
    return sense;
}

std::vector<std::vector<std::string>> WordNetThesaurus::similarTerms(std::string_view lemma, Pos pos) const
{
    std::vector<std::vector<std::string>> out;
    if (!m_mythes)
        return out;
    // The mythes index is matched on lower-cased text only; spaces stay spaces here, unlike in
    // indexKey.
    std::string key(lemma);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    const std::string_view index = m_mythesIndex->contents();
    const IndexLine *entry = findLine(m_mythesLines, index, key);
    if (!entry)
        return out;
    // An index line reads word|offset, so the offset starts one byte past the word.
    const std::size_t offset = number(lineOf(index, *entry).substr(entry->lemmaLength + 1));
    const std::string_view dat = m_mythes->contents();
    if (offset >= dat.size())
        return out;
    std::size_t at = offset;
    const auto nextLine = [&]() {
        const std::size_t end = std::min(dat.find('\n', at), dat.size());
        const std::string_view l = dat.substr(at, end - at);
        at = std::min(end + 1, dat.size());
        return l;
    };
    const std::string_view head = nextLine();
    // The head line ends in |count, the number of sense lines that follow. At most 200 of them are
    // read, and reading also stops at the end of the file.
    const std::size_t count = std::min<std::size_t>(number(head.substr(head.rfind('|') + 1)), 200);
    for (std::size_t k = 0; k < count && at < dat.size(); ++k) {
        const std::string_view line = nextLine();
        // Each sense line starts with its part of speech in parentheses. Lines of other parts are
        // skipped, so the kept lists line up with this part's senses in order.
        if (line.substr(0, line.find('|')) != kMythesPos[pos])
            continue;
        std::vector<std::string> terms;
        // The terms are the fields after each '|'. For example, "(adj)|big|large (similar
        // term)|small (antonym)" yields big and large.
        std::size_t s = line.find('|');
        while (s != std::string_view::npos) {
            const std::size_t e = line.find('|', s + 1);
            std::string_view term =
                line.substr(s + 1, (e == std::string_view::npos ? line.size() : e) - s - 1);
            s = e;
            constexpr std::string_view kSimilar = " (similar term)";
            if (term.size() > kSimilar.size() && term.substr(term.size() - kSimilar.size()) == kSimilar)
                term.remove_suffix(kSimilar.size());
            else if (term.find(" (") != std::string_view::npos)
                continue; // antonyms, generic and related terms are not synonyms
            terms.emplace_back(term);
        }
        out.push_back(std::move(terms));
    }
    return out;
}

std::vector<WordNetThesaurus::Sense> WordNetThesaurus::senses(std::string_view lemma, Pos pos) const
{
    std::vector<Sense> out;
    const auto offsets = synsetOffsets(lemma, pos);
    const auto similar = similarTerms(lemma, pos);
    const std::string self = indexKey(lemma);
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        Sense s = readSynset(offsets[k], pos, lemma);
        // primaryForAll starts true only when the synset has other members. It is cleared by any
        // member whose first synset in this part of speech is a different one, or that has none.
        s.primaryForAll = !s.synonyms.empty();
        for (const auto &w : s.synonyms) {
            const auto theirs = synsetOffsets(w, pos);
            if (theirs.empty() || theirs.front() != offsets[k])
                s.primaryForAll = false;
        }
        // mythes lists the senses in WordNet's order; its similar terms extend the synset.
        if (k < similar.size())
            for (const auto &w : similar[k])
                if (indexKey(w) != self &&
                    std::find(s.synonyms.begin(), s.synonyms.end(), w) == s.synonyms.end())
                    s.synonyms.push_back(w);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::string> WordNetThesaurus::primarySynonyms(std::string_view lemma, Pos pos) const
{
    std::vector<std::string> out;
    const auto offsets = synsetOffsets(lemma, pos);
    if (offsets.empty())
        return out;
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto &w : readSynset(offsets.front(), pos, lemma).synonyms) {
        // Only single plain words are kept: members with a space, hyphen, apostrophe, period or
        // any capital letter are skipped.
        if (w.find_first_of(" -'.") != std::string::npos ||
            std::any_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            continue;
        const auto theirs = synsetOffsets(w, pos);
        // A member counts only when this synset is its own first synset as well.
        if (!theirs.empty() && theirs.front() == offsets.front())
            ranked.emplace_back(taggedSenseCount(w, pos), w);
    }
    // Members are ranked by tagged sense count, highest first; the sort is stable, so ties keep
    // the synset's order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (auto &r : ranked)
        out.push_back(std::move(r.second));
    return out;
}

std::vector<WordNetThesaurus::Sense> WordNetThesaurus::allSenses(std::string_view lemma) const
{
    // tagged is indexed by Pos, which works because order starts out as the enum values. The sort
    // is stable, so ties, such as parts with no line (-1), keep the order noun, verb, adjective,
    // adverb.
    std::array<Pos, 4> order = {Noun, Verb, Adjective, Adverb};
    std::array<int, 4> tagged{};
    for (Pos p : order)
        tagged[p] = taggedSenseCount(lemma, p);
    std::stable_sort(order.begin(), order.end(), [&](Pos a, Pos b) { return tagged[a] > tagged[b]; });
    std::vector<Sense> out;
    for (Pos p : order)
        for (auto &s : senses(lemma, p))
            out.push_back(std::move(s));
    return out;
}

} // namespace quorvane::engine
