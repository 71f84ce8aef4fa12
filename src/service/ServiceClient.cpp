#include "service/ServiceClient.h"

#include "core/Alerts.h"
#include "service/ServiceRequest.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

Q_LOGGING_CATEGORY(lcService, "quorvane.service")

namespace {
qint64 &answerCap()
{
    static qint64 cap = ServiceClient::defaultMaxAnswerBytes;
    return cap;
}
} // namespace

QNetworkAccessManager &ServiceClient::network()
{
    static QNetworkAccessManager *manager = [] {
        auto *created = new QNetworkAccessManager(QCoreApplication::instance());
        created->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return created;
    }();
    return *manager;
}

Cancellable ServiceClient::send(const RequestTarget &target, Completion completion, Reset reset)
{
    return send(target, nullptr, std::move(completion), std::move(reset));
}

Cancellable ServiceClient::send(const RequestTarget &target, QObject *context, Completion completion,
                                Reset reset)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    if (target.baseUrl.isEmpty()) {
        qCWarning(lcService) << target.name << "not sent: no service is configured for it";
        showAlert(QStringLiteral("noservice"), QStringLiteral("noserviceString"));
        if (reset)
            reset();
        return {};
    }
    const QUrl url = target.url();
    if (!url.isValid()) {
        qCWarning(lcService) << target.name << "not sent: its address cannot be formed";
        showAlert(QStringLiteral("Networktimedout"), QStringLiteral("NetworktimedoutString"));
        if (reset)
            reset();
        return {};
    }

    QNetworkRequest request(url);
    for (const auto &[name, value] : target.headers)
        request.setRawHeader(name, value);
    if (target.timeoutMs > 0)
        request.setTransferTimeout(target.timeoutMs);

    QNetworkReply *reply = nullptr;
    switch (target.method) {
    case RequestTarget::Method::Post:
        reply = network().post(request, target.body);
        break;
    case RequestTarget::Method::Get:
        reply = network().get(request);
        break;
    }
    auto *running = new ServiceRequest(reply, answerCap(), context, std::move(completion));
    return Cancellable(running);
}

void ServiceClient::cancelAll(QList<Cancellable> &requests)
{
    const QList<Cancellable> pending = std::exchange(requests, {});
    for (const Cancellable &handle : pending)
        handle.cancel();
}

void ServiceClient::setMaxAnswerBytes(qint64 bytes)
{
    answerCap() = bytes > 0 ? bytes : defaultMaxAnswerBytes;
}

qint64 ServiceClient::maxAnswerBytes()
{
    return answerCap();
}
