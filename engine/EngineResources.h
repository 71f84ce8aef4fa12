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
#include "TitleGenerator.h"
#include "VaderLexicon.h"
#include "WordTokenizer.h"

#include <memory>

namespace quorvane::engine {

// Every data table and analyser of the engine, loaded once (the tables in parallel) and then
// shared read-only by the request threads.
class EngineResources {
public:
    // Throws std::runtime_error naming the first missing or unreadable data file.
    static std::shared_ptr<const EngineResources> load(const DataPaths &paths);

    JiebaDictionary dictionary;
    HmmSegmenter hmm;
    IdfTable idf;
    EnglishTagger englishTagger;
    VaderLexicon vader;
    ChineseSentimentLexicon chineseLexicon;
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

private:
    EngineResources() = default;
};

} // namespace quorvane::engine
