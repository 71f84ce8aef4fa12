/*
 * Treats an answer body as text only when it is valid UTF-8.
 */
#include "service/RecordDecoding.h"

bool RecordDecoding::isText(const HttpAnswer &answer)
{
    return answer.body.isValidUtf8();
}
