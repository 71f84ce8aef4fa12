#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorvane::engine {

// VADER's data as the vader-sentiment npm package ships it: vader_lexicon.txt (word, mean
// valence, ...) and the negation words, booster words and idioms of its source module.
struct VaderLexicon {
    std::unordered_map<std::string, double> valence;
    std::unordered_set<std::string> negations;
    std::unordered_map<std::string, double> boosters;
    std::unordered_map<std::string, double> idioms;

    void loadPackage(const std::string &packageDir);
    void loadLexicon(std::string_view contents);
    void loadRules(std::string_view moduleSource);
};

} // namespace quorvane::engine
