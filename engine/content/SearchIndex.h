#pragma once

#include "FlatStringMap.h"
#include "SearchTokenizer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// BM25 (k1 1.2, b 0.75) over a fixed set of documents, built once and then read by any number
// of threads.
class SearchIndex {
public:
    struct Document {
        std::string language;
        std::string slug;
        std::string title;
        std::string text; // plain text searched and quoted in snippets
    };
    struct Hit {
        std::size_t document = 0;
        double score = 0;
        std::size_t matchOffset = 0; // byte offset in the text of the rarest query term found
    };

    SearchIndex(const SearchTokenizer &tokenizer, std::vector<Document> documents);

    // Best first, at most limit hits; equal scores keep document order.
    std::vector<Hit> search(std::string_view query, std::size_t limit) const;
    const Document &document(std::size_t index) const { return m_documents[index]; }
    std::size_t size() const { return m_documents.size(); }
    const SearchTokenizer &tokenizer() const { return m_tokenizer; }

    // About maxBytes of the text around the hit's match, cut at word or character boundaries, with
    // ellipses where it was cut and the query's terms wrapped in <tag>…</tag>; HTML-escaped.
    std::string snippet(const Hit &hit, std::string_view query, std::string_view tag,
                        std::size_t maxBytes) const;

private:
    struct Posting {
        std::uint32_t document;
        std::uint32_t frequency;
        std::uint32_t firstOffset;
    };
    // Terms are numbered in the order a build meets them; postings are indexed by that number.
    using TermIds = FlatStringMap<std::uint32_t>;
    struct Partition;
    void buildPartition(Partition &part) const;
    std::vector<std::string> queryKeys(std::string_view query) const;
    const std::vector<Posting> *postingsOf(std::string_view key) const;

    const SearchTokenizer &m_tokenizer;
    std::vector<Document> m_documents;
    std::vector<std::uint32_t> m_lengths; // terms per document
    double m_averageLength = 0;
    TermIds m_termIds;
    std::vector<std::vector<Posting>> m_postings; // by term id, documents ascending
};

} // namespace quorvane::engine
