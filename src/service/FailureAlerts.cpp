/*
 * Chooses the alert text for a failed call. The anonymous common() maps each failure kind to one
 * of the fixed texts, and each style function overrides only its own kinds before deferring to it.
 */
#include "service/FailureAlerts.h"

namespace {
using Kind = ServiceFailure::Kind;

const AlertText kNoService{"noservice", "noserviceString"};
const AlertText kTimedOut{"Networktimedout", "NetworktimedoutString"};
const AlertText kNetwork{"Networkerror", "NetworkerrorString"};
const AlertText kFormat{"Requestexception", "lengthformaterror"};
const AlertText kDuplicateFormat{"Requestexception", "NetworkerrorString"};

// What every style shows for failures that are not its own.
AlertText common(const ServiceFailure &failure)
{
    // An unconfigured service gets "noservice", a bad address reads as a timeout, and undecodable
    // or incomplete answers get the format text. The kinds that only break, like any unlisted
    // value, fall to the network alert.
    switch (failure.kind) {
    case Kind::notConfigured:
        return kNoService;
    case Kind::badAddress:
        return kTimedOut;
    case Kind::notRecord:
    case Kind::missingData:
        return kFormat;
    case Kind::transport:
    case Kind::answerTooLarge:
    case Kind::notText:
    case Kind::badCode:
        break;
    }
    return kNetwork;
}
} // namespace

namespace FailureAlerts {

AlertText standard(const ServiceFailure &failure)
{
    return common(failure);
}

AlertText summaryPanel(const ServiceFailure &failure)
{
    if (failure.kind == Kind::transport || failure.kind == Kind::answerTooLarge)
        return kTimedOut;
    return common(failure);
}

AlertText duplicateCheck(const ServiceFailure &failure)
{
    if (failure.kind == Kind::notRecord || failure.kind == Kind::missingData)
        return kDuplicateFormat;
    return common(failure);
}

AlertText listDetection(const ServiceFailure &failure, bool cancelledByPage)
{
    // An empty AlertText marks a run the page cancelled itself.
    if (cancelledByPage)
        return {};
    return common(failure);
}

} // namespace FailureAlerts
