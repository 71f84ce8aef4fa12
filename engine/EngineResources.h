#pragma once

#include "ChineseConverter.h"
#include "ChineseSentiment.h"
#include "ChineseSentimentLexicon.h"
#include "DataPaths.h"
#include "EnglishSentiment.h"
#include "EnglishTagger.h"
#include "HmmSegmenter.h"
#include "IdfTable.h"
#include "JiebaDictionary.h"
#include "JiebaSegmenter.h"
#include "KeywordExtractor.h"
#include "LanguageDetector.h"
#include "ReadabilityAnalyzer.h"
#include "SpellChecker.h"
#include "Summarizer.h"
#include "SyllableDictionary.h"
#include "TitleGenerator.h"
#include "VaderLexicon.h"
#include "WordTokenizer.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::engine {

// Every data table and analyser of the engine, loaded once (the tables in parallel) and then
// shared read-only by the request threads. A table that fails to load leaves the analysers that
// need it unset and is recorded, so only the calls that need it are refused.
class EngineResources {
public:
    // CmuDictionary is optional: without it syllables come from the written-form rule.
    // EnglishIdf too: without it English keywords are weighed by jieba's table.
    enum class Data {
        JiebaDictionary,
        JiebaHmm,
        JiebaIdf,
        WordNet,
        OpenCC,
        Hunspell,
        Vader,
        ChineseLexicon,
        CmuDictionary,
        EnglishIdf
    };

    struct Failure {
        Data data;
        std::string message; // names the file
    };

    // Throws std::runtime_error naming the first missing or unreadable data file (the optional
    // tables aside).
    static std::shared_ptr<const EngineResources> load(const DataPaths &paths);
    // Loads what it can and records the rest in failures; never throws for missing data.
    static std::shared_ptr<const EngineResources> loadAvailable(const DataPaths &paths);

    // The failures of the given data ("; "-joined), or empty when all of it loaded.
    std::string unavailable(std::initializer_list<Data> needed) const;
    bool complete() const { return failures.empty(); }

    JiebaDictionary dictionary;
    HmmSegmenter hmm;
    IdfTable idf;
    IdfTable englishIdf;
    EnglishTagger englishTagger;
    VaderLexicon vader;
    ChineseSentimentLexicon chineseLexicon;
    SyllableDictionary syllables;
    std::unique_ptr<ChineseConverter> converter;
    std::unique_ptr<SpellChecker> spell;

    std::unique_ptr<JiebaSegmenter> jieba;
    std::unique_ptr<WordTokenizer> tokenizer;
    std::unique_ptr<LanguageDetector> languageDetector;
    std::unique_ptr<KeywordExtractor> keywords;
    std::unique_ptr<EnglishSentiment> englishSentiment;
    std::unique_ptr<ChineseSentiment> chineseSentiment;
    std::unique_ptr<ReadabilityAnalyzer> readability;
    Summarizer summarizer;
    std::unique_ptr<TitleGenerator> titles;

    std::vector<Failure> failures;

private:
    EngineResources() = default;
};

} // namespace quorvane::engine
