#pragma once

#include "MappedFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// English senses and synonyms from WordNet's index and data files, read in place (mapped, a
// sorted table of the index lines), completed with the similar terms of Debian's mythes-en-us
// thesaurus, which is drawn from the same WordNet and lists its senses in the same order.
class WordNetThesaurus {
public:
    enum Pos { Noun, Verb, Adjective, Adverb };
    static constexpr std::array<const char *, 4> kPosNames = {"noun", "verb", "adjective", "adverb"};

    struct Sense {
        Pos pos = Noun;
        std::string gloss;
        std::vector<std::string> synonyms; // synset members first, then similar terms
        bool primaryForAll = false;        // the first sense of each synset member (set by senses())
    };

    // Throws std::runtime_error naming a missing file. mythesDat may be empty (no similar terms).
    WordNetThesaurus(const std::string &wordnetDir, const std::string &mythesDat,
                     const std::string &mythesIdx);
    ~WordNetThesaurus();

    // The lemma's senses in one part of speech, most frequent first (WordNet's order).
    std::vector<Sense> senses(std::string_view lemma, Pos pos) const;
    // Every part of speech, the one with the most tagged senses first.
    std::vector<Sense> allSenses(std::string_view lemma) const;
    // Synset offsets of the lemma in one part of speech, WordNet's order.
    std::vector<std::size_t> synsetOffsets(std::string_view lemma, Pos pos) const;
    int taggedSenseCount(std::string_view lemma, Pos pos) const;
    // Single-word members of the lemma's first synset whose own first sense it is too, the most
    // used first: the safe substitutes in running text.
    std::vector<std::string> primarySynonyms(std::string_view lemma, Pos pos) const;

private:
    // A line of a mapped index file, its lemma at its start: 8 bytes for each of the ~300,000
    // lines kept sorted by lemma.
    struct IndexLine {
        std::uint32_t offset = 0;      // of the line in the file
        std::uint32_t lemmaLength = 0; // the lemma's bytes at the line's start
    };
    struct PosFiles {
        std::unique_ptr<MappedFile> index, data;
        std::vector<IndexLine> lines;
    };
    // The lines of an index file that do not start with a space, sorted by lemma: the text
    // before the first space (WordNet) or, with mythes, before the last '|' of lines that have one.
    enum class Layout { WordNet, Mythes };
    static std::vector<IndexLine> sortedIndex(std::string_view contents, Layout layout);
    // The line (without its end) that begins at entry.offset, or empty when there is none.
    static std::string_view lineOf(std::string_view contents, IndexLine entry);
    static const IndexLine *findLine(const std::vector<IndexLine> &lines, std::string_view contents,
                                     std::string_view lemma);
    // The index line of a lemma in one part of speech, empty when it has none.
    std::string_view findIndex(std::string_view lemma, Pos pos) const;
    Sense readSynset(std::size_t offset, Pos pos, std::string_view lemma) const;
    std::vector<std::vector<std::string>> similarTerms(std::string_view lemma, Pos pos) const;

    std::array<PosFiles, 4> m_files;
    std::unique_ptr<MappedFile> m_mythes, m_mythesIndex;
    std::vector<IndexLine> m_mythesLines; // word -> the line holding its offset in the .dat
};

} // namespace quorvane::engine
