#include "HttpServerSetup.h"

#include "GrowingThreadPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace quorvane::engine {

namespace {
// httplib's default is the core count.
constexpr std::size_t kWorkerThreads = 48;

// httplib keeps its listening socket in a protected member.
struct ListeningSocket : httplib::Server {
    static socket_t of(const httplib::Server &server)
    {
        return (server.*(&ListeningSocket::svr_sock_)).load();
    }
};

// httplib listens with a backlog of 5, fixed when the library was built. Keep-alive clients
// reconnect every few requests, and a proxy moves the load of a stopped engine here at once: a
// busy machine then overflows 5, the kernel answers with SYN cookies or drops the handshake, and
// clients see connections reset or stalled for a second. listen() again on a listening socket
// only changes its backlog.
void widenAcceptBacklog(const httplib::Server &server)
{
    const socket_t sock = ListeningSocket::of(server);
    if (sock != INVALID_SOCKET)
        ::listen(sock, SOMAXCONN);
}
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
    int bound = 0;
    if (port == 0)
        bound = std::max(server.bind_to_any_port(address), 0);
    else if (server.bind_to_port(address, port))
        bound = port;
    if (bound != 0)
        widenAcceptBacklog(server);
    return bound;
}

void waitUntilRunning(const httplib::Server &server)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace quorvane::engine
