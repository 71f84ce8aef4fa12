#include "JiebaDictionary.h"

#include "Lines.h"
#include "MappedFile.h"
#include "PrefetchRing.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <stdexcept>

namespace quorvane::engine {

namespace {
const JiebaDictionary::Entry kPrefixEntry{};
} // namespace

void JiebaDictionary::loadFile(const std::string &path)
{
    const MappedFile file(path);
    load(file.contents());
}

std::uint16_t JiebaDictionary::internTag(std::string_view tag)
{
    for (std::size_t i = 0; i < m_tags.size(); ++i)
        if (m_tags[i] == tag)
            return static_cast<std::uint16_t>(i);
    if (m_tags.size() > 0xFFFF)
        throw std::runtime_error("jieba dictionary: more than 65,535 distinct tags");
    m_tags.emplace_back(tag);
    return static_cast<std::uint16_t>(m_tags.size() - 1);
}

void JiebaDictionary::load(std::string_view all)
{
    // About 1.4 keys (word and new prefixes) per line.
    const auto [lines, wordBytes] = countFirstFields(all);
    m_index.reset(lines * 3 / 2, wordBytes);
    m_entryPages = ZeroedPages(lines * sizeof(Entry));
    m_entries = static_cast<Entry *>(m_entryPages.data());
    m_entryCount = 0;
    m_tags.assign(1, std::string());
    m_total = 0;
    m_words = 0;
    m_pairs.assign((std::size_t{1} << kFilterBits) / 64, 0);
    m_triples.assign((std::size_t{1} << kFilterBits) / 64, 0);
    // Consecutive lines mostly share a tag; the last one found saves the search.
    std::string_view lastTagText;
    std::uint16_t lastTag = 0;
    // Lines go into the table a few behind their parsing, their slots fetched meanwhile: the
    // table is megabytes and every key lands somewhere else in it.
    PrefetchRing<Pending> ring;
    const auto add = [this](const Pending &p) {
        addWord(p);
    };
    forEachLine(all, [&](std::string_view line) {
        const auto sp1 = line.find(' ');
        if (sp1 == std::string_view::npos || sp1 == 0 || sp1 > FlatStringMap<std::uint32_t>::kMaxKeyLength)
            return;
        const std::string_view word = line.substr(0, sp1);
        const std::string_view rest = line.substr(sp1 + 1);
        const auto sp2 = rest.find(' ');
        const std::string_view freqText = rest.substr(0, sp2);
        const std::string_view tagText =
            sp2 == std::string_view::npos ? std::string_view() : rest.substr(sp2 + 1);
        std::uint32_t freq = 0;
        if (std::from_chars(freqText.data(), freqText.data() + freqText.size(), freq).ec != std::errc())
            return;
        if (tagText != lastTagText) {
            lastTagText = tagText;
            lastTag = internTag(tagText);
        }
        const std::size_t hash = m_index.hashOf(word);
        m_index.prefetch(hash);
        ring.push(Pending{word, hash, Entry{0.0, freq, lastTag}}, add);
    });
    ring.drain(add);
    m_hanEntries.assign(kLastHan - kFirstHan + 1, nullptr);
    std::string key;
    for (char32_t cp = kFirstHan; cp <= kLastHan; ++cp) {
        key.clear();
        utf8::append(key, cp);
        m_hanEntries[cp - kFirstHan] = find(key);
    }
}

void JiebaDictionary::addToFilters(std::string_view word)
{
    char32_t first[3];
    std::size_t n = 0;
    for (std::size_t i = 0; i < word.size() && n < 3;) {
        const auto lead = static_cast<unsigned char>(word[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::u32string cp = utf8::decode(word.substr(i, length));
        first[n++] = cp.empty() ? 0xFFFD : cp[0];
        i += length;
    }
    if (n >= 2) {
        const std::size_t bit = filterBit(std::u32string_view(first, 2));
        m_pairs[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    if (n >= 3) {
        const std::size_t bit = filterBit(std::u32string_view(first, 3));
        m_triples[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

void JiebaDictionary::addWord(const Pending &line)
{
    addToFilters(line.word);
    Entry entry = line.entry;
    entry.logFreq = entry.freq > 0 ? std::log(static_cast<double>(entry.freq)) : 0.0;
    m_total += entry.freq;
    ++m_words;
    bool fresh = false;
    std::uint32_t &index = m_index.insert(line.word, line.hash, &fresh);
    if (!fresh) {
        // A known prefix becomes a word (its own prefixes are in already); a repeated word's
        // last line wins, as in jieba.
        if (index == kPrefixOnly) {
            index = static_cast<std::uint32_t>(m_entryCount);
            newEntry(entry);
        } else {
            m_entries[index] = entry;
        }
        return;
    }
    index = static_cast<std::uint32_t>(m_entryCount);
    newEntry(entry);
    // Every proper prefix, cut at character boundaries (bytes that are not 10xxxxxx), shares the
    // word's bytes just appended to the key text. Their slots are fetched together first.
    const std::string_view word = line.word;
    const std::size_t offset = m_index.text().size() - word.size();
    std::array<std::size_t, 16> hashes;
    std::array<std::size_t, 16> lengths;
    std::size_t prefixes = 0;
    const auto flush = [&] {
        for (std::size_t i = 0; i < prefixes; ++i) {
            bool newPrefix = false;
            std::uint32_t &p = m_index.insertStored(offset, lengths[i], hashes[i], &newPrefix);
            if (newPrefix)
                p = kPrefixOnly;
        }
        prefixes = 0;
    };
    for (std::size_t k = 1; k < word.size(); ++k)
        if ((static_cast<unsigned char>(word[k]) & 0xC0) != 0x80) {
            if (prefixes == hashes.size())
                flush();
            lengths[prefixes] = k;
            hashes[prefixes] = m_index.hashOf(word.substr(0, k));
            m_index.prefetch(hashes[prefixes]);
            ++prefixes;
        }
    flush();
}

JiebaDictionary::Entry &JiebaDictionary::newEntry(const Entry &e)
{
    // load() made room for one entry per line, and each line adds at most one.
    return *new (m_entries + m_entryCount++) Entry(e);
}

const JiebaDictionary::Entry *JiebaDictionary::find(std::string_view word) const
{
    const std::uint32_t *index = m_index.find(word);
    if (!index)
        return nullptr;
    return *index == kPrefixOnly ? &kPrefixEntry : &m_entries[*index];
}

} // namespace quorvane::engine
