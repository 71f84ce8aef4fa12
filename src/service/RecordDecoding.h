#pragma once

#include "service/RecordMapping.h"
#include "service/ServiceOutcome.h"

// Turns an outcome into a record or a typed failure: a failed outcome stays what it
// was; a body that is not UTF-8 is notText; a body that is not the expected JSON
// record is notRecord; a `code` missing or not 200 is badCode (when checked).
namespace RecordDecoding {

enum class CodeCheck { code200, none };

bool isText(const HttpAnswer &answer);

template <MappedRecord Record>
ServiceResult<Record> decode(const ServiceOutcome &outcome, CodeCheck check = CodeCheck::code200)
{
    if (!outcome)
        return outcome.failure();
    if (!isText(*outcome))
        return ServiceResult<Record>::fail(ServiceFailure::Kind::notText);
    std::optional<Record> record = RecordMapping::fromJson<Record>(outcome->body);
    if (!record)
        return ServiceResult<Record>::fail(ServiceFailure::Kind::notRecord);
    if constexpr (requires { record->code; }) {
        if (check == CodeCheck::code200 && record->code.value_or(0) != 200)
            return ServiceResult<Record>::fail(ServiceFailure::Kind::badCode);
    }
    return std::move(*record);
}

} // namespace RecordDecoding
