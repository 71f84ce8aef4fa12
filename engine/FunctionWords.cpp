/*
 * Maps closed-class English words to coarse tags: p for prepositions, c for conjunctions, and u
 * for articles, pronouns, auxiliaries, modals and contraction pieces. The English tagger checks
 * these before its lexicon lookups. The table is built on the first call and reused after that.
 */
#include "FunctionWords.h"

#include <string>
#include <unordered_map>

namespace quorvane::engine {

namespace {
const std::unordered_map<std::string_view, std::string_view> &table()
{
    // The function-local static is initialised once, on the first call, even when callers run
    // concurrently. The map is allocated and never deleted, so it stays usable during program
    // shutdown. Its keys and values are views of string literals, which live for the whole
    // program.
    static const auto *t = [] {
        auto *m = new std::unordered_map<std::string_view, std::string_view>;
        for (std::string_view w :
             {"about",      "above",   "across",     "after",  "against", "along",  "amid",    "among",
              "around",     "as",      "at",         "before", "behind",  "below",  "beneath", "beside",
              "besides",    "between", "beyond",     "by",     "despite", "down",   "during",  "except",
              "for",        "from",    "in",         "inside", "into",    "like",   "near",    "of",
              "off",        "on",      "onto",       "out",    "outside", "over",   "past",    "per",
              "since",      "through", "throughout", "till",   "to",      "toward", "towards", "under",
              "underneath", "unlike",  "until",      "up",     "upon",    "via",    "with",    "within",
              "without"})
            (*m)[w] = "p";
        // A word listed in two groups would keep the tag of the later group, since operator[]
        // overwrites.
        for (std::string_view w :
             {"and",     "but",    "or",       "nor",     "yet",  "so",       "either",
              "neither", "both",   "although", "because", "if",   "unless",   "whereas",
              "while",   "though", "whether",  "than",    "once", "whenever", "wherever"})
            (*m)[w] = "c";
        for (std::string_view w :
             {"a",      "an",     "the",      "this",    "that",    "these",     "those",     "some",
              "any",    "each",   "every",    "no",      "i",       "me",        "my",        "mine",
              "you",    "your",   "yours",    "he",      "him",     "his",       "she",       "her",
              "hers",   "it",     "its",      "we",      "us",      "our",       "ours",      "they",
              "them",   "their",  "theirs",   "be",      "is",      "am",        "are",       "was",
              "were",   "been",   "being",    "do",      "does",    "did",       "have",      "has",
              "had",    "will",   "would",    "shall",   "should",  "can",       "could",     "may",
              "might",  "must",   "not",      "'s",      "'re",     "'ve",       "'ll",       "'d",
              "'m",     "n't",    "which",    "who",     "whom",    "whose",     "what",      "there",
              "itself", "myself", "yourself", "himself", "herself", "ourselves", "themselves"})
            (*m)[w] = "u";
        return m;
    }();
    return *t;
}
} // namespace

std::string_view functionWordTag(std::string_view lowerWord)
{
    const auto &t = table();
    const auto it = t.find(lowerWord);
    // The lookup is exact and case-sensitive; an empty view means the word is not a function word.
    return it == t.end() ? std::string_view() : it->second;
}

} // namespace quorvane::engine
