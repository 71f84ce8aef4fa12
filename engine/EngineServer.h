#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace quorvane::engine {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    int nlpPort = 8888;      // AIForPaasApi family; 0 picks a free port
    int titlePort = 9998;    // AITtileApi family; 0 picks a free port
    int rewritePort = 8881;  // RewriteAPI family, the rewriter and synonyms; 0 picks a free port
    int contentPort = 8899;  // content site and search pages; 0 picks a free port
    std::string libraryDir;  // the library folder served; empty: DataPaths' libraryDir
    bool logRequests = true; // one line per request on stderr
    // Longest time one request may compute before it is answered 503; zero: no limit.
    std::chrono::milliseconds requestTimeout{30000};
    // Load the rewriter's data in the background at start (about 2 s of work and 100 MB) instead
    // of on the first rewrite.
    bool preloadRewriter = false;
};

// The engine's HTTP server: the AIForPaasApi paths on one port, the AITtileApi path on another,
// the RewriteAPI paths on a third and the content site on a fourth, each served by its own threads.
// Data loads in the background; requests wait for it.
class EngineServer {
public:
    EngineServer();
    ~EngineServer(); // destructor stops
    EngineServer(const EngineServer &) = delete;
    EngineServer &operator=(const EngineServer &) = delete;

    bool start(const ServerOptions &options); // listening when it returns true; non-blocking (own threads)
    void stop();
    int nlpPort() const;
    int titlePort() const;
    int rewritePort() const;
    int contentPort() const;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace quorvane::engine
