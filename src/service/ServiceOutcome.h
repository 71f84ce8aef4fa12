#pragma once

#include "service/ServiceResult.h"

#include <QByteArray>

// What the server said. Every HTTP status is an answer here: the status alone does
// not make a record fail (see RecordDecoding).
struct HttpAnswer {
    int statusCode = 0;
    QByteArray body;
};

// The single outcome of a sent request: the answer, or why there is none.
using ServiceOutcome = ServiceResult<HttpAnswer>;
