/*
 * Rates the editor's marked text: start() emits waitStarted, decides the language form and sends
 * one read call. accept() either ends the wait with an alert, or stores the record, refreshes the
 * figures and emits the gauge call before waitEnded. Answers carry no run number, so each one
 * emits waitEnded however many starts followed its call.
 */
#include "rewrite/ReadabilityAnalysis.h"

#include "charts/ChartScripts.h"
#include "core/Alerts.h"
#include "core/InterfaceLanguage.h"
#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "service/AIForPaasApi.h"
#include "service/FailureAlerts.h"
#include "service/RecordDecoding.h"
#include "service/ServiceClient.h"

ReadabilityAnalysis::ReadabilityAnalysis(QObject *parent) : QObject(parent) {}

bool ReadabilityAnalysis::isEnglish(bool followsInterface, int interfaceIndex, const QString &rewriteLanguage)
{
    // With followsInterface the interface index must be 2; otherwise only the exact detected code
    // "en" counts.
    return followsInterface ? interfaceIndex == 2 : rewriteLanguage == QLatin1String("en");
}

void ReadabilityAnalysis::start(const QString &text)
{
    emit waitStarted();
    const SharedValues &values = SharedValues::instance();
    const bool english =
        isEnglish(values.readabilityFollowsInterface(), interfaceLanguageIndex(), values.rewriteLanguage());
    const QString filtered = cleanText(text);
    // content gets the filtered text through prefix with the 5000 limit, targetContent the whole
    // filtered text; lang is 1 or 0.
    ServiceClient::send(AIForPaasApi::read(prefix(filtered, maxContentCharacters), english ? 1 : 0, filtered),
                        this, [this, english](const ServiceOutcome &outcome) {
                            // english is fixed when the call is sent, so the decoder matches the
                            // lang that was sent even if the settings change meanwhile.
                            if (english)
                                accept(RecordDecoding::decode<AIReadListEN>(outcome), true);
                            else
                                accept(RecordDecoding::decode<AIReadCNList>(outcome), false);
                        });
}

template <typename Record> void ReadabilityAnalysis::accept(const ServiceResult<Record> &result, bool english)
{
    // Without its passages an answer rates nothing: it ends the wait like a failure
    // instead of leaving the indicator running until some later analysis.
    if (!result || !result->data) {
        emit waitEnded();
        showAlert(FailureAlerts::standard(result ? ServiceFailure{ServiceFailure::Kind::missingData, {}}
                                                 : result.failure()));
        return;
    }
    const Record &record = *result;
    // Only the model of this record's type is replaced; the other keeps its previous answer, while
    // m_figures follows the latest one.
    if constexpr (std::is_same_v<Record, AIReadListEN>)
        m_readEnModel = record;
    else
        m_readModel = record;
    m_figures = Figures{record.spellError, record.wordcout,      record.sentence,
                        record.readTime,   record.readAloudTime, !english};
    emit recordReady(ChartScripts::readabilityGaugeCall(record.score, !english,
                                                        SharedValues::instance().isDarkAppearance()));
    emit waitEnded();
}
