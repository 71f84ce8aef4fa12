#pragma once

#include <httplib.h>

#include <string>

namespace quorvane::engine {

// Settings every port of the engine shares: enough growing worker threads for a few dozen
// keep-alive clients, no Nagle delay, and an exclusive port.
void configureHttpServer(httplib::Server &server);
// Binds to port (0: a free one) and listens with the system's widest accept backlog; returns the
// port bound, or 0.
int bindHttpServer(httplib::Server &server, const std::string &address, int port);
// stop() only takes effect once the accept loop runs.
void waitUntilRunning(const httplib::Server &server);

} // namespace quorvane::engine
