#include "JiebaDictionary.h"

#include "TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quorvane::engine {

void JiebaDictionary::loadFile(const std::string &path)
{
    load(readTextFile(path));
}

void JiebaDictionary::load(std::string contents)
{
    m_contents = std::move(contents);
    // About two entries (word and prefixes) per line.
    const auto lines = static_cast<std::size_t>(std::count(m_contents.begin(), m_contents.end(), '\n')) + 1;
    m_entries.reset(lines * 2);
    m_total = 0;
    m_words = 0;
    const std::string_view all(m_contents);
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t end = all.find('\n', pos);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto sp1 = line.find(' ');
        if (sp1 == std::string_view::npos || sp1 == 0)
            continue;
        const std::string_view word = line.substr(0, sp1);
        const std::string_view rest = line.substr(sp1 + 1);
        const auto sp2 = rest.find(' ');
        const std::string_view freqText = rest.substr(0, sp2);
        const std::string_view tag =
            sp2 == std::string_view::npos ? std::string_view() : rest.substr(sp2 + 1);
        std::uint32_t freq = 0;
        if (std::from_chars(freqText.data(), freqText.data() + freqText.size(), freq).ec != std::errc())
            continue;
        Entry &e = m_entries.insert(word);
        e.freq = freq;
        e.logFreq = freq > 0 ? std::log(static_cast<double>(freq)) : 0.0;
        e.tag = tag;
        m_total += freq;
        ++m_words;
        // Every proper prefix, cut at character boundaries (bytes that are not 10xxxxxx).
        for (std::size_t k = 1; k < word.size(); ++k)
            if ((static_cast<unsigned char>(word[k]) & 0xC0) != 0x80)
                m_entries.insert(word.substr(0, k));
    }
}

const JiebaDictionary::Entry *JiebaDictionary::find(std::string_view word) const
{
    return m_entries.find(word);
}

} // namespace quorvane::engine
