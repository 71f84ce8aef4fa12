#include "ChineseSentimentLexicon.h"

#include "TextFile.h"

#include <nlohmann/json.hpp>

namespace quorvane::engine {

void ChineseSentimentLexicon::loadPackage(const std::string &dir)
{
    loadValences(readTextFile(dir + "/build/languages/AFINN-zh.json"));
    loadNegators(readTextFile(dir + "/build/languages/negators/all.json"));
}

void ChineseSentimentLexicon::loadValences(std::string_view json)
{
    const auto doc = nlohmann::json::parse(json);
    for (const auto &[k, v] : doc.items())
        if (v.is_number())
            valence[k] = v.get<double>();
}

void ChineseSentimentLexicon::loadNegators(std::string_view json)
{
    const auto doc = nlohmann::json::parse(json);
    if (doc.contains("zh") && doc["zh"].is_array())
        for (const auto &w : doc["zh"])
            if (w.is_string())
                negators.insert(w.get<std::string>());
}

} // namespace quorvane::engine
