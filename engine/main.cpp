// quorvane-engine: the engine's HTTP server on its own.
#include "CommandLine.h"
#include "EngineServer.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

// Exits with 0 after help or a stop by signal, 2 for a bad command line and 1 when the server
// cannot listen.
int main(int argc, char **argv)
{
    using quorvane::engine::CommandLine;
    // argv[0] is left out, so the parser sees only the arguments.
    const auto command = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (command.outcome == CommandLine::Outcome::Help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (command.outcome == CommandLine::Outcome::Error) {
        std::fprintf(stderr, "quorvane-engine: %s\n", command.error.c_str());
        std::fputs(CommandLine::usage().c_str(), stderr);
        return 2;
    }
    const quorvane::engine::ServerOptions &options = command.options;

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, writing to a peer that has closed its connection returns an error
    // instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    quorvane::engine::EngineServer server;
    if (!server.start(options)) {
        std::fprintf(stderr, "quorvane-engine: cannot listen on %s (ports %d, %d, %d and %d)\n",
                     options.bindAddress.c_str(), options.nlpPort, options.titlePort, options.rewritePort,
                     options.contentPort);
        return 1;
    }
    std::fprintf(
        stderr,
        "quorvane-engine: listening on %s, NLP port %d, title port %d, rewrite port %d, content port %d\n",
        options.bindAddress.c_str(), server.nlpPort(), server.titlePort(), server.rewritePort(),
        server.contentPort());

    int received = 0;
    // The main thread sleeps here until SIGINT or SIGTERM, which are blocked everywhere else, so
    // stop always runs on this thread and not inside a signal handler.
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "quorvane-engine: %s, stopping\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    server.stop();
    return 0;
}
