#include "DataPaths.h"

#include <cstdlib>

#ifndef QUORVANE_ENGINE_NODE_MODULES
#define QUORVANE_ENGINE_NODE_MODULES "node_modules"
#endif

namespace quorvane::engine {

namespace {
std::string env(const char *name, const char *fallback)
{
    const char *v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string(fallback);
}
} // namespace

DataPaths DataPaths::fromEnvironment()
{
    DataPaths p;
    p.jiebaDir = env("QUORVANE_JIEBA_DIR", "/usr/lib/python3/dist-packages/jieba");
    p.openccDir = env("QUORVANE_OPENCC_DIR", "/usr/share/opencc");
    p.hunspellDir = env("QUORVANE_HUNSPELL_DIR", "/usr/share/hunspell");
    p.wordnetDir = env("QUORVANE_WORDNET_DIR", "/usr/share/wordnet");
    p.nodeModulesDir = env("QUORVANE_NODE_MODULES", QUORVANE_ENGINE_NODE_MODULES);
    return p;
}

} // namespace quorvane::engine
