#pragma once

#include "service/Cancellable.h"
#include "service/DecodeLadder.h"

#include <QString>

#include <functional>

// Asks the service which language a text is in and stores the answer in the
// page's ContentLanguage slot. The text is the one the page is about to process,
// already cleaned by the page. A failure leaves every slot unchanged.
class LanguageDetection final {
public:
    enum class Page {
        analysis, // writes analysisLanguage
        list,     // writes rewriteLanguage while selectedPage is 1, else panelLanguage
    };
    using Detected = std::function<void(const QString &language)>;

    static constexpr qsizetype maxContentCharacters = 2500;

    LanguageDetection() = delete;

    // Sends the detection call; `detected` runs with the stored language. Failures
    // end in `ladder` (its alert and reset routine). A code-200 answer without a
    // language ends in "Requestexception" and never stores an empty language.
    static Cancellable detect(const QString &text, Page page, const DecodeLadder &ladder, Detected detected,
                              QObject *context = nullptr);

    // Decodes an answer and stores its language; nothing when it fails.
    static std::optional<QString> store(const ServiceOutcome &outcome, Page page, const DecodeLadder &ladder);
};
