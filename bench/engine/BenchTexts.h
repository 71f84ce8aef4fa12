#pragma once
// Texts the benchmarks and the probe share: real prose the project did not write.
#include "Utf8.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine::bench {

inline std::string gunzip(const std::string &path)
{
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f)
        throw std::runtime_error("cannot read " + path);
    std::string out;
    char buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<std::size_t>(n));
    gzclose(f);
    return out;
}

// Debian's debian-reference-zh-cn as plain text.
inline const std::string &chineseCorpus()
{
    static const std::string text = gunzip("/usr/share/debian-reference/debian-reference.zh-cn.txt.gz");
    return text;
}

// Paragraphs of the Chinese corpus that are mostly Han characters (its prose, not its tables of
// contents, commands or listings), up to exactly hanCount Han characters.
inline std::string chineseProse(std::size_t hanCount)
{
    const std::string &all = chineseCorpus();
    std::string out;
    std::size_t han = 0;
    for (std::size_t start = 0; start < all.size() && han < hanCount;) {
        std::size_t end = all.find("\n\n", start);
        if (end == std::string::npos)
            end = all.size();
        const std::string_view paragraph(all.data() + start, end - start);
        start = end + 2;
        std::vector<std::size_t> offsets;
        const std::u32string cps = utf8::decode(paragraph, &offsets);
        const auto hanHere = static_cast<std::size_t>(std::count_if(cps.begin(), cps.end(), utf8::isHan));
        const auto visible = static_cast<std::size_t>(
            std::count_if(cps.begin(), cps.end(), [](char32_t c) { return !utf8::isSpace(c); }));
        if (visible == 0 || hanHere * 10 < visible * 6)
            continue;
        std::size_t cut = cps.size();
        if (han + hanHere > hanCount)
            for (std::size_t i = 0, seen = han; i < cps.size(); ++i)
                if (utf8::isHan(cps[i]) && ++seen == hanCount) {
                    cut = i + 1;
                    break;
                }
        han += std::min(hanHere, hanCount - han);
        if (!out.empty())
            out += "\n\n";
        out.append(paragraph.substr(0, offsets[cut]));
    }
    return out;
}

inline std::size_t hanCharacters(const std::string &text)
{
    const std::u32string cps = utf8::decode(text);
    return static_cast<std::size_t>(std::count_if(cps.begin(), cps.end(), utf8::isHan));
}

} // namespace quorvane::engine::bench
