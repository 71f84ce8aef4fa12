#pragma once

#include "EngineServer.h"

#include <functional>
#include <memory>

namespace quorvane::engine {

class EngineResources;

// The content site on its own port: the library read at start, its search index built in the
// background once the engine's data (jieba, OpenCC) has loaded.
class ContentServer {
public:
    using ResourcesProvider = std::function<std::shared_ptr<const EngineResources>()>;

    explicit ContentServer(ResourcesProvider resources);
    ~ContentServer();
    ContentServer(const ContentServer &) = delete;
    ContentServer &operator=(const ContentServer &) = delete;

    bool start(const ServerOptions &options); // listening when it returns true
    void stop();
    int port() const;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace quorvane::engine
