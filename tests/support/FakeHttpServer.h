#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QUrl>
#include <QWaitCondition>

#include <memory>

class QThread;
class FakeHttpServerWorker;

// A scriptable HTTP/1.1 server on loopback for tests of code that talks to a service.
//
// It runs on its own thread, so it keeps answering while the code under test blocks
// the main thread (a synchronous download, a modal loop). Usage:
//
//     FakeHttpServer server;                       // starts the thread
//     const quint16 port = server.listen();        // a free loopback port (call again for more)
//     server.setResponse(port, "/detectLang", {200, R"({"code":200,"data":{"lang":"en"}})"});
//     server.setResponse(port, "/slow", FakeHttpServer::Response::delayed(5000, 200, "{}"));
//     server.setResponse(port, "/gone", FakeHttpServer::Response::dropped());
//     ... point the code at server.baseUrl(port) and run it ...
//     QCOMPARE(server.requests().first().body, expectedBody);
//
// Routes are looked up by port and path (without the query string); port 0 in
// setResponse() matches every port. A route "METHOD /path" (e.g. "OPTIONS /rewrite")
// answers only that method and comes before "/path". An unknown route answers 404
// with an empty body.
// Every request is recorded (port, method, path with query, headers, body) before it
// is answered. The destructor (or stop()) closes every port and ends the thread.
class FakeHttpServer final {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers; // added after Content-Length
        int delayMs = 0;                              // wait this long before answering
        bool drop = false;                            // close the connection instead of answering
        bool stall = false;                           // never answer (the client must time out or cancel)
        // With partialBytes >= 0: announce the whole body, send only its first partialBytes,
        // then keep the connection open (or close it, with drop).
        qsizetype partialBytes = -1;

        static Response ok(const QByteArray &body) { return Response{200, body}; }
        static Response delayed(int delayMs, int status, const QByteArray &body)
        {
            Response r{status, body};
            r.delayMs = delayMs;
            return r;
        }
        static Response dropped()
        {
            Response r;
            r.drop = true;
            return r;
        }
        static Response partial(const QByteArray &body, qsizetype sentBytes, bool thenDrop)
        {
            Response r{200, body};
            r.partialBytes = sentBytes;
            r.drop = thenDrop;
            return r;
        }
        static Response stalled()
        {
            Response r;
            r.stall = true;
            return r;
        }
    };

    struct Request {
        quint16 port = 0;
        QByteArray method;
        QByteArray path; // as sent, query included
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // First header of that name, compared without case; empty when absent.
        QByteArray header(const QByteArray &name) const;
    };

    FakeHttpServer();
    ~FakeHttpServer();
    Q_DISABLE_COPY(FakeHttpServer)

    // Opens a loopback port (0 = any free one) and returns it; 0 on failure.
    quint16 listen(quint16 port = 0);
    // "http://127.0.0.1:<port>"
    static QUrl baseUrl(quint16 port);

    void setResponse(quint16 port, const QByteArray &path, const Response &response);
    void clearResponses();

    QList<Request> requests() const;
    void clearRequests();
    // Waits (without an event loop) until at least `count` requests were recorded.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    void stop();

private:
    friend class FakeHttpServerWorker;
    Response responseFor(quint16 port, const QByteArray &method, const QByteArray &pathWithQuery) const;
    void record(const Request &request);

    mutable QMutex m_mutex;
    mutable QWaitCondition m_recorded;
    QHash<QPair<quint16, QByteArray>, Response> m_routes;
    QList<Request> m_requests;

    std::unique_ptr<QThread> m_thread;
    FakeHttpServerWorker *m_worker = nullptr; // lives on m_thread
};
