/*
 * Parses tab-separated "word, valence" lines into the valence map. Blank lines, "#" lines, lines
 * with no word before a tab and lines whose number does not parse in full are skipped. A later
 * line for a word replaces an earlier one.
 */
#include "ChineseSentimentLexicon.h"

#include "TextFile.h"

#include <charconv>

namespace quorvane::engine {

void ChineseSentimentLexicon::loadFile(const std::string &path)
{
    load(readTextFile(path));
}

void ChineseSentimentLexicon::load(std::string_view tsv)
{
    while (!tsv.empty()) {
        const std::size_t end = tsv.find('\n');
        std::string_view line = tsv.substr(0, end);
        // A last line with no newline consumes the rest, which ends the loop.
        tsv.remove_prefix(end == std::string_view::npos ? tsv.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0)
            continue;
        std::string_view number = line.substr(tab + 1);
        // Trailing carriage returns and spaces are trimmed, so files with CRLF line endings parse.
        while (!number.empty() && (number.back() == '\r' || number.back() == ' '))
            number.remove_suffix(1);
        double v = 0;
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
        // Text after the number, such as "1.5x", rejects the line.
        if (ec == std::errc() && ptr == number.data() + number.size())
            valence[std::string(line.substr(0, tab))] = v;
    }
}

} // namespace quorvane::engine
