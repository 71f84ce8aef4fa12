#pragma once

#include "core/Alerts.h"
#include "service/ServiceFailure.h"

// The alert each style of page shows for a failed call. Pure: the page shows it
// (showAlert(FailureAlerts::standard(failure))) and runs its own reset.
namespace FailureAlerts {
// Most pages.
AlertText standard(const ServiceFailure &failure);
// The summary panel: transport failures read as time-outs.
AlertText summaryPanel(const ServiceFailure &failure);
// The duplicate check: an unexpected answer reads as a network error.
AlertText duplicateCheck(const ServiceFailure &failure);
// Language detection on the list page: a detection the page cancelled itself (a newer
// run or a tool switch) ends silently; any other failure, a dropped connection
// included, is reported so the user is not left without a word.
AlertText listDetection(const ServiceFailure &failure, bool cancelledByPage);
} // namespace FailureAlerts
