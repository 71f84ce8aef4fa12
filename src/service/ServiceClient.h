#pragma once

#include "service/Cancellable.h"
#include "service/RequestTarget.h"
#include "service/ServiceOutcome.h"

#include <QList>

#include <functional>

class QNetworkAccessManager;
class QObject;

// Sends RequestTargets over HTTP. Call it on the main thread: each request's
// outcome is delivered once, later, on the main thread. Nothing is retried.
class ServiceClient final {
public:
    using Completion = std::function<void(const ServiceOutcome &)>;
    // The page's reset routine: hides its progress indicators, restores its buttons.
    using Reset = std::function<void()>;

    static constexpr qint64 defaultMaxAnswerBytes = 16 * 1024 * 1024;

    ServiceClient() = delete;

    // Starts the request and returns its handle. When the request cannot be sent
    // (its endpoint is not configured, or its address cannot be formed), shows the
    // standard alert, runs `reset`, returns an empty handle and never calls
    // `completion`. With a `context`, the completion is skipped once the context
    // is gone.
    static Cancellable send(const RequestTarget &target, Completion completion, Reset reset = {});
    static Cancellable send(const RequestTarget &target, QObject *context, Completion completion,
                            Reset reset = {});

    // Cancels every handle in order, then empties the list.
    static void cancelAll(QList<Cancellable> &requests);

    // Answers larger than this end as ServiceOutcome::answerTooLarge.
    static void setMaxAnswerBytes(qint64 bytes);
    static qint64 maxAnswerBytes();

    static QNetworkAccessManager &network();
};
