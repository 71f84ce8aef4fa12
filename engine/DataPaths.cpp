/*
 * Resolves the engine's data locations. Each comes from an environment variable when it is set and
 * non-empty, else from a fixed system path or from Quorvane's share folder, which is found once
 * per process by walking up from the running executable.
 */
#include "DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quorvane::engine {

namespace {
std::string env(const char *name, const std::string &fallback)
{
    const char *v = std::getenv(name);
    // An empty variable counts as unset, so "QUORVANE_JIEBA_DIR=" also falls back.
    return (v && *v) ? std::string(v) : fallback;
}

std::string findShareDir()
{
    namespace fs = std::filesystem;
    std::error_code error;
    // /proc/self/exe names the running executable; where it cannot be read there is no share
    // folder and the result is empty.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // An installed binary sits in <prefix>/bin; binaries of a build tree sit a level or two below
    // the build folder, which holds share/quorvane too.
    fs::path dir = executable.parent_path();
    // Checks the executable's folder and at most three parents, stopping early at the root, whose
    // parent_path is itself.
    for (int level = 0; level < 4 && !dir.empty(); ++level) {
        const fs::path candidate = dir / "share" / "quorvane";
        if (fs::is_directory(candidate, error))
            return candidate.string();
        if (dir == dir.parent_path())
            break;
        dir = dir.parent_path();
    }
    return {};
}
} // namespace

std::string DataPaths::shareDir()
{
    static const std::string dir = findShareDir();
    return dir;
}

DataPaths DataPaths::fromEnvironment()
{
    DataPaths p;
    p.jiebaDir = env("QUORVANE_JIEBA_DIR", "/usr/lib/python3/dist-packages/jieba");
    p.openccDir = env("QUORVANE_OPENCC_DIR", "/usr/share/opencc");
    p.hunspellDir = env("QUORVANE_HUNSPELL_DIR", "/usr/share/hunspell");
    p.wordnetDir = env("QUORVANE_WORDNET_DIR", "/usr/share/wordnet");
    // With no share folder found, these fallbacks become paths under the root, such as
    // "/node_modules".
    p.nodeModulesDir = env("QUORVANE_NODE_MODULES", shareDir() + "/node_modules");
    p.engineDataDir = env("QUORVANE_ENGINE_DATA_DIR", shareDir() + "/engine-data");
    p.libraryDir = env("QUORVANE_LIBRARY_DIR", shareDir() + "/library");
    return p;
}

} // namespace quorvane::engine
