/*
 * Turns a float into the shortest decimal text that reads back as the same float. Special values
 * are named directly; the rest take std::to_chars' shortest scientific form, which is then
 * rewritten as plain or exponential text.
 */
#include "charts/FloatText.h"

#include <charconv>
#include <cmath>
#include <string>

QString FloatText::shortest(float value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0.0f)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buffer[64];
    // Scientific form with no precision gives the shortest round-trip digits, e.g. 85 gives
    // "8.5e+01" and 0.61 gives "6.1e-01".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);

    // "-d.ddde+XX": split into sign, significant digits and exponent.
    const bool negative = scientific.front() == '-';
    const auto ePos = scientific.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    }
    const int exponent = std::stoi(scientific.substr(ePos + 1));

    std::string text = negative ? "-" : "";
    // Exponential outside [1e-4, 2^24], as the float descriptions of the service's clients do.
    if (exponent < -4 || std::fabs(value) > 16777216.0f) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += scientific.substr(ePos);
        return QString::fromStdString(text);
    }
    if (exponent >= 0) {
        // For 8.5e+01 the digits "85" fill both integer places, giving "85.0"; 1e+02 pads to
        // "100.0".
        const size_t integerDigits = size_t(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits + std::string(integerDigits - digits.size(), '0') + ".0";
        } else {
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        // 6.1e-01 gives "0." plus no zeros plus "61", i.e. "0.61".
        text += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromStdString(text);
}
