#include "EngineServer.h"

#include "DataPaths.h"
#include "EngineResources.h"
#include "HttpServerSetup.h"
#include "NlpService.h"
#include "RequestParser.h"
#include "ResourceStore.h"
#include "content/ContentServer.h"
#include "rewrite/RewriteService.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace quorvane::engine {

namespace {
thread_local std::chrono::steady_clock::time_point t_requestStart;

enum class Family { Nlp, Title, Rewrite };

// Local web pages (the editor and synonyms pages) call the rewrite port from their own origin.
// Once only: httplib adds a header again on every call, and a browser refuses an answer
// whose Access-Control-Allow-Origin reads "*, *".
void allowPages(httplib::Response &res)
{
    if (!res.has_header("Access-Control-Allow-Origin"))
        res.set_header("Access-Control-Allow-Origin", "*");
}

// httplib closes a bound socket only from a running accept loop: run it briefly.
void closeBound(httplib::Server &server)
{
    std::thread loop([&server] { server.listen_after_bind(); });
    waitUntilRunning(server);
    server.stop();
    loop.join();
}

} // namespace

class EngineServer::Impl {
public:
    void createService(std::chrono::milliseconds timeout)
    {
        store = ResourceStore::shared();
        // One memory budget and one set of recent analyses for the analysis and rewrite ports:
        // the emotion panel sends the text the Analyze run sent.
        const auto gate = std::make_shared<AnalysisGate>();
        service = std::make_unique<NlpService>([store = store] { return store->current(); },
                                               [store = store] { return store->retry(); }, timeout, gate);
        rewriteService =
            std::make_unique<RewriteService>([store = store] { return store->current(); },
                                             [store = store] { return store->retry(); }, timeout, gate);
        content = std::make_unique<ContentServer>([store = store] { return store->current(); });
    }

    bool listen(httplib::Server &server, const ServerOptions &options, int port, int &boundPort,
                Family family)
    {
        configureHttpServer(server);
        server.set_payload_max_length(RequestParser::kMaxBodyBytes);
        server.set_pre_routing_handler([](const httplib::Request &, httplib::Response &) {
            t_requestStart = std::chrono::steady_clock::now();
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // Bodies are read through a content reader so that httplib never parses them as a form
        // (it refuses form bodies over 8 KB whatever their real type).
        auto handler = [this, family](const httplib::Request &req, httplib::Response &res,
                                      const httplib::ContentReader &reader) {
            std::string body;
            bool tooLarge =
                req.get_header_value<std::uint64_t>("Content-Length") > RequestParser::kMaxBodyBytes;
            std::size_t received = 0;
            const bool complete = reader([&body, &tooLarge, &received](const char *data, std::size_t length) {
                received += length;
                if (received > RequestParser::kMaxBodyBytes) {
                    // Also catches chunked bodies, which carry no length. Keep reading (and
                    // dropping) a while, so that the client gets to read the 413 answer.
                    tooLarge = true;
                    body.clear();
                    return received <= 2 * RequestParser::kMaxBodyBytes;
                }
                body.append(data, length);
                return true;
            });
            NlpService::Response answer;
            if (complete && !tooLarge)
                answer = family == Family::Rewrite ? rewriteService->handle(req.path, body)
                                                   : service->handle(req.path, body);
            else if (tooLarge)
                answer = NlpService::error(413, "request body too large");
            else
                answer = NlpService::error(400, "request body incomplete");
            res.status = answer.status;
            res.set_content(answer.body, "application/json; charset=utf-8");
        };
        server.Get("/health", [this](const httplib::Request &, httplib::Response &res) {
            const auto answer = health();
            res.status = answer.status;
            res.set_content(answer.body, "application/json; charset=utf-8");
        });
        if (family == Family::Title) {
            server.Post(std::string(NlpService::kTitlePath), handler);
        } else if (family == Family::Rewrite) {
            for (const char *path : {"/baseInfo", "/baseInfoEn", "/sentiment", "/sentimentEn", "/ocalSimi",
                                     "/ocalSimiEn", "/rewrite", "/synonyms"})
                server.Post(path, handler);
            for (const char *path : {"/rewrite", "/synonyms"})
                server.Options(path, [](const httplib::Request &, httplib::Response &res) {
                    allowPages(res);
                    res.set_header("Access-Control-Allow-Methods", "POST, OPTIONS");
                    res.set_header("Access-Control-Allow-Headers", "Content-Type");
                    res.status = 204;
                });
            // Every answer of this port, errors included, is readable by the pages.
            server.set_post_routing_handler(
                [](const httplib::Request &, httplib::Response &res) { allowPages(res); });
        } else {
            for (const char *path : {"/detectLang", "/sentimentCn", "/sentimentEn", "/keyPhraseCn", "/read",
                                     "/summaryCn", "/summarizationEn"})
                server.Post(path, handler);
        }
        // Errors the library answers itself (unknown path, body too large) also get a JSON record.
        server.set_error_handler(
            httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &res) {
                if (!res.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                const char *message = res.status == 413   ? "request body too large"
                                      : res.status == 404 ? "no such path"
                                      : res.status >= 500 ? "internal error"
                                                          : "bad request";
                const auto answer = NlpService::error(res.status, message);
                res.set_content(answer.body, "application/json; charset=utf-8");
                return httplib::Server::HandlerResponse::Handled;
            }));
        if (options.logRequests) {
            server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
                const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - t_requestStart)
                                    .count();
                // The path is the client's: keep control characters out of the log.
                std::string path = req.path.substr(0, 200);
                for (char &c : path)
                    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                        c = '?';
                const auto in =
                    static_cast<unsigned long long>(req.get_header_value<std::uint64_t>("Content-Length"));
                std::fprintf(stderr, "quorvane-engine: %s %s %d %llu bytes in, %zu out, %.1f ms\n",
                             req.method.c_str(), path.c_str(), res.status, in, res.body.size(),
                             static_cast<double>(us) / 1000.0);
            });
        }
        boundPort = bindHttpServer(server, options.bindAddress, port);
        return boundPort != 0;
    }

    // 200 once the data is loaded: a proxy or a supervisor sends no work before that. Asking
    // again also picks up data that appeared since (at most once per retry interval).
    NlpService::Response health() const
    {
        if (!store->firstLoadDone())
            return {503, R"({"code":503,"status":"loading"})"};
        const auto resources = store->retry();
        if (!resources->complete()) {
            std::string missing;
            for (const auto &failure : resources->failures)
                missing += (missing.empty() ? "" : "; ") + failure.message;
            return NlpService::error(503, "engine data unavailable: " + missing);
        }
        return {200, R"({"code":200,"status":"ready"})"};
    }

    std::shared_ptr<ResourceStore> store;
    std::unique_ptr<NlpService> service;
    std::unique_ptr<RewriteService> rewriteService;
    std::unique_ptr<ContentServer> content;
    httplib::Server nlpServer;
    httplib::Server titleServer;
    httplib::Server rewriteServer;
    std::thread nlpThread;
    std::thread titleThread;
    std::thread rewriteThread;
    int nlpPort = 0;
    int titlePort = 0;
    int rewritePort = 0;
    bool running = false;
    std::mutex mutex;
};

EngineServer::EngineServer() : d(std::make_unique<Impl>()) {}

EngineServer::~EngineServer()
{
    stop();
}

bool EngineServer::start(const ServerOptions &options)
{
    std::lock_guard lock(d->mutex);
    if (d->running)
        return true;
    if (!d->listen(d->nlpServer, options, options.nlpPort, d->nlpPort, Family::Nlp)) {
        d->nlpPort = 0;
        return false;
    }
    if (!d->listen(d->titleServer, options, options.titlePort, d->titlePort, Family::Title)) {
        closeBound(d->nlpServer);
        d->nlpPort = d->titlePort = 0;
        return false;
    }
    if (!d->listen(d->rewriteServer, options, options.rewritePort, d->rewritePort, Family::Rewrite)) {
        closeBound(d->nlpServer);
        closeBound(d->titleServer);
        d->nlpPort = d->titlePort = d->rewritePort = 0;
        return false;
    }
    if (!d->service)
        d->createService(options.requestTimeout);
    if (options.preloadRewriter)
        d->rewriteService->preloadInBackground();
    if (!d->content->start(options)) {
        closeBound(d->nlpServer);
        closeBound(d->titleServer);
        closeBound(d->rewriteServer);
        d->nlpPort = d->titlePort = d->rewritePort = 0;
        return false;
    }
    d->nlpThread = std::thread([this] { d->nlpServer.listen_after_bind(); });
    d->titleThread = std::thread([this] { d->titleServer.listen_after_bind(); });
    d->rewriteThread = std::thread([this] { d->rewriteServer.listen_after_bind(); });
    // stop() only takes effect once the accept loops run, so wait for them here.
    waitUntilRunning(d->nlpServer);
    waitUntilRunning(d->titleServer);
    waitUntilRunning(d->rewriteServer);
    d->running = true;
    return true;
}

void EngineServer::stop()
{
    std::lock_guard lock(d->mutex);
    if (!d->running)
        return;
    d->nlpServer.stop();
    d->titleServer.stop();
    d->rewriteServer.stop();
    d->content->stop();
    for (std::thread *t : {&d->nlpThread, &d->titleThread, &d->rewriteThread})
        if (t->joinable())
            t->join();
    d->running = false;
}

int EngineServer::nlpPort() const
{
    return d->nlpPort;
}

int EngineServer::titlePort() const
{
    return d->titlePort;
}

int EngineServer::rewritePort() const
{
    return d->rewritePort;
}

int EngineServer::contentPort() const
{
    return d->content ? d->content->port() : 0;
}

} // namespace quorvane::engine
