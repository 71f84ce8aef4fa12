#pragma once

#include "service/RecordMapping.h"

// Answer of the English summary call and of the summary panel. Fails without the key "data".
struct AISummaryListEn {
    std::optional<qint64> code;
    std::optional<QString> data;
};

template <> struct RecordSchema<AISummaryListEn> {
    static constexpr const char *requiredKey = "data";
    static constexpr bool requiredNonNull = false;
    static constexpr auto fields = std::make_tuple(recordField("code", &AISummaryListEn::code),
                                                   recordField("data", &AISummaryListEn::data));
};
