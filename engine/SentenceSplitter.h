#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// Sentence boundaries by ICU's rules (which know 。！？ as well as . ! ?), plus the line breaks
// that end a block: a blank line, a list item or a heading. A single line break inside a
// paragraph (hard-wrapped text) is read as a space.
class SentenceSplitter {
public:
    struct Span {
        std::size_t byteOffset = 0;
        std::size_t byteLength = 0;
    };

    // Sentences with their surrounding whitespace trimmed; blank ones are left out.
    static std::vector<Span> split(std::string_view utf8Text);

    // The text with every line break that does not end a block replaced by a space (same bytes
    // otherwise, so offsets are kept).
    static std::string joinWrappedLines(std::string_view utf8Text);

    // Lines at most this wide (a Chinese character counts two) with no closing punctuation
    // are headings.
    static constexpr std::size_t kHeadingWidth = 40;
};

} // namespace quorvane::engine
