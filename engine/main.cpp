// quorvane-engine: the engine's HTTP server on its own.
#include "EngineServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
void usage(std::FILE *out)
{
    std::fputs("usage: quorvane-engine [--bind ADDRESS] [--nlp-port N] [--title-port N] [--request-timeout "
               "MS] [--quiet]\n"
               "  --bind ADDRESS    address to listen on (default 127.0.0.1, loopback only)\n"
               "  --nlp-port N      port of the NLP paths (default 8888; 0 picks a free one)\n"
               "  --title-port N    port of the title path (default 9998; 0 picks a free one)\n"
               "  --request-timeout MS  longest time one request may compute before it is answered\n"
               "                    503 (default 30000; 0: no limit)\n"
               "  --quiet           no request log on stderr\n",
               out);
}

bool parsePort(const char *text, int &port)
{
    char *end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535)
        return false;
    port = static_cast<int>(v);
    return true;
}

bool parseMilliseconds(const char *text, std::chrono::milliseconds &value)
{
    char *end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!end || *end || end == text || v < 0)
        return false;
    value = std::chrono::milliseconds(v);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    quorvane::engine::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--quiet") {
            options.logRequests = false;
        } else if (arg == "--bind" && hasValue) {
            options.bindAddress = argv[++i];
        } else if (arg == "--nlp-port" && hasValue && parsePort(argv[i + 1], options.nlpPort)) {
            ++i;
        } else if (arg == "--title-port" && hasValue && parsePort(argv[i + 1], options.titlePort)) {
            ++i;
        } else if (arg == "--request-timeout" && hasValue &&
                   parseMilliseconds(argv[i + 1], options.requestTimeout)) {
            ++i;
        } else {
            std::fprintf(stderr, "quorvane-engine: bad argument %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    quorvane::engine::EngineServer server;
    if (!server.start(options)) {
        std::fprintf(stderr, "quorvane-engine: cannot listen on %s (ports %d and %d)\n",
                     options.bindAddress.c_str(), options.nlpPort, options.titlePort);
        return 1;
    }
    std::fprintf(stderr, "quorvane-engine: listening on %s, NLP port %d, title port %d\n",
                 options.bindAddress.c_str(), server.nlpPort(), server.titlePort());

    int received = 0;
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "quorvane-engine: %s, stopping\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    server.stop();
    return 0;
}
