/*
 * Runs a local HTTP server on its own thread for tests. FakeHttpServer is the test-facing side and
 * FakeHttpServerWorker owns the sockets on the server thread. listen and stop block until the
 * worker has run them there. Each complete request is parsed, then recorded and answered from a
 * route table under the owner's mutex. waitForRequests sleeps on a condition that record wakes.
 */
#include "FakeHttpServer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <vector>

// Owns the listening sockets and the connections; every member runs on the
// server's thread.
class FakeHttpServerWorker final : public QObject {
public:
    // Runs on the server thread, where record and responseFor take the owner's mutex.
    explicit FakeHttpServerWorker(FakeHttpServer *owner) : m_owner(owner) {}

    quint16 listen(quint16 port)
    {
        auto *server = new QTcpServer(this);
        // Failure returns 0; port 0 lets the system choose, and serverPort reports the port
        // actually bound.
        if (!server->listen(QHostAddress::LocalHost, port)) {
            delete server;
            return 0;
        }
        const quint16 bound = server->serverPort();
        // Each connection keeps the port it arrived on, because routes are looked up per port.
        connect(server, &QTcpServer::newConnection, this, [this, server, bound] {
            while (QTcpSocket *socket = server->nextPendingConnection())
                accept(socket, bound);
        });
        return bound;
    }

    void closeAll()
    {
        // The list is copied before deleting; sockets are aborted so their connections drop at
        // once.
        const auto children = findChildren<QObject *>(Qt::FindDirectChildrenOnly);
        for (QObject *child : children) {
            if (auto *socket = qobject_cast<QTcpSocket *>(child))
                socket->abort();
            delete child;
        }
    }

private:
    void accept(QTcpSocket *socket, quint16 port)
    {
        // Parented to the worker so closeAll finds and deletes it.
        socket->setParent(this);
        // The buffer holds bytes across reads until a request is complete; the loop answers every
        // complete request in one read.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, port, buffer] {
            buffer->append(socket->readAll());
            while (handleOne(socket, port, *buffer)) {
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    // Takes one complete request off the front of the buffer and answers it.
    bool handleOne(QTcpSocket *socket, quint16 port, QByteArray &buffer)
    {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        // Without the blank line ending the headers, wait for more bytes.
        if (headerEnd < 0)
            return false;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        FakeHttpServer::Request request;
        request.port = port;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        // With no Content-Length header the body is empty.
        qsizetype contentLength = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
        }
        // Headers, the four-byte separator, then the body: a header end at 40 with Content-Length
        // 12 needs 56 bytes.
        const qsizetype total = headerEnd + 4 + contentLength;
        if (buffer.size() < total)
            return false;
        request.body = buffer.mid(headerEnd + 4, contentLength);
        // Removing the consumed request leaves any following request at the front for the next
        // loop pass.
        buffer.remove(0, total);

        m_owner->record(request);
        const FakeHttpServer::Response response = m_owner->responseFor(port, request.method, request.path);
        // A stalled request is recorded but never answered; parsing continues with the next one.
        if (response.stall)
            return true;
        // Captures the response by value so a delayed answer still has it.
        auto answer = [socket, response] {
            // Dropping without partial bytes closes the connection with no reply at all.
            if (response.drop && response.partialBytes < 0) {
                socket->abort();
                socket->deleteLater();
                return;
            }
            QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Fake\r\n";
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            bool hasType = false;
            for (const auto &[name, value] : response.headers) {
                head += name + ": " + value + "\r\n";
                hasType = hasType || name.compare("content-type", Qt::CaseInsensitive) == 0;
            }
            // Without a type from the route, JSON is declared.
            if (!hasType)
                head += "Content-Type: application/json\r\n";
            head += "Connection: close\r\n\r\n";
            // Content-Length still states the full body, so the client sees a truncated body; with
            // drop set, the connection is aborted 100 ms later.
            if (response.partialBytes >= 0) {
                socket->write(head + response.body.left(response.partialBytes));
                socket->flush();
                if (response.drop) {
                    QTimer::singleShot(100, socket, [socket] {
                        socket->abort();
                        socket->deleteLater();
                    });
                }
                return;
            }
            socket->write(head);
            socket->write(response.body);
            socket->disconnectFromHost();
        };
        // The timer is tied to the socket, so a delayed answer does not run once the socket is
        // gone.
        if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, socket, answer);
        else
            answer();
        return true;
    }

    FakeHttpServer *m_owner;
};

// Matches names case-insensitively and returns the first match, or an empty array.
QByteArray FakeHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

FakeHttpServer::FakeHttpServer() : m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("FakeHttpServer"));
    m_worker = new FakeHttpServerWorker(this);
    m_worker->moveToThread(m_thread.get());
    // The worker is deleted on its own thread once the thread finishes.
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

FakeHttpServer::~FakeHttpServer()
{
    stop();
}

quint16 FakeHttpServer::listen(quint16 port)
{
    // After stop the worker is gone, so listen returns 0.
    if (!m_worker)
        return 0;
    quint16 bound = 0;
    // The call blocks until the server thread has bound; it must not be made from that thread.
    QMetaObject::invokeMethod(
        m_worker, [&] { bound = m_worker->listen(port); }, Qt::BlockingQueuedConnection);
    return bound;
}

QUrl FakeHttpServer::baseUrl(quint16 port)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

void FakeHttpServer::setResponse(quint16 port, const QByteArray &path, const Response &response)
{
    QMutexLocker lock(&m_mutex);
    m_routes.insert({port, path}, response);
}

void FakeHttpServer::clearResponses()
{
    QMutexLocker lock(&m_mutex);
    m_routes.clear();
}

QList<FakeHttpServer::Request> FakeHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void FakeHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

bool FakeHttpServer::waitForRequests(int count, int timeoutMs) const
{
    // The deadline starts before locking, so every wakeup shares one timeout budget.
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_requests.size() < count) {
        // wait returns false at the deadline; the count is checked once more before giving up.
        if (!m_recorded.wait(&m_mutex, deadline))
            return m_requests.size() >= count;
    }
    return true;
}

void FakeHttpServer::stop()
{
    if (!m_worker)
        return;
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->closeAll(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // Cleared so that a second stop, including from the destructor, does nothing.
    m_worker = nullptr;
}

FakeHttpServer::Response FakeHttpServer::responseFor(quint16 port, const QByteArray &method,
                                                     const QByteArray &pathWithQuery) const
{
    // The query is cut off: "/a?x=1" matches routes for "/a".
    const QByteArray path = pathWithQuery.left(pathWithQuery.indexOf('?') < 0 ? pathWithQuery.size()
                                                                              : pathWithQuery.indexOf('?'));
    QMutexLocker lock(&m_mutex);
    // Lookup order: "GET /a" on this port, then on port 0 (any port), then "/a" on this port, then
    // on port 0; nothing matching gives a 404 with an empty body.
    for (const QByteArray &route : {method + ' ' + path, path}) {
        auto found = m_routes.constFind({port, route});
        if (found == m_routes.cend())
            found = m_routes.constFind({quint16(0), route});
        if (found != m_routes.cend())
            return *found;
    }
    return Response{404, {}};
}

void FakeHttpServer::record(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    // Wakes every waitForRequests caller to recount.
    m_recorded.wakeAll();
}
