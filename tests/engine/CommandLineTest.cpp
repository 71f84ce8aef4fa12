// quorvane-engine's options: values in both spellings, errors, and a help that lists them all.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace quorvane::engine;

TEST(CommandLine, valuesInBothSpellingsAndDefaults)
{
    // Defaults are compared against a default-constructed ServerOptions rather than literals, so
    // changing a default does not break this test.
    const auto none = CommandLine::parse({});
    ASSERT_EQ(none.outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(none.options.bindAddress, ServerOptions().bindAddress);
    EXPECT_EQ(none.options.nlpPort, ServerOptions().nlpPort);
    EXPECT_TRUE(none.options.preloadRewriter); // a standalone engine loads the rewriter at start

    // Mixes "--option value" and "--option=value" forms; "--nlp-port=0" shows port 0 is accepted,
    // which the server tests rely on.
    const auto set = CommandLine::parse(
        {"--bind", "0.0.0.0", "--nlp-port=0", "--title-port", "9000", "--request-timeout", "250", "--quiet"});
    ASSERT_EQ(set.outcome, CommandLine::Outcome::Run) << set.error;
    EXPECT_EQ(set.options.bindAddress, "0.0.0.0");
    EXPECT_EQ(set.options.nlpPort, 0);
    EXPECT_EQ(set.options.titlePort, 9000);
    EXPECT_EQ(set.options.requestTimeout.count(), 250);
    EXPECT_FALSE(set.options.logRequests);
    EXPECT_FALSE(CommandLine::parse({"--lazy-rewriter"}).options.preloadRewriter);

    // Help wins even when it follows an otherwise valid option.
    EXPECT_EQ(CommandLine::parse({"--nlp-port", "1", "--help"}).outcome, CommandLine::Outcome::Help);
    EXPECT_EQ(CommandLine::parse({"-h"}).outcome, CommandLine::Outcome::Help);
}

TEST(CommandLine, errorsNameTheirArgument)
{
    // Messages are compared verbatim, so any change to their wording must be made here too. Edge
    // cases include 65536 and -1 outside the port range, trailing letters in "80x", an empty value
    // after "=", values given to flags, and a library folder that does not exist.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--verbose"}, "unknown option --verbose"},
        {{"nlp-port"}, "unknown option nlp-port"},
        {{"--nlp-port"}, "--nlp-port needs a value N"},
        {{"--nlp-port", "65536"}, "bad value for --nlp-port: 65536"},
        {{"--title-port", "-1"}, "bad value for --title-port: -1"},
        {{"--title-port", "80x"}, "bad value for --title-port: 80x"},
        {{"--bind="}, "bad value for --bind: "},
        {{"--quiet=1"}, "--quiet takes no value"},
        {{"--lazy-rewriter=yes"}, "--lazy-rewriter takes no value"},
        {{"--request-timeout", "soon"}, "bad value for --request-timeout: soon"},
        {{"--content-port", "70000"}, "bad value for --content-port: 70000"},
        {{"--library", "/nonexistent/library"}, "bad value for --library: /nonexistent/library"},
    };
    for (const auto &[arguments, error] : cases) {
        const auto result = CommandLine::parse(arguments);
        // The expected message is streamed so a failing case can be identified.
        EXPECT_EQ(result.outcome, CommandLine::Outcome::Error) << error;
        EXPECT_EQ(result.error, error);
    }
}

// Each option line of the help names a default, and that default is what parsing yields when
// the option is left out (checked for the ports, whose defaults are numbers).
TEST(CommandLine, helpListsEveryOptionWithItsDefault)
{
    const std::string usage = CommandLine::usage();
    std::smatch m;
    // Each listed option must appear indented by two spaces, with its placeholder, and followed by
    // a space.
    for (const char *option :
         {"--bind ADDRESS", "--nlp-port N", "--title-port N", "--request-timeout MS", "--quiet"})
        EXPECT_NE(usage.find(std::string("  ") + option + " "), std::string::npos) << option << "\n" << usage;
    // Captures the option name as group 1, an optional uppercase placeholder as group 2, and the
    // text inside the trailing "(default …)" as group 3.
    const std::regex line(R"(^  (--[a-z-]+)( [A-Z]+)? +.+\(default ([^)]*)\)$)");
    std::size_t optionLines = 0;
    std::istringstream lines(usage);
    for (std::string text; std::getline(lines, text);) {
        // Headings and wrapped text do not start with "  --"; the help line is skipped because it
        // has no default.
        if (!text.starts_with("  --") || text.starts_with("  --help"))
            continue;
        ++optionLines;
        // ASSERT stops at the first line that does not fit, since m would be meaningless
        // afterwards.
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        if (m[1] == "--nlp-port")
            EXPECT_EQ(m[3], std::to_string(ServerOptions().nlpPort));
        if (m[1] == "--title-port")
            EXPECT_EQ(m[3], std::to_string(ServerOptions().titlePort));
        if (m[1] == "--request-timeout")
            EXPECT_EQ(m[3], std::to_string(ServerOptions().requestTimeout.count()));
    }
    // At least five option lines must be found, so a help text with none cannot pass the loop
    // vacuously.
    EXPECT_GE(optionLines, 5u) << usage;
}
