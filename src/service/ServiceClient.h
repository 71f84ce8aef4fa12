#pragma once

#include "service/Cancellable.h"
#include "service/RecordDecoding.h"
#include "service/RequestTarget.h"
#include "service/ServiceOutcome.h"

#include <QList>

#include <functional>

class QNetworkAccessManager;
class QObject;

// Sends RequestTargets over HTTP and hands back outcomes: an answer (or a decoded
// record) or a typed failure. It shows nothing and knows no page; the caller picks
// the alert (FailureAlerts) and runs its own reset. Call it on the main thread:
// each outcome is delivered once, later (never inside send()), on the main thread.
// With a `context`, the completion is skipped once the context is gone. Nothing is
// retried.
class ServiceClient final {
public:
    using Completion = std::function<void(const ServiceOutcome &)>;
    template <typename Record> using RecordCompletion = std::function<void(const ServiceResult<Record> &)>;

    static constexpr qint64 defaultMaxAnswerBytes = 16 * 1024 * 1024;

    ServiceClient() = delete;

    // Starts the request and returns its handle. A request that cannot be sent (no
    // service configured, an address that cannot be formed) completes with
    // notConfigured or badAddress and returns an empty handle.
    static Cancellable send(const RequestTarget &target, QObject *context, Completion completion);
    static Cancellable send(const RequestTarget &target, Completion completion)
    {
        return send(target, nullptr, std::move(completion));
    }

    // Sends and decodes the answer as `Record` (see RecordDecoding).
    template <MappedRecord Record>
    static Cancellable request(const RequestTarget &target, QObject *context,
                               RecordCompletion<Record> completion,
                               RecordDecoding::CodeCheck check = RecordDecoding::CodeCheck::code200)
    {
        return send(target, context,
                    [completion = std::move(completion), check](const ServiceOutcome &outcome) {
                        completion(RecordDecoding::decode<Record>(outcome, check));
                    });
    }

    // Cancels every handle in order, then empties the list.
    static void cancelAll(QList<Cancellable> &requests);

    // Answers larger than this end as answerTooLarge.
    static void setMaxAnswerBytes(qint64 bytes);
    static qint64 maxAnswerBytes();

    static QNetworkAccessManager &network();
};
