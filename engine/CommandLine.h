#pragma once

#include "EngineServer.h"

#include <string>
#include <vector>

namespace quorvane::engine {

// quorvane-engine's options, all in one table: parsing and the usage text both come from it, so
// the help lists every option with its default.
class CommandLine {
public:
    enum class Outcome { Run, Help, Error };

    struct Result {
        Outcome outcome = Outcome::Run;
        ServerOptions options;
        std::string error; // for Outcome::Error: what was wrong
    };

    static Result parse(const std::vector<std::string> &arguments); // without the program name
    static std::string usage();
};

} // namespace quorvane::engine
