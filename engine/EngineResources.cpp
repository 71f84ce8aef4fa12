/*
 * Loads every data table on four parallel threads and records each loader's failure under its data
 * kind. It then builds only the analysers whose inputs all loaded. The analysers refer to the
 * tables and to one another inside the same object, so they are built in dependency order after
 * all threads are joined. loadAvailable returns the partial result, load turns any required
 * failure into an exception, and unavailable reports the failures that concern a given call.
 */
#include "EngineResources.h"

#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace quorvane::engine {

namespace {
// True when any recorded failure is one of the given kinds; each dependent analyser is built only
// when this is false.
bool failed(const std::vector<EngineResources::Failure> &failures,
            std::initializer_list<EngineResources::Data> needed)
{
    for (const auto &f : failures)
        for (auto d : needed)
            if (f.data == d)
                return true;
    return false;
}

// Makes a readable but empty table a load failure, so it is treated like a missing file.
void requireEntries(std::size_t count, const std::string &file)
{
    if (count == 0)
        throw std::runtime_error("no entries in " + file);
}
} // namespace

std::shared_ptr<const EngineResources> EngineResources::loadAvailable(const DataPaths &paths)
{
    using D = Data;
    // Uses new rather than make_shared because the constructor is private.
    std::shared_ptr<EngineResources> r(new EngineResources);
    struct Task {
        D data;
        std::string file; // named in the failure when the loader's message does not name it
        std::function<void()> run;
    };
    const std::string dictFile = paths.jiebaDir + "/dict.txt";
    const std::string idfFile = paths.jiebaDir + "/analyse/idf.txt";
    const std::string vaderDir = paths.nodeModulesDir + "/vader-sentiment";
    const std::string cmuDir = paths.nodeModulesDir + "/cmu-pronouncing-dictionary";
    const std::string lexiconFile = paths.engineDataDir + "/zh-sentiment-lexicon.tsv";
    const std::string englishIdfFile = paths.engineDataDir + "/en-idf.txt";
    // Grouped into four threads, the big tables side by side.
    const std::vector<std::vector<Task>> groups = {
        {{D::JiebaDictionary, dictFile,
          [&] {
              r->dictionary.loadFile(dictFile);
              requireEntries(r->dictionary.wordCount(), dictFile);
          }}},
        {{D::JiebaHmm, paths.jiebaDir + "/finalseg",
          [&] {
              r->hmm.loadDirectory(paths.jiebaDir + "/finalseg");
          }},
         {D::Vader, vaderDir,
          [&] {
              r->vader.loadPackage(vaderDir);
              requireEntries(r->vader.valence.size(), vaderDir);
          }},
         {D::ChineseLexicon, lexiconFile,
          [&] {
              r->chineseLexicon.loadFile(lexiconFile);
              requireEntries(r->chineseLexicon.valence.size(), lexiconFile);
          }}},
        {{D::JiebaIdf, idfFile,
          [&] {
              r->idf.loadFile(idfFile);
              requireEntries(r->idf.size(), idfFile);
          }},
         {D::CmuDictionary, cmuDir,
          [&] {
              r->syllables.loadPackage(cmuDir);
              requireEntries(r->syllables.size(), cmuDir + "/index.js");
          }},
         {D::EnglishIdf, englishIdfFile,
          [&] {
              r->englishIdf.loadFile(englishIdfFile, IdfTable::UnknownWords::Largest,
                                     IdfTable::Columns::IdfThenWord);
              requireEntries(r->englishIdf.size(), englishIdfFile);
          }}},
        {{D::WordNet, paths.wordnetDir,
          [&] {
              r->englishTagger.loadWordNet(paths.wordnetDir);
              requireEntries(r->englishTagger.size(), paths.wordnetDir + "/index.*");
          }},
         {D::OpenCC, paths.openccDir,
          [&] {
              r->converter = std::make_unique<ChineseConverter>(paths.openccDir);
          }},
         {D::Hunspell, paths.hunspellDir,
          [&] {
              r->spell = std::make_unique<SpellChecker>(paths.hunspellDir);
          }}},
    };
    std::mutex failureMutex;
    std::vector<std::thread> threads;
    // The lambdas capture r, paths, the file names and group by reference. This holds only because
    // every thread is joined below, before those locals go away.
    for (const auto &group : groups)
        threads.emplace_back([&] {
            // Tasks of one group run in order on one thread while the groups run at once; each
            // task writes only its own member of r.
            for (const Task &task : group) {
                try {
                    task.run();
                } catch (const std::exception &e) {
                    std::string message = e.what();
                    // The loader's message gets the file prefixed unless it already names it, so
                    // each failure message names its file.
                    if (message.find(task.file) == std::string::npos)
                        message = task.file + ": " + message;
                    // Only the shared failures vector needs the lock.
                    std::lock_guard lock(failureMutex);
                    r->failures.push_back({task.data, message});
                }
            }
        });
    for (auto &t : threads)
        t.join();

    const auto &f = r->failures;
    // The tokenizer also takes the converter and the WordNet tagger, so an OpenCC or WordNet
    // failure leaves it unset as well.
    if (!failed(f, {D::JiebaDictionary, D::JiebaHmm, D::OpenCC, D::WordNet})) {
        r->jieba = std::make_unique<JiebaSegmenter>(r->dictionary, r->hmm);
        r->tokenizer = std::make_unique<WordTokenizer>(*r->jieba, *r->converter, r->englishTagger);
    }
    if (!failed(f, {D::OpenCC}))
        r->languageDetector = std::make_unique<LanguageDetector>(*r->converter);
    // A missing English IDF table does not refuse the extractor; it is given nullptr instead.
    if (!failed(f, {D::JiebaIdf}))
        r->keywords =
            std::make_unique<KeywordExtractor>(r->idf, failed(f, {D::EnglishIdf}) ? nullptr : &r->englishIdf);
    if (!failed(f, {D::Vader})) {
        r->englishSentiment = std::make_unique<EnglishSentiment>(r->vader);
        // Chinese sentiment is built on the English analyser, so it needs VADER as well as its own
        // lexicon.
        if (!failed(f, {D::ChineseLexicon}))
            r->chineseSentiment = std::make_unique<ChineseSentiment>(r->chineseLexicon, *r->englishSentiment);
    }
    // Needs the spell checker and the jieba dictionary; the syllable table is optional and passed
    // as nullptr when missing.
    if (!failed(f, {D::Hunspell, D::JiebaDictionary}))
        r->readability = std::make_unique<ReadabilityAnalyzer>(
            *r->spell, r->dictionary, failed(f, {D::CmuDictionary}) ? nullptr : &r->syllables);
    // Titles need only the keyword extractor, and through it only JiebaIdf.
    if (r->keywords)
        r->titles = std::make_unique<TitleGenerator>(*r->keywords, r->summarizer);
    return r;
}

std::shared_ptr<const EngineResources> EngineResources::load(const DataPaths &paths)
{
    auto r = loadAvailable(paths);
    // Only CmuDictionary and EnglishIdf may fail here. The first other failure in recording order
    // becomes the exception, and that order depends on thread timing.
    for (const auto &f : r->failures)
        if (f.data != Data::CmuDictionary && f.data != Data::EnglishIdf)
            throw std::runtime_error(f.message);
    return r;
}

// Each failure is added at most once even if needed lists its kind twice, because of the break;
// the order follows failures, not needed.
std::string EngineResources::unavailable(std::initializer_list<Data> needed) const
{
    std::string out;
    for (const auto &f : failures)
        for (auto d : needed)
            if (f.data == d) {
                if (!out.empty())
                    out += "; ";
                out += f.message;
                break;
            }
    return out;
}

} // namespace quorvane::engine
