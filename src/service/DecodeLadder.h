#pragma once

#include "service/RecordMapping.h"
#include "service/ServiceOutcome.h"

#include <functional>
#include <optional>

// Turns an outcome into a record, or into the standard alert plus the page's reset
// routine. Steps: transport failure -> network alert; body not UTF-8 -> network
// alert; not the expected JSON record -> "Requestexception"; `code` missing or not
// 200 (when checked) -> network alert; else the record.
class DecodeLadder final {
public:
    // How a page reports failures; the keys differ by page.
    enum class Style {
        standard,
        summaryPanel,   // failures: "Networktimedout" / "NetworktimedoutString"
        duplicateCheck, // not a record: "Requestexception" / "NetworkerrorString"
        listDetection,  // failures print their code and reset; code 6 ends silently
    };

    std::function<void()> reset;
    Style style = Style::standard;
    bool checkCode = true;

    template <MappedRecord Record> std::optional<Record> decode(const ServiceOutcome &outcome) const
    {
        if (!acceptOutcome(outcome))
            return std::nullopt;
        std::optional<Record> record = RecordMapping::fromJson<Record>(outcome.body);
        if (!record) {
            rejectFormat();
            return std::nullopt;
        }
        if constexpr (requires { record->code; }) {
            if (checkCode && record->code.value_or(0) != 200) {
                rejectCode();
                return std::nullopt;
            }
        }
        return record;
    }

    // For a record that decoded but lacks what the page needs next.
    void rejectFormat() const;

private:
    // Steps 1 and 2: failures and bodies that are not UTF-8.
    bool acceptOutcome(const ServiceOutcome &outcome) const;
    void rejectCode() const;
    void runReset() const;
};
