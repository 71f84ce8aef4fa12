#pragma once

#include <QPointer>

class ServiceRequest;

// The handle of a sent request. cancel() stops it if it is still running; the
// request then completes once with a transport failure. Cancelling a finished
// request, or an empty handle, does nothing.
class Cancellable final {
public:
    Cancellable() = default;
    explicit Cancellable(ServiceRequest *request);

    void cancel() const;
    bool isNull() const { return m_request.isNull(); }
    explicit operator bool() const { return !isNull(); }

private:
    QPointer<ServiceRequest> m_request;
};
