#pragma once

#include "service/Cancellable.h"
#include "service/ServiceOutcome.h"

#include <QString>

#include <functional>

class QObject;

// Asks the service which language a text is in. The text is the one the caller is
// about to process, already cleaned. The caller keeps the answer (in its own
// ContentLanguage slot) and decides what a failure shows.
class LanguageDetection final {
public:
    using Detected = std::function<void(const ServiceResult<QString> &language)>;

    static constexpr qsizetype maxContentCharacters = 2500;

    LanguageDetection() = delete;

    // Sends the detection call. The result is a language, never empty: a code-200
    // answer without one is missingData.
    static Cancellable detect(const QString &text, QObject *context, Detected detected);

    // The language of an answer.
    static ServiceResult<QString> language(const ServiceOutcome &outcome);
};
