/*
 * Starts the in-process engine on loopback ports for each NLP family the user has not configured,
 * and points those families' base URLs at it. The server is kept only after it starts
 * successfully. isRunning and the destructor's teardown depend on that kept server.
 */
#include "shell/EmbeddedEngine.h"

#include "service/ServiceConfig.h"

#include <EngineServer.h>

#include <QDebug>
#include <QUrl>

EmbeddedEngine::EmbeddedEngine() = default;

EmbeddedEngine::~EmbeddedEngine()
{
    if (!m_server)
        return;
    // All four base URLs are cleared before the server stops, including those of families the user
    // configured.
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Paas, {});
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Title, {});
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Rewrite, {});
    ServiceConfig::setBaseUrl(ServiceConfig::Endpoint::Content, {});
    m_server->stop();
}

bool EmbeddedEngine::startIfNeeded()
{
    using Endpoint = ServiceConfig::Endpoint;
    // A family needs the engine only when the user has not configured it. When all four are
    // configured, the call succeeds without starting anything.
    const bool needPaas = !ServiceConfig::isConfiguredByUser(Endpoint::Paas);
    const bool needTitle = !ServiceConfig::isConfiguredByUser(Endpoint::Title);
    const bool needRewrite = !ServiceConfig::isConfiguredByUser(Endpoint::Rewrite);
    const bool needContent = !ServiceConfig::isConfiguredByUser(Endpoint::Content);
    if (!needPaas && !needTitle && !needRewrite && !needContent)
        return true;

    auto server = std::make_unique<quorvane::engine::EngineServer>();
    quorvane::engine::ServerOptions options;
    options.bindAddress = "127.0.0.1";
    // Port 0 asks for any free port; the actual ports are read back from the server after start().
    options.nlpPort = 0;
    options.titlePort = 0;
    options.rewritePort = 0;
    options.contentPort = 0;
    options.logRequests = false;
    // The rewrite tool's first run should not wait for the rewriter's data.
    options.preloadRewriter = needRewrite;
    if (!server->start(options)) {
        qWarning("embedded engine: could not listen on loopback");
        return false;
    }
    const auto loopback = [](int port) {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(port);
        return url;
    };
    if (needPaas)
        ServiceConfig::setBaseUrl(Endpoint::Paas, loopback(server->nlpPort()));
    if (needTitle)
        ServiceConfig::setBaseUrl(Endpoint::Title, loopback(server->titlePort()));
    if (needRewrite)
        ServiceConfig::setBaseUrl(Endpoint::Rewrite, loopback(server->rewritePort()));
    if (needContent)
        ServiceConfig::setBaseUrl(Endpoint::Content, loopback(server->contentPort()));
    // Set only on success, so isRunning() stays false both when the engine was not needed and when
    // it failed, and the destructor then does nothing.
    m_server = std::move(server);
    return true;
}

bool EmbeddedEngine::isRunning() const
{
    return m_server != nullptr;
}
