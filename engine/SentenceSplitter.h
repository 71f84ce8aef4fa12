#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// Sentence boundaries by ICU's rules (which know 。！？ as well as . ! ?), plus line breaks.
class SentenceSplitter {
public:
    struct Span {
        std::size_t byteOffset = 0;
        std::size_t byteLength = 0;
    };

    // Sentences with their surrounding whitespace trimmed; blank ones are left out.
    static std::vector<Span> split(std::string_view utf8Text);
};

} // namespace quorvane::engine
