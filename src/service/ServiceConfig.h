#pragma once

#include <QString>
#include <QUrl>

// Where the services live. Each endpoint resolves, first match wins:
//   1. an address set at run time with setBaseUrl() (the embedded engine's loopback
//      ports once it has started, or a test's fake server);
//   2. the endpoint's own environment variable (QUORVANE_PAAS_URL, ...);
//   3. for the three NLP families: QUORVANE_NLP_HOST plus the family's port;
//   4. the build default (QUORVANE_DEFAULT_* compile definitions).
// An empty result means that nothing is configured; the ServiceClient then refuses
// to send instead of calling a host that does not exist.
class ServiceConfig final {
public:
    enum class Endpoint {
        Paas,    // AIForPaasApi, AISummaryAPI: port 8888
        Title,   // AITitleApi: port 9998
        Rewrite, // RewriteAPI: port 8881
        Content, // the content site
        BingSearch,
        BaiduSearch,
        Site, // the maker's web site
    };

    ServiceConfig() = delete;

    // scheme://host[:port][/path] of the endpoint; an empty URL when not configured.
    static QUrl baseUrl(Endpoint endpoint);
    static bool isConfigured(Endpoint endpoint) { return !baseUrl(endpoint).isEmpty(); }
    // True when the user or the build named the endpoint (environment or build
    // default), so the embedded engine need not stand in for it.
    static bool isConfiguredByUser(Endpoint endpoint);

    // Run-time address of an endpoint; an empty URL removes it.
    static void setBaseUrl(Endpoint endpoint, const QUrl &url);
    // Points the three NLP families at one host, each on its own port.
    static void setNlpHost(const QString &host);
    static void clearBaseUrls();

    static quint16 nlpPort(Endpoint endpoint); // 0 for the non-NLP endpoints
    static QString environmentVariable(Endpoint endpoint);

    // "nlp.example.com" -> https://nlp.example.com:<port>; a loopback host without a
    // scheme gets http. Any port in `host` is replaced by the family's port.
    static QUrl nlpFamilyUrl(const QString &host, quint16 port);
    // A full address from configuration text; https is assumed without a scheme
    // (http for loopback). Empty or unusable text gives an empty URL.
    static QUrl parseAddress(const QString &text);
};
