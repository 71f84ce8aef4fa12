/*
 * Forwards cancel() to the request only while the QPointer still holds it.
 */
#include "service/Cancellable.h"

#include "service/ServiceRequest.h"

Cancellable::Cancellable(ServiceRequest *request) : m_request(request) {}

void Cancellable::cancel() const
{
    if (m_request)
        m_request->cancel();
}
