#pragma once

#include <string>

namespace quorvane::engine {

// Where the engine reads its linguistic data: the locations the Debian packages install to, and
// the npm data that Quorvane ships under its own data folder. Each can be moved with an
// environment variable (listed in docs/engine.md).
struct DataPaths {
    std::string jiebaDir;       // dict.txt, finalseg/, analyse/idf.txt
    std::string openccDir;      // t2s.json, s2t.json and their .ocd2 tables
    std::string hunspellDir;    // en_US.dic / en_US.aff
    std::string wordnetDir;     // index.noun, index.verb, ...
    std::string nodeModulesDir; // vader-sentiment
    std::string engineDataDir;  // the engine's own tables (engine/data): zh-sentiment-lexicon.tsv
    std::string libraryDir;     // articles and templates of the content site (QUORVANE_LIBRARY_DIR)

    static DataPaths fromEnvironment();

    // Quorvane's own data folder, "<prefix>/share/quorvane", found from the running executable
    // (bin/ of an installed prefix, or any folder of a build tree): nothing about the build is
    // compiled in, so an installed copy works wherever its prefix is. Empty when there is none.
    static std::string shareDir();
};

} // namespace quorvane::engine
