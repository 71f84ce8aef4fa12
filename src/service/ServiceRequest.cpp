/*
 * Follows one QNetworkReply to a single outcome. readyRead adds to the body under the size cap,
 * and finished runs through a queued connection. deliver() runs the completion once and schedules
 * deletion. Cancellation beats an oversize answer, which beats the reply's own result; once
 * delivered, later finish or cancel calls do nothing.
 */
#include "service/ServiceRequest.h"

#include <QNetworkReply>

ServiceRequest::ServiceRequest(QNetworkReply *reply, qint64 maxAnswerBytes, QObject *context,
                               Completion completion)
    : m_reply(reply), m_maxAnswerBytes(maxAnswerBytes), m_context(context), m_hasContext(context != nullptr),
      m_completion(std::move(completion))
{
    // The request owns the reply, so the reply is deleted with the request after delivery.
    reply->setParent(this);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared Content-Length above the cap aborts before any body is read; the abort makes
        // the reply finish, and finish() reports answerTooLarge.
        if (length.isValid() && length.toLongLong() > m_maxAnswerBytes) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &ServiceRequest::readAvailable);
    // Queued: the page never sees its completion inside send() or cancel().
    connect(reply, &QNetworkReply::finished, this, &ServiceRequest::finish, Qt::QueuedConnection);
}

ServiceRequest::~ServiceRequest() = default;

void ServiceRequest::cancel()
{
    if (m_delivered || m_cancelled)
        return;
    m_cancelled = true;
    // If the reply has already finished, only the flag is set; the queued finish() then still
    // reports "cancelled".
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void ServiceRequest::readAvailable()
{
    if (!m_reply || m_tooLarge || !m_reply->isOpen())
        return;
    const qint64 available = m_reply->bytesAvailable();
    // With the 16 MiB cap, 10 MiB held plus 7 MiB available exceeds it, so the partial body is
    // dropped and the transfer aborted.
    if (m_body.size() + available > m_maxAnswerBytes) {
        m_tooLarge = true;
        m_body.clear();
        m_reply->abort();
        return;
    }
    m_body.append(m_reply->readAll());
}

void ServiceRequest::finish()
{
    if (m_delivered)
        return;
    if (m_cancelled) {
        deliver(ServiceFailure{ServiceFailure::Kind::transport, QStringLiteral("cancelled")});
        return;
    }
    if (m_tooLarge) {
        deliver(ServiceFailure{ServiceFailure::Kind::answerTooLarge,
                               QStringLiteral("answer larger than %1 bytes").arg(m_maxAnswerBytes)});
        return;
    }
    // Drains bytes that arrived after the last readyRead, which can still push the body over the
    // cap.
    readAvailable();
    if (m_tooLarge) {
        deliver(ServiceFailure{ServiceFailure::Kind::answerTooLarge,
                               QStringLiteral("answer larger than %1 bytes").arg(m_maxAnswerBytes)});
        return;
    }
    const QNetworkReply::NetworkError error = m_reply->error();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // HTTP error statuses (content and server errors) are answers; everything else
    // that Qt reports as an error is the transport failing under the request.
    const bool httpStatusError =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    // A 404 maps to ContentNotFoundError, inside the content range, and arrives as an HttpAnswer
    // with status 404; a refused connection has no status and becomes a transport failure.
    if (status.isValid() && (error == QNetworkReply::NoError || httpStatusError)) {
        deliver(HttpAnswer{status.toInt(), std::move(m_body)});
        return;
    }
    deliver(ServiceFailure{ServiceFailure::Kind::transport, m_reply->errorString()});
}

void ServiceRequest::deliver(const ServiceOutcome &outcome)
{
    m_delivered = true;
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    // deleteLater only schedules deletion, so this object stays valid while the completion runs.
    deleteLater();
    if (m_hasContext && !m_context)
        return;
    if (completion)
        completion(outcome);
}
