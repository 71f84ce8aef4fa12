#pragma once

#include <memory>

namespace quorvane::engine {
class EngineServer;
}

// The local NLP engine, started inside the app's process when the user has not
// named a service: it listens on free loopback ports and the NLP families are
// pointed at it. Families the user configured keep their remote host.
class EmbeddedEngine final {
public:
    EmbeddedEngine();
    ~EmbeddedEngine(); // stops the engine and forgets its addresses

    // Starts the engine if any family it serves is unconfigured. Returns false when
    // it was needed but could not listen (the app then reports "no service").
    bool startIfNeeded();
    bool isRunning() const;

private:
    std::unique_ptr<quorvane::engine::EngineServer> m_server;
};
