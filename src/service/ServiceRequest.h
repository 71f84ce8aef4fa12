#pragma once

#include "service/ServiceOutcome.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkReply;

// One request in flight. Reads the answer up to a size cap and delivers exactly one
// outcome, later, on the thread that sent it; then deletes itself.
class ServiceRequest final : public QObject {
public:
    using Completion = std::function<void(const ServiceOutcome &)>;

    ServiceRequest(QNetworkReply *reply, qint64 maxAnswerBytes, QObject *context, Completion completion);
    ~ServiceRequest() override;

    // Stops the transfer; the outcome becomes a transport failure unless it has
    // already been delivered.
    void cancel();

private:
    void readAvailable();
    void finish();
    void deliver(const ServiceOutcome &outcome);

    QPointer<QNetworkReply> m_reply;
    qint64 m_maxAnswerBytes;
    QPointer<QObject> m_context;
    bool m_hasContext;
    Completion m_completion;
    QByteArray m_body;
    bool m_cancelled = false;
    bool m_tooLarge = false;
    bool m_delivered = false;
};
