#include "JiebaDictionary.h"

#include "TextFile.h"
#include "Utf8.h"

#include <charconv>
#include <cmath>

namespace quorvane::engine {

void JiebaDictionary::loadFile(const std::string &path)
{
    load(readTextFile(path));
}

void JiebaDictionary::load(std::string_view contents)
{
    m_entries.reserve(700000);
    std::size_t pos = 0;
    while (pos < contents.size()) {
        std::size_t end = contents.find('\n', pos);
        if (end == std::string_view::npos)
            end = contents.size();
        std::string_view line = contents.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto sp1 = line.find(' ');
        if (sp1 == std::string_view::npos || sp1 == 0)
            continue;
        const std::string_view word = line.substr(0, sp1);
        std::string_view rest = line.substr(sp1 + 1);
        const auto sp2 = rest.find(' ');
        const std::string_view freqText = rest.substr(0, sp2);
        const std::string_view tag =
            sp2 == std::string_view::npos ? std::string_view() : rest.substr(sp2 + 1);
        std::uint32_t freq = 0;
        if (std::from_chars(freqText.data(), freqText.data() + freqText.size(), freq).ec != std::errc())
            continue;
        Entry &e = m_entries[std::string(word)];
        e.freq = freq;
        e.logFreq = freq > 0 ? std::log(static_cast<double>(freq)) : 0.0;
        e.tag = std::string(tag);
        m_total += freq;
        ++m_words;
        std::vector<std::size_t> offsets;
        utf8::decode(word, &offsets);
        for (std::size_t k = 1; k + 1 < offsets.size(); ++k)
            m_entries.try_emplace(std::string(word.substr(0, offsets[k])));
    }
}

const JiebaDictionary::Entry *JiebaDictionary::find(std::string_view word) const
{
    const auto it = m_entries.find(word);
    return it == m_entries.end() ? nullptr : &it->second;
}

} // namespace quorvane::engine
