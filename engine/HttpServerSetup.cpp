#include "HttpServerSetup.h"

#include "GrowingThreadPool.h"

#include <chrono>
#include <thread>

namespace quorvane::engine {

namespace {
// httplib's default is the core count.
constexpr std::size_t kWorkerThreads = 48;
} // namespace

void configureHttpServer(httplib::Server &server)
{
    server.new_task_queue = [] {
        return new GrowingThreadPool(kWorkerThreads);
    };
    // Headers and body go out in separate writes; without this, delayed ACKs add 40 ms.
    server.set_tcp_nodelay(true);
    // httplib's default also sets SO_REUSEPORT, which would let a second engine share a busy port.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
}

int bindHttpServer(httplib::Server &server, const std::string &address, int port)
{
    if (port == 0) {
        const int bound = server.bind_to_any_port(address);
        return bound > 0 ? bound : 0;
    }
    return server.bind_to_port(address, port) ? port : 0;
}

void waitUntilRunning(const httplib::Server &server)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace quorvane::engine
