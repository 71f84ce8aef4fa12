/*
 * Tests FakeHttpServer itself with a real QNetworkAccessManager: one server listens on two ports,
 * answers are keyed by port and path, and a path with no answer gets 404. Each request is recorded
 * with its port, method, path including the query, headers and body. It also checks that a dropped
 * answer reaches the client as a network error and that a delayed answer arrives after the main
 * thread has slept.
 */
#include "FakeHttpServer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>

// The fake itself: other tests rely on it answering per port and path, recording
// what it got, and keeping up while the main thread is blocked.
class FakeHttpServerTest : public QObject {
    Q_OBJECT

private:
    // Sends a POST with a JSON content type, so the recorded headers can be checked against it.
    QNetworkReply *post(QNetworkAccessManager &manager, const QUrl &url, const QByteArray &body)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return manager.post(request, body);
    }

private slots:
    void answersPerPortAndPath_andRecordsRequests()
    {
        FakeHttpServer server;
        const quint16 a = server.listen();
        const quint16 b = server.listen();
        // Each listen call must return its own nonzero port.
        QVERIFY(a != 0 && b != 0 && a != b);
        server.setResponse(a, "/x", {201, "from a"});
        server.setResponse(b, "/x", {500, "from b", {{"X-Test", "1"}}});

        QNetworkAccessManager manager;
        QNetworkReply *first = post(manager, QUrl(FakeHttpServer::baseUrl(a).toString() + "/x?q=1"), "one");
        QNetworkReply *second = post(manager, QUrl(FakeHttpServer::baseUrl(b).toString() + "/x"), "two");
        // No response is set for /y on port a, so the server must answer 404.
        QNetworkReply *missing =
            manager.get(QNetworkRequest(QUrl(FakeHttpServer::baseUrl(a).toString() + "/y")));
        QTRY_VERIFY(first->isFinished() && second->isFinished() && missing->isFinished());

        QCOMPARE(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(first->readAll(), QByteArray("from a"));
        QCOMPARE(second->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
        QCOMPARE(second->rawHeader("X-Test"), QByteArray("1"));
        QCOMPARE(second->readAll(), QByteArray("from b"));
        QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

        // Three connections: arrival order is not send order.
        QCOMPARE(server.requests().size(), 3);
        // Looks up a recorded request by its exact path, query included, so "/x" does not match
        // "/x?q=1"; when none matches it returns a default Request.
        auto find = [&](const QByteArray &path) {
            for (const auto &request : server.requests()) {
                if (request.path == path)
                    return request;
            }
            return FakeHttpServer::Request{};
        };
        const auto one = find("/x?q=1");
        QCOMPARE(one.port, a);
        QCOMPARE(one.method, QByteArray("POST"));
        QCOMPARE(one.body, QByteArray("one"));
        // The lookup uses a lowercase name, so header() must match header names regardless of
        // case.
        QCOMPARE(one.header("content-type"), QByteArray("application/json"));
        QCOMPARE(find("/x").port, b);
        QCOMPARE(find("/y").method, QByteArray("GET"));
    }

    void droppedConnection_isANetworkError()
    {
        FakeHttpServer server;
        const quint16 port = server.listen();
        server.setResponse(0, "/gone", FakeHttpServer::Response::dropped());
        QNetworkAccessManager manager;
        QNetworkReply *reply = post(manager, QUrl(FakeHttpServer::baseUrl(port).toString() + "/gone"), "{}");
        QTRY_VERIFY(reply->isFinished());
        QVERIFY(reply->error() != QNetworkReply::NoError);
    }

    void answersWhileTheMainThreadIsBlocked()
    {
        FakeHttpServer server;
        const quint16 port = server.listen();
        server.setResponse(port, "/slow", FakeHttpServer::Response::delayed(200, 200, "late"));
        QNetworkAccessManager manager;
        QNetworkReply *reply =
            manager.get(QNetworkRequest(QUrl(FakeHttpServer::baseUrl(port).toString() + "/slow")));
        // The request reaches the server only once the event loop runs; then block.
        QTRY_COMPARE(server.requests().size(), 1);
        // msleep blocks this thread without processing events for 400 ms, so the delayed answer
        // has to be written while the main thread runs nothing.
        QThread::msleep(400);
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->readAll(), QByteArray("late"));
    }
};

QTEST_GUILESS_MAIN(FakeHttpServerTest)
#include "FakeHttpServerTest.moc"
