/*
 * Runs the content site over cpp-httplib. start loads the library, starts the search index build
 * on a background thread, wraps both in a ContentService, and registers one handler for every
 * method and path that turns each httplib request into a ContentService::Request and copies the
 * answer back. The thread-locals carry the request's start time and note from the pre-routing hook
 * and handler to the error handler and logger on the same worker thread. The listener runs on its
 * own thread. stop halts it, joins it, then waits for the index build.
 */
#include "ContentServer.h"

#include "ContentLibrary.h"
#include "ContentService.h"
#include "DataPaths.h"
#include "EngineResources.h"
#include "HttpServerSetup.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace quorvane::engine {

namespace {
// Set by the pre-routing hook on the worker thread that serves the request, and read by the logger
// to time it.
thread_local std::chrono::steady_clock::time_point t_requestStart;
// Why a request was refused or cut, printed after the log line's sizes. It is cleared per request,
// so a worker thread never logs the previous request's note.
thread_local std::string t_note;

// The index keeps references to its tokenizer, which keeps references into the engine's data.
struct SearchState {
    // Field order matters: resources is initialized first so the tokenizer can take its jieba and
    // converter pointers, and the tokenizer comes before the index that refers to it.
    explicit SearchState(std::shared_ptr<const EngineResources> loaded, const ContentLibrary &library)
        : resources(std::move(loaded)), tokenizer(resources->jieba.get(), resources->converter.get()),
          index(tokenizer, ContentService::searchDocuments(library))
    {
    }
    std::shared_ptr<const EngineResources> resources;
    SearchTokenizer tokenizer;
    SearchIndex index;
};

// Allows only the characters of host names, IPv4 and bracketed IPv6 addresses and ports, so
// quotes, slashes and spaces never reach the absolute addresses built on the base. For example
// "example.org:8080" passes, while "a/b" and "" fail.
bool isHostHeader(std::string_view host)
{
    if (host.empty() || host.size() > 255)
        return false;
    for (const char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == ':' || c == '[' || c == ']'))
            return false;
    return true;
}

// Cuts to limit bytes and turns control bytes and DEL into '?', so request text cannot split a log
// line. Bytes above 0x7F are kept.
std::string printable(std::string_view text, std::size_t limit)
{
    std::string out(text.substr(0, limit));
    for (char &c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return out;
}
} // namespace

class ContentServer::Impl {
public:
    explicit Impl(ResourcesProvider provider) : resources(std::move(provider)) {}

    ResourcesProvider resources;
    std::shared_ptr<const ContentLibrary> library;
    // Shared so that the service's provider and the health check wait on the same build. It holds
    // null when the build failed.
    std::shared_future<std::shared_ptr<const SearchIndex>> index;
    std::unique_ptr<ContentService> service;
    httplib::Server server;
    std::thread thread;
    std::string bindAddress;
    int port = 0;
    bool running = false;
};

ContentServer::ContentServer(ResourcesProvider resources) : d(std::make_unique<Impl>(std::move(resources))) {}

ContentServer::~ContentServer()
{
    stop();
}

bool ContentServer::start(const ServerOptions &options)
{
    // A second start while running keeps the existing listener and reports success.
    if (d->running)
        return true;
    d->bindAddress = options.bindAddress;
    const std::string directory =
        options.libraryDir.empty() ? DataPaths::fromEnvironment().libraryDir : options.libraryDir;
    d->library = ContentLibrary::load(directory);
    // The lambda copies the provider and the library pointer, so the build needs nothing from
    // Impl. Loading resources and tokenizing run on this task, not on start's thread.
    d->index =
        std::async(std::launch::async,
                   [resources = d->resources, library = d->library]() -> std::shared_ptr<const SearchIndex> {
                       try {
                           auto state = std::make_shared<SearchState>(resources(), *library);
                           // The aliasing constructor yields a pointer to the index that owns the
                           // whole SearchState, which keeps the resources and tokenizer alive for
                           // as long as a caller holds the index.
                           return {state, &state->index};
                       } catch (const std::exception &e) {
                           // A failure is printed once and stored as null. Searches with text then
                           // answer 503, while /health reports ready because the future is ready
                           // either way.
                           std::fprintf(stderr, "quorvane-engine: no search index: %s\n", e.what());
                           return nullptr;
                       }
                   })
            .share();
    // get() blocks until the build ends, so an early search waits for the index instead of
    // failing.
    d->service = std::make_unique<ContentService>(d->library, [index = d->index] { return index.get(); });

    httplib::Server &server = d->server;
    configureHttpServer(server);
    // Nothing on this site takes a body.
    server.set_payload_max_length(64 * 1024);
    server.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
        t_requestStart = std::chrono::steady_clock::now();
        t_note.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto handler = [this](const httplib::Request &req, httplib::Response &res) {
        if (req.path == "/health" && (req.method == "GET" || req.method == "HEAD")) {
            // Ready once the search index is built, which needs the engine's data.
            const bool ready = d->index.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            res.status = ready ? 200 : 503;
            res.set_content(ready ? R"({"code":200,"status":"ready"})" : R"({"code":503,"status":"loading"})",
                            "application/json; charset=utf-8");
            return;
        }
        ContentService::Request request;
        request.method = req.method;
        request.path = req.path;
        request.target = req.target;
        request.params.insert(req.params.begin(), req.params.end());
        const std::string host = req.get_header_value("Host");
        request.base =
            "http://" + (isHostHeader(host) ? host : d->bindAddress + ":" + std::to_string(d->port));
        ContentService::Response answer = d->service->handle(request);
        res.status = answer.status;
        for (auto &[name, value] : answer.headers)
            res.set_header(name, value);
        t_note = std::move(answer.note);
        if (answer.file) {
            // The mapped file outlives every request: the library is kept until the server stops.
            const std::string_view bytes = answer.file->contents();
            res.set_content_provider(
                bytes.size(), answer.contentType,
                [bytes](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                    // The min clamps the last chunk to the bytes that remain after offset.
                    sink.write(bytes.data() + offset, std::min(length, bytes.size() - offset));
                    return true;
                });
        } else {
            res.set_content(answer.body, answer.contentType);
        }
    };
    // One catch-all pattern per method lets ContentService answer every request itself, including
    // its own 405 with an Allow header.
    const std::string any = ".*";
    server.Get(any, handler);
    server.Post(any, handler);
    server.Put(any, handler);
    server.Patch(any, handler);
    server.Delete(any, handler);
    server.Options(any, handler);
    // This also runs on the handler's own error answers. Responses that already carry a body or a
    // Content-Length are left unchanged, so only httplib's empty error responses get this text.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &res) {
            if (!res.body.empty() || res.has_header("Content-Length"))
                return httplib::Server::HandlerResponse::Unhandled;
            t_note = res.status == 414 ? "address too long" : "bad request";
            res.set_content(t_note + "\n", "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }));
    if (options.logRequests) {
        server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - t_requestStart)
                                .count();
            // File answers have an empty body, so their size is taken from the content provider's
            // length.
            const std::size_t length =
                res.body.empty() ? static_cast<std::size_t>(res.content_length_) : res.body.size();
            // Search queries are the user's text (the duplicate check sends passages): only their size is
            // logged.
            const bool search = req.path == "/search" || req.path == "/s";
            const std::string shown =
                search
                    ? req.path + " (query " + std::to_string(req.target.size() - req.path.size()) + " bytes)"
                    : printable(req.target, 200);
            std::fprintf(stderr, "quorvane-engine: content %s %s %d, %zu bytes out, %.1f ms%s%s\n",
                         printable(req.method, 16).c_str(), shown.c_str(), res.status, length,
                         static_cast<double>(us) / 1000.0, t_note.empty() ? "" : ": ",
                         printable(t_note, 120).c_str());
        });
    }
    // A port of 0 means binding failed. start then returns false, and no listener thread is
    // started.
    d->port = bindHttpServer(server, options.bindAddress, options.contentPort);
    if (d->port == 0)
        return false;
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    waitUntilRunning(d->server);
    d->running = true;
    return true;
}

void ContentServer::stop()
{
    if (!d->running)
        return;
    // The listener is stopped and joined first, and the index build is awaited after, so stop
    // returns only once the background build has finished.
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
    if (d->index.valid())
        d->index.wait();
    d->running = false;
}

int ContentServer::port() const
{
    return d->port;
}

} // namespace quorvane::engine
