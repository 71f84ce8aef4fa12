#pragma once

#include "service/ServiceConfig.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

// One service call, fully built: where it goes, how, and with what. The request
// families (AIForPaasApi, ...) build these; the ServiceClient sends them. Every HTTP
// status counts as an answer (no status validation): the page reads the body.
struct RequestTarget {
    enum class Method { Get, Post };

    QString name;    // "AIForPaasApi.detect", for logs and tests
    QUrl baseUrl;    // empty when the endpoint is not configured
    QString path;    // appended to the base URL as one more path component
    QUrlQuery query; // replaces the base URL's query when not empty
    Method method = Method::Post;
    QByteArray body; // sent unchanged
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray sampleData; // canned answer for stubbed runs only; never sent
    int timeoutMs = 0;     // 0 keeps the HTTP client's default
    ServiceConfig::Endpoint endpoint = ServiceConfig::Endpoint::Paas;

    // The base URL with the path (and query) appended; invalid when it cannot be formed.
    QUrl url() const;

    // "Half measures are as bad as nothing at all."
    static QByteArray defaultSampleData();
    // The common shape of an NLP call: POST, JSON body, "Content-type" header, 80 s.
    // Writes "Json Str:<body>" to standard output.
    static RequestTarget nlpPost(const QString &name, ServiceConfig::Endpoint endpoint, const QString &path,
                                 const QJsonObject &task);
};
