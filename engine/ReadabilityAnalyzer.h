#pragma once

#include "ChineseTypoChecker.h"
#include "Token.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

class JiebaDictionary;
class SpellChecker;
class SyllableDictionary;

// Readability figures and proposed edits.
// English: Flesch reading ease, Hunspell misspellings with the best suggestion.
// Chinese: a score on the Flesch scale from the average sentence length in characters (see
// chineseReadingEase); over-long sentences, doubled words and confused particles (的/地/得)
// flagged for revision.
class ReadabilityAnalyzer {
public:
    struct Edit {
        std::string src;
        std::string tgt;
        std::size_t pos = 0; // byte offset of src in the text
        std::string type;
        double confidence = 0;
    };
    struct Flag {
        std::string fragment;
        std::string type;
        std::size_t pos = 0;
        std::string suggestion; // the corrected fragment, for typo pairs
    };
    struct Report {
        double score = 0;
        int wordCount = 0;
        int sentenceCount = 0;
        int spellErrors = 0;
        double readMinutes = 0;
        double readAloudMinutes = 0;
        std::vector<Edit> edits;
        std::vector<Flag> flags;
        // Inputs of the score, for checking it against the formula.
        int syllables = 0;
        int difficultWords = 0;
        int hanCharacters = 0;
        int chineseWords = 0; // words counted for the share of uncommon words
    };

    // Reading speeds: Brysbaert (2019) for English (238 words/min silent, 183 aloud); for Chinese
    // 255 characters/min silent (the same review) and 200 characters/min aloud (broadcast pace).
    static constexpr double kEnglishWordsPerMinute = 238;
    static constexpr double kEnglishAloudWordsPerMinute = 183;
    static constexpr double kChineseCharsPerMinute = 255;
    static constexpr double kChineseAloudCharsPerMinute = 200;
    static constexpr int kLongSentenceChars = 60;
    static constexpr std::size_t kMaxSuggestions = 40; // distinct misspelt words per text
    // Processor time one request may spend on new suggestions; words past it get none (counts
    // stay exact).
    static constexpr std::chrono::milliseconds kSuggestionBudget{150};

    // Syllables come from the CMU dictionary when given, else from the written-form rule.
    ReadabilityAnalyzer(const SpellChecker &spell, const JiebaDictionary &dictionary,
                        const SyllableDictionary *syllables = nullptr);

    Report english(std::string_view text, std::span<const Token> tokens) const;
    Report chinese(std::string_view text, std::span<const Token> tokens) const;

    static double fleschReadingEase(double words, double sentences, double syllables);

    // Chinese on the Flesch scale: 98.60 - 1.858 * (Han characters per sentence), before the
    // clamp to 0-100. The constants link the sentence length of simplified Chinese translations
    // to the Flesch reading ease of their English originals (same mean and spread): 223 runs of
    // four paragraphs of Debian Reference and The Debian Administrator's Handbook. Held out, the
    // 27 parts of the Universal Declaration of Human Rights correlate 0.80 with their English
    // Flesch (0.70 after the clamp; the former formula 0.62). The share of uncommon words got no
    // weight in the fit, so it is left out. bench/engine/zh_readability_calibration.py remakes
    // the constants.
    static double chineseReadingEase(double hanCharacters, double sentences);
    static constexpr double kChineseEaseAtNoLength = 98.60;
    static constexpr double kChineseEasePerCharacter = 1.858;

private:
    const SpellChecker &m_spell;
    const JiebaDictionary &m_dict;
    const SyllableDictionary *m_syllables;
    ChineseTypoChecker m_typos;
};

} // namespace quorvane::engine
