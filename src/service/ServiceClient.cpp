/*
 * Sends RequestTargets over one shared QNetworkAccessManager and hands each reply to a
 * ServiceRequest, which reads it and delivers the outcome. A target that cannot be sent is failed
 * through a zero-delay timer instead, so the completion still runs after send() returns. The
 * answer-size cap is a function-local static read at send time, so setMaxAnswerBytes affects only
 * requests started after it.
 */
#include "service/ServiceClient.h"

#include "service/ServiceRequest.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

Q_LOGGING_CATEGORY(lcService, "quorvane.service")

namespace {
qint64 &answerCap()
{
    static qint64 cap = ServiceClient::defaultMaxAnswerBytes;
    return cap;
}

// A request that was never sent still completes once, later, like any other.
void completeLater(QObject *context, ServiceClient::Completion completion, ServiceFailure failure)
{
    // Kept apart from the QPointer because a null QPointer cannot tell a caller that passed no
    // context from one whose context has since been destroyed.
    const bool hasContext = context != nullptr;
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [context = QPointer<QObject>(context), hasContext, completion = std::move(completion),
                        failure = std::move(failure)] {
                           if ((hasContext && !context) || !completion)
                               return;
                           completion(ServiceOutcome(failure));
                       });
}
} // namespace

QNetworkAccessManager &ServiceClient::network()
{
    // Created once, on first use, and parented to the application object; NoLessSafeRedirectPolicy
    // follows redirects except those from https to http.
    static QNetworkAccessManager *manager = [] {
        auto *created = new QNetworkAccessManager(QCoreApplication::instance());
        created->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return created;
    }();
    return *manager;
}

Cancellable ServiceClient::send(const RequestTarget &target, QObject *context, Completion completion)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    // The empty base URL is checked before validity, so an unconfigured endpoint reports
    // notConfigured rather than badAddress.
    if (target.baseUrl.isEmpty()) {
        qCWarning(lcService) << target.name << "not sent: no service is configured for it";
        completeLater(context, std::move(completion),
                      {ServiceFailure::Kind::notConfigured, QStringLiteral("no service configured")});
        return {};
    }
    const QUrl url = target.url();
    if (!url.isValid()) {
        qCWarning(lcService) << target.name << "not sent: its address cannot be formed";
        completeLater(context, std::move(completion),
                      {ServiceFailure::Kind::badAddress, QStringLiteral("the address cannot be formed")});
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
    // The list is taken out and emptied before any handle is cancelled, so the caller's list is
    // already empty while cancel() runs.
    const QList<Cancellable> pending = std::exchange(requests, {});
    for (const Cancellable &handle : pending)
        handle.cancel();
}

void ServiceClient::setMaxAnswerBytes(qint64 bytes)
{
    // Zero or a negative value restores the default of 16 * 1024 * 1024 = 16 777 216 bytes.
    answerCap() = bytes > 0 ? bytes : defaultMaxAnswerBytes;
}

qint64 ServiceClient::maxAnswerBytes()
{
    return answerCap();
}
