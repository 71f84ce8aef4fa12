#pragma once

#include <QString>

// Why a call gave no record. The service layer only names the failure; the page
// decides what the user sees (see FailureAlerts).
struct ServiceFailure {
    enum class Kind {
        notConfigured,  // no service is configured for the endpoint; nothing was sent
        badAddress,     // the endpoint's address cannot be formed; nothing was sent
        transport,      // no connection, dropped, timed out or cancelled
        answerTooLarge, // the answer was larger than the client reads
        notText,        // the body is not UTF-8
        notRecord,      // the body is not the expected JSON record
        badCode,        // the record's "code" is missing or not 200
        missingData,    // the record lacks what the caller needs next
    };

    // The numeric codes of the transport failures, as printed by the list page.
    static constexpr int transportCode = 6;
    static constexpr int answerTooLargeCode = 7;

    Kind kind = Kind::transport;
    QString detail;

    // Whether a request was sent (false: nothing configured or no address could be formed).
    bool wasSent() const { return kind != Kind::notConfigured && kind != Kind::badAddress; }

    // The transport code of a failure that happened under the request, else 0.
    int code() const
    {
        return kind == Kind::transport        ? transportCode
               : kind == Kind::answerTooLarge ? answerTooLargeCode
                                              : 0;
    }
};
