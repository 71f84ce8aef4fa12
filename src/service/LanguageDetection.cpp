#include "service/LanguageDetection.h"

#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "service/AIDetectLangApi.h"
#include "service/AIForPaasApi.h"
#include "service/ServiceClient.h"

Cancellable LanguageDetection::detect(const QString &text, Page page, const DecodeLadder &ladder,
                                      Detected detected, QObject *context)
{
    const RequestTarget target = AIForPaasApi::detect(prefix(text, maxContentCharacters), text);
    return ServiceClient::send(
        target, context,
        [page, ladder, detected = std::move(detected)](const ServiceOutcome &outcome) {
            if (const std::optional<QString> language = store(outcome, page, ladder); language && detected)
                detected(*language);
        },
        ladder.reset);
}

std::optional<QString> LanguageDetection::store(const ServiceOutcome &outcome, Page page,
                                                const DecodeLadder &ladder)
{
    const std::optional<AIDetectLangApi> answer = ladder.decode<AIDetectLangApi>(outcome);
    if (!answer)
        return std::nullopt;
    const QString language = answer->data && answer->data->lang ? *answer->data->lang : QString();
    if (language.isEmpty()) {
        ladder.rejectFormat();
        return std::nullopt;
    }
    SharedValues &values = SharedValues::instance();
    if (page == Page::analysis)
        values.analysisLanguage = language;
    else if (values.selectedPage == 1)
        values.rewriteLanguage = language;
    else
        values.panelLanguage = language;
    return language;
}
