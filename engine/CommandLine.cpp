/*
 * Turns quorvane-engine's arguments into ServerOptions and writes its help text, both from one
 * static option table. Each row pairs a setter, which parses one value into the options and
 * returns false to reject it, with a shower that prints a value for the help. parse starts from
 * engineDefaults and reads the arguments left to right. It takes each value from "--name=value" or
 * from the next argument, and stops at --help or at the first error. usage formats the same rows
 * against the same defaults.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>

namespace quorvane::engine {

namespace {
// Accepts only a whole decimal number in 0..65535. from_chars must consume every byte, so "80x" or
// "+80" fail, as does a value that overflows int. The port is written only on success.
bool parsePort(const std::string &text, int &port)
{
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
        return false;
    port = value;
    return true;
}

struct Option {
    const char *name;
    const char *valueName; // nullptr: a flag without a value
    const char *help;
    // A setter may store the value before rejecting it, as --bind and --library do; parse then
    // returns Error anyway.
    std::function<bool(ServerOptions &, const std::string &value)> set;
    std::function<std::string(const ServerOptions &)> show; // the value as the default options hold it
};

// Binds any int port field through a pointer to member, so the four port rows share parsePort.
std::function<bool(ServerOptions &, const std::string &)> port(int ServerOptions::*field)
{
    return [field](ServerOptions &o, const std::string &v) {
        return parsePort(v, o.*field);
    };
}

std::function<std::string(const ServerOptions &)> showPort(int ServerOptions::*field)
{
    return [field](const ServerOptions &o) {
        return std::to_string(o.*field);
    };
}

const std::vector<Option> &options()
{
    // Built on first call. parse and usage both walk it in this order, which is also the order of
    // the help lines.
    static const std::vector<Option> table = {
        {"--bind", "ADDRESS", "address to listen on (0.0.0.0 for every interface)",
         [](ServerOptions &o, const std::string &v) {
             o.bindAddress = v;
             return !v.empty();
         },
         [](const ServerOptions &o) {
             return o.bindAddress;
         }},
        {"--nlp-port", "N", "port of the NLP paths; 0 picks a free one", port(&ServerOptions::nlpPort),
         showPort(&ServerOptions::nlpPort)},
        {"--title-port", "N", "port of the title path; 0 picks a free one", port(&ServerOptions::titlePort),
         showPort(&ServerOptions::titlePort)},
        {"--rewrite-port", "N", "port of the rewrite, similarity and synonym paths; 0 picks a free one",
         port(&ServerOptions::rewritePort), showPort(&ServerOptions::rewritePort)},
        {"--content-port", "N", "port of the content site and search pages; 0 picks a free one",
         port(&ServerOptions::contentPort), showPort(&ServerOptions::contentPort)},
        {"--library", "DIR", "library folder the content site serves (layout in docs/engine.md)",
         [](ServerOptions &o, const std::string &v) {
             // The error_code overload keeps a missing or unreadable path from throwing; such a
             // path just fails the check.
             std::error_code error;
             o.libraryDir = v;
             return std::filesystem::is_directory(v, error);
         },
         [](const ServerOptions &o) {
             // An empty libraryDir is described by its fallback in the help rather than shown as
             // an empty default.
             return o.libraryDir.empty() ? std::string("QUORVANE_LIBRARY_DIR, else share/quorvane/library")
                                         : o.libraryDir;
         }},
        {"--request-timeout", "MS",
         "longest time one request may compute before it is answered 503; 0: no limit",
         [](ServerOptions &o, const std::string &v) {
             long long value = -1;
             const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
             // Same whole-string rule as parsePort but with no upper bound: 0 is accepted and
             // negatives fail.
             if (error != std::errc() || end != v.data() + v.size() || value < 0)
                 return false;
             o.requestTimeout = std::chrono::milliseconds(value);
             return true;
         },
         [](const ServerOptions &o) {
             return std::to_string(o.requestTimeout.count());
         }},
        {"--lazy-rewriter", nullptr,
         "load the rewriter's data on the first rewrite or synonym look-up rather than in the "
         "background at start",
         [](ServerOptions &o, const std::string &) {
             o.preloadRewriter = false;
             return true;
         },
         [](const ServerOptions &o) {
             // Shows the flag's effect, not the field. engineDefaults preloads, so the help reads
             // "default off".
             return std::string(o.preloadRewriter ? "off" : "on");
         }},
        {"--quiet", nullptr, "no request log on stderr",
         [](ServerOptions &o, const std::string &) {
             o.logRequests = false;
             return true;
         },
         [](const ServerOptions &o) {
             return std::string(o.logRequests ? "off" : "on");
         }},
    };
    return table;
}

// The server's defaults, except that a standalone engine loads the rewriter at start: its first
// client should not wait for it.
ServerOptions engineDefaults()
{
    ServerOptions options;
    options.preloadRewriter = true;
    return options;
}
} // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string> &arguments)
{
    Result result;
    result.options = engineDefaults();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // --help returns at once, but only when it is reached: an error in an earlier argument
        // returns first.
        if (argument == "--help" || argument == "-h") {
            result.outcome = Outcome::Help;
            return result;
        }
        std::string name = argument;
        std::string value;
        bool hasValue = false;
        // Only a long option splits, and only at its first '=': "--bind=a=b" gives --bind with the
        // value "a=b". "-h=x" stays whole and fails as unknown.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasValue = true;
        }
        const Option *option = nullptr;
        for (const Option &candidate : options())
            if (name == candidate.name)
                option = &candidate;
        if (!option) {
            result.outcome = Outcome::Error;
            result.error = "unknown option " + argument;
            return result;
        }
        if (option->valueName && !hasValue) {
            if (i + 1 == arguments.size()) {
                result.outcome = Outcome::Error;
                result.error = name + " needs a value " + option->valueName;
                return result;
            }
            // The next argument is taken as is, even when it is an option: "--bind --quiet" binds
            // to the address "--quiet" and logging stays on.
            value = arguments[++i];
            hasValue = true;
        } else if (!option->valueName && hasValue) {
            result.outcome = Outcome::Error;
            result.error = name + " takes no value";
            return result;
        }
        // Repeating an option is allowed; the later value overwrites the earlier one.
        if (!option->set(result.options, value)) {
            result.outcome = Outcome::Error;
            result.error = "bad value for " + name + ": " + value;
            return result;
        }
    }
    return result;
}

std::string CommandLine::usage()
{
    const ServerOptions defaults = engineDefaults();
    std::string text = "usage: quorvane-engine [options]\n"
                       "Serves Quorvane's language engine over HTTP. GET /health on every port answers 200\n"
                       "once the data is loaded.\n\n";
    std::vector<std::string> heads;
    std::size_t width = 0;
    // The first pass measures the widest "  --name VALUE" head, so that every help text starts two
    // spaces past it.
    for (const Option &option : options()) {
        heads.push_back(std::string("  ") + option.name +
                        (option.valueName ? std::string(" ") + option.valueName : ""));
        width = std::max(width, heads.back().size());
    }
    for (std::size_t i = 0; i < options().size(); ++i) {
        const Option &option = options()[i];
        text += heads[i] + std::string(width - heads[i].size() + 2, ' ') + option.help + " (default " +
                option.show(defaults) + ")\n";
    }
    // --help is not a table row, so it is padded by hand. Every head is longer than "  --help"
    // (the shortest is "  --quiet"), so the subtraction cannot wrap.
    const std::string help = "  --help";
    text += help + std::string(width - help.size() + 2, ' ') + "this text\n";
    return text;
}

} // namespace quorvane::engine
