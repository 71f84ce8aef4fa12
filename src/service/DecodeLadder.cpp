/*
 * Implements the failure branches of DecodeLadder::decode. acceptOutcome screens the raw outcome,
 * and rejectFormat and rejectCode handle bodies that map badly or carry a wrong code. Each path
 * runs the page's reset and picks the alert keys by style.
 */
#include "service/DecodeLadder.h"

#include "core/Alerts.h"

#include <cstdio>

bool DecodeLadder::acceptOutcome(const ServiceOutcome &outcome) const
{
    if (!outcome.success) {
        if (style == Style::listDetection) {
            // List detection logs the raw error code to stdout before resetting; a transport
            // failure then returns without any alert.
            std::printf("%d\n", outcome.errorCode);
            std::fflush(stdout);
            runReset();
            if (outcome.errorCode == ServiceOutcome::transportFailure)
                return false;
            showAlert(QStringLiteral("Networkerror"), QStringLiteral("NetworkerrorString"));
            return false;
        }
        if (style == Style::summaryPanel)
            showAlert(QStringLiteral("Networktimedout"), QStringLiteral("NetworktimedoutString"));
        else
            showAlert(QStringLiteral("Networkerror"), QStringLiteral("NetworkerrorString"));
        runReset();
        return false;
    }
    if (!outcome.body.isValidUtf8()) {
        runReset();
        showAlert(QStringLiteral("Networkerror"), QStringLiteral("NetworkerrorString"));
        return false;
    }
    return true;
}

void DecodeLadder::rejectFormat() const
{
    runReset();
    if (style == Style::duplicateCheck)
        showAlert(QStringLiteral("Requestexception"), QStringLiteral("NetworkerrorString"));
    else
        showAlert(QStringLiteral("Requestexception"), QStringLiteral("lengthformaterror"));
}

void DecodeLadder::rejectCode() const
{
    runReset();
    showAlert(QStringLiteral("Networkerror"), QStringLiteral("NetworkerrorString"));
}

void DecodeLadder::runReset() const
{
    // Calling an empty std::function throws, so a ladder without a reset routine just skips it.
    if (reset)
        reset();
}
