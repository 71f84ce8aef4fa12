#pragma once

#include <QString>

// Number texts of the chart calls.
class FloatText final {
public:
    FloatText() = delete;

    // The shortest decimal text that reads back as the same 32-bit float, with ".0"
    // after a whole number (85 -> "85.0", 0.61 -> "0.61"); exponential form below
    // 1e-4 and above 2^24 ("1e-05"). Non-finite values give the script's own names.
    static QString shortest(float value);
};
