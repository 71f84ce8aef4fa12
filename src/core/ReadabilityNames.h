#pragma once

#include <QString>

#include <optional>

// Names shared by the readability tables of the Analyze and rewrite pages.
namespace ReadabilityNames {
// The name of the length row: "Words" for an answer in the English form, "Characters"
// for one in the Chinese form; without an answer the interface language stands for
// the text's.
QString lengthName(const std::optional<bool> &chineseForm);
} // namespace ReadabilityNames
