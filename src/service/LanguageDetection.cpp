/*
 * Sends a language-detection request built from prefix(text, maxContentCharacters) and the full
 * text, and turns the answer into a language. detect wraps the callback for ServiceClient::send,
 * and language decodes an AIDetectLangApi record, which by default requires code 200, and then
 * picks data.lang.
 */
#include "service/LanguageDetection.h"

#include "core/StringExtension.h"
#include "service/AIDetectLangApi.h"
#include "service/AIForPaasApi.h"
#include "service/RecordDecoding.h"
#include "service/ServiceClient.h"

Cancellable LanguageDetection::detect(const QString &text, QObject *context, Detected detected)
{
    const RequestTarget target = AIForPaasApi::detect(prefix(text, maxContentCharacters), text);
    return ServiceClient::send(target, context,
                               [detected = std::move(detected)](const ServiceOutcome &outcome) {
                                   // An empty callback is allowed, and the result is then dropped.
                                   if (detected)
                                       detected(language(outcome));
                               });
}

ServiceResult<QString> LanguageDetection::language(const ServiceOutcome &outcome)
{
    const ServiceResult<AIDetectLangApi> answer = RecordDecoding::decode<AIDetectLangApi>(outcome);
    if (!answer)
        return answer.failure();
    // A missing data object, a missing lang and an empty lang all end as missingData.
    const QString language = answer->data && answer->data->lang ? *answer->data->lang : QString();
    if (language.isEmpty())
        return ServiceResult<QString>::fail(ServiceFailure::Kind::missingData);
    return language;
}
