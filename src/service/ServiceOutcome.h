#pragma once

#include <QByteArray>
#include <QString>

// The single outcome of a sent request. Every HTTP status is a success here: the
// page reads the body. A failure carries a numeric code.
struct ServiceOutcome {
    enum Code {
        // The transport failed: no connection, dropped, timed out or cancelled.
        transportFailure = 6,
        // The answer was larger than the client reads; it is not kept.
        answerTooLarge = 7,
    };

    bool success = false;
    int statusCode = 0; // HTTP status of a success
    QByteArray body;    // body bytes of a success
    int errorCode = 0;  // code of a failure
    QString errorString;

    static ServiceOutcome answer(int statusCode, QByteArray body)
    {
        return {true, statusCode, std::move(body), 0, {}};
    }
    static ServiceOutcome failure(int code, QString errorString)
    {
        return {false, 0, {}, code, std::move(errorString)};
    }
};
