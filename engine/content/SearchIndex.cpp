/*
 * A BM25 full-text index over the given documents. The constructor tokenizes the two halves on two
 * threads into partitions with local term ids. It then merges them by remapping the second half's
 * terms into the first half's id table and appending its postings, so every posting list stays in
 * document order. search sums BM25 scores per document for the query's distinct keys. snippet cuts
 * a window around a hit's match and wraps query terms in a tag. The tokenizer is held by reference
 * and must outlive the index.
 */
#include "SearchIndex.h"

#include "HtmlText.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <unordered_map>

namespace quorvane::engine {

namespace {
// These are the BM25 term-saturation and length-normalization constants.
constexpr double kK1 = 1.2;
constexpr double kB = 0.75;

// Continuation bytes have the form 10xxxxxx. Cuts that avoid them land on character starts.
bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

struct SearchIndex::Partition {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::vector<std::uint32_t> lengths;
    TermIds termIds;
    std::vector<std::vector<Posting>> postings; // by the partition's own term ids
};

SearchIndex::SearchIndex(const SearchTokenizer &tokenizer, std::vector<Document> documents)
    : m_tokenizer(tokenizer), m_documents(std::move(documents))
{
    // Documents are tokenized on two threads (the expensive part), then merged in order.
    const std::size_t count = m_documents.size();
    Partition parts[2];
    // With 5 documents the first half is 0 to 1 and the second 2 to 4. With one document the first
    // half is empty.
    parts[0].end = parts[1].begin = count / 2;
    parts[1].end = count;
    std::exception_ptr failure;
    std::thread second([&] {
        try {
            buildPartition(parts[1]);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    try {
        buildPartition(parts[0]);
    } catch (...) {
        // The second thread is joined before rethrowing, because destroying a joinable std::thread
        // terminates the program.
        second.join();
        throw;
    }
    second.join();
    if (failure)
        std::rethrow_exception(failure);

    m_lengths = std::move(parts[0].lengths);
    m_lengths.insert(m_lengths.end(), parts[1].lengths.begin(), parts[1].lengths.end());
    m_termIds = std::move(parts[0].termIds);
    m_postings = std::move(parts[0].postings);
    // Every second-half document comes later, so appending its postings keeps lists sorted. A term
    // unseen in the first half takes the next global id.
    parts[1].termIds.forEach([&](std::string_view key, std::uint32_t local) {
        bool fresh = false;
        std::uint32_t &id = m_termIds.insert(key, &fresh);
        std::vector<Posting> &list = parts[1].postings[local];
        if (fresh) {
            id = static_cast<std::uint32_t>(m_postings.size());
            m_postings.push_back(std::move(list));
        } else {
            m_postings[id].insert(m_postings[id].end(), list.begin(), list.end());
        }
    });
    double total = 0;
    for (const auto length : m_lengths)
        total += length;
    // An empty index averages 0, and search guards its division with max(…, 1.0).
    m_averageLength = count ? total / static_cast<double>(count) : 0;
}

void SearchIndex::buildPartition(Partition &part) const
{
    // Each document's terms are counted in a table by term id, so that a posting list grows once
    // per distinct term of a document and nothing is hashed twice.
    constexpr std::uint32_t kNoDocument = 0xFFFFFFFF;
    struct Count {
        std::uint32_t document = kNoDocument;
        std::uint32_t frequency = 0;
        std::uint32_t firstOffset = 0;
    };
    std::vector<Count> counts;           // by term id
    std::vector<std::uint32_t> distinct; // the current document's term ids, first met first
    SearchTokenizer::TermList list;
    for (std::size_t d = part.begin; d < part.end; ++d) {
        const auto document = static_cast<std::uint32_t>(d);
        list.clear();
        m_tokenizer.collect(m_documents[d].text, list);
        // Title words count like the text's; their snippet starts at the text when the text
        // does not have them.
        const std::size_t textTerms = list.spans.size();
        m_tokenizer.collect(m_documents[d].title, list);
        // Title terms get offset 0, so a match found only in the title shows the text from its
        // start.
        for (std::size_t k = textTerms; k < list.spans.size(); ++k)
            list.spans[k].byteOffset = 0;
        // The length counts every term, including the empty and overlong ones skipped below.
        part.lengths.push_back(static_cast<std::uint32_t>(list.spans.size()));
        distinct.clear();
        for (const auto &span : list.spans) {
            const std::string_view key = list.key(span);
            // Longer than any query can be: such a term is never looked up.
            if (key.empty() || key.size() > TermIds::kMaxKeyLength)
                continue;
            bool fresh = false;
            std::uint32_t &id = part.termIds.insert(key, &fresh);
            if (fresh) {
                id = static_cast<std::uint32_t>(part.postings.size());
                part.postings.emplace_back();
                counts.emplace_back();
            }
            Count &c = counts[id];
            // A slot is reset lazily when it holds another document's count, so counts is never
            // cleared between documents.
            if (c.document != document) {
                c = {document, 0, static_cast<std::uint32_t>(span.byteOffset)};
                distinct.push_back(id);
            }
            ++c.frequency;
        }
        for (const std::uint32_t id : distinct)
            part.postings[id].push_back({document, counts[id].frequency, counts[id].firstOffset});
    }
}

const std::vector<SearchIndex::Posting> *SearchIndex::postingsOf(std::string_view key) const
{
    const std::uint32_t *id = m_termIds.find(key);
    return id ? &m_postings[*id] : nullptr;
}

// Repeated query words are kept once, in first-seen order, so they are not scored twice.
std::vector<std::string> SearchIndex::queryKeys(std::string_view query) const
{
    std::vector<std::string> keys;
    for (auto &term : m_tokenizer.terms(query))
        if (std::find(keys.begin(), keys.end(), term.key) == keys.end())
            keys.push_back(std::move(term.key));
    return keys;
}

std::vector<SearchIndex::Hit> SearchIndex::search(std::string_view query, std::size_t limit) const
{
    std::vector<Hit> hits;
    const double n = static_cast<double>(m_documents.size());
    std::unordered_map<std::uint32_t, std::size_t> slot; // document -> index in hits
    std::vector<double> rarity;                          // idf of the term that set matchOffset
    for (const std::string &key : queryKeys(query)) {
        const std::vector<Posting> *postings = postingsOf(key);
        if (!postings)
            continue;
        const double df = static_cast<double>(postings->size());
        // This idf never goes negative: with n=10 and df=2 it is log(1 + 8.5/2.5) = log(4.4),
        // about 1.48.
        const double idf = std::log(1.0 + (n - df + 0.5) / (df + 0.5));
        for (const Posting &p : *postings) {
            const double tf = p.frequency;
            // Documents longer than average get a norm above 1, which lowers their per-term score.
            const double norm = 1.0 - kB + kB * m_lengths[p.document] / std::max(m_averageLength, 1.0);
            const double score = idf * tf * (kK1 + 1.0) / (tf + kK1 * norm);
            auto [entry, inserted] = slot.try_emplace(p.document, hits.size());
            if (inserted) {
                hits.push_back({p.document, 0.0, p.firstOffset});
                rarity.push_back(idf);
            } else if (idf > rarity[entry->second]) {
                hits[entry->second].matchOffset = p.firstOffset;
                rarity[entry->second] = idf;
            }
            hits[entry->second].score += score;
        }
    }
    const auto better = [](const Hit &a, const Hit &b) {
        // Equal scores are ordered by document index, so results are stable.
        return a.score != b.score ? a.score > b.score : a.document < b.document;
    };
    const std::size_t keep = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(keep), hits.end(), better);
    hits.resize(keep);
    return hits;
}

std::string SearchIndex::snippet(const Hit &hit, std::string_view query, std::string_view tag,
                                 std::size_t maxBytes) const
{
    const std::string &text = m_documents[hit.document].text;
    // The window starts up to a third of maxBytes before the match: with maxBytes 300 and the
    // match at 500, begin is 400.
    std::size_t begin = hit.matchOffset > maxBytes / 3 ? hit.matchOffset - maxBytes / 3 : 0;
    // Start at a sentence or line start shortly before the match when there is one, else after
    // a space, so that no word is cut.
    bool atBoundary = begin == 0;
    // The walk goes back from the match, so the boundary closest to the match wins.
    for (std::size_t i = hit.matchOffset; i > begin && !atBoundary; --i) {
        const char c = text[i - 1];
        if (c == '\n' || ((c == '.' || c == '!' || c == '?') && i < text.size() && text[i] == ' ')) {
            begin = i;
            atBoundary = true;
        }
    }
    if (!atBoundary) {
        const std::size_t space = text.find(' ', begin);
        if (space != std::string::npos && space < hit.matchOffset)
            begin = space + 1;
    }
    // The start skips continuation bytes and leading spaces and newlines.
    while (begin < text.size() &&
           (isContinuationByte(text[begin]) || text[begin] == ' ' || text[begin] == '\n'))
        ++begin;
    std::size_t end = std::min(text.size(), begin + maxBytes);
    // The end steps back off continuation bytes so no character is split.
    while (end < text.size() && isContinuationByte(text[end]))
        --end;
    if (end < text.size()) {
        // Latin text is cut after a whole word.
        const std::size_t space = text.rfind(' ', end);
        // The end moves back to a space only when at least half the window remains.
        if (space != std::string::npos && space > begin + maxBytes / 2)
            end = space;
    }
    const std::string_view piece(text.data() + begin, end - begin);
    const auto keys = queryKeys(query);
    std::string out;
    if (begin > 0)
        out += "… ";
    std::size_t written = 0;
    // The piece is tokenized again, so term offsets are relative to the piece. Non-matching text
    // between terms is escaped.
    for (const auto &term : m_tokenizer.terms(piece)) {
        if (std::find(keys.begin(), keys.end(), term.key) == keys.end())
            continue;
        out += escapeHtml(piece.substr(written, term.byteOffset - written));
        out += '<';
        out += tag;
        out += '>';
        out += escapeHtml(piece.substr(term.byteOffset, term.byteLength));
        out += "</";
        out += tag;
        out += '>';
        written = term.byteOffset + term.byteLength;
    }
    out += escapeHtml(piece.substr(written));
    if (end < text.size())
        out += " …";
    // Newlines become spaces, so the snippet stays on one line.
    for (char &c : out)
        if (c == '\n')
            c = ' ';
    return out;
}

} // namespace quorvane::engine
