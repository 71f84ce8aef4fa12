#include "rewrite/ReadabilityAnalysis.h"

#include "charts/ChartScripts.h"
#include "core/Alerts.h"
#include "core/InterfaceLanguage.h"
#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "service/AIForPaasApi.h"
#include "service/DecodeLadder.h"
#include "service/ServiceClient.h"

ReadabilityAnalysis::ReadabilityAnalysis(QObject *parent) : QObject(parent) {}

bool ReadabilityAnalysis::isEnglish(bool followsInterface, int interfaceIndex, const QString &rewriteLanguage)
{
    return followsInterface ? interfaceIndex == 2 : rewriteLanguage == QLatin1String("en");
}

void ReadabilityAnalysis::start(const QString &text)
{
    emit waitStarted();
    const SharedValues &values = SharedValues::instance();
    const bool english =
        isEnglish(values.readabilityFollowsInterface, interfaceLanguageIndex(), values.rewriteLanguage);
    const QString filtered = cleanText(text);
    DecodeLadder ladder;
    ladder.reset = [this] {
        emit waitEnded();
    };
    ServiceClient::send(
        AIForPaasApi::read(prefix(filtered, maxContentCharacters), english ? 1 : 0, filtered), this,
        [this, ladder, english](const ServiceOutcome &outcome) {
            if (english) {
                if (const auto record = ladder.decode<AIReadListEN>(outcome))
                    accept(*record, true);
            } else if (const auto record = ladder.decode<AIReadCNList>(outcome)) {
                accept(*record, false);
            }
        },
        ladder.reset);
}

template <typename Record> void ReadabilityAnalysis::accept(const Record &record, bool english)
{
    if (!record.data) {
        // Without its passages the answer rates nothing: end the wait instead of
        // leaving the indicator running until some later analysis.
        emit waitEnded();
        showAlert(QStringLiteral("Requestexception"), QStringLiteral("lengthformaterror"));
        return;
    }
    if constexpr (std::is_same_v<Record, AIReadListEN>)
        m_readEnModel = record;
    else
        m_readModel = record;
    m_figures = Figures{record.spellError, record.wordcout,      record.sentence,
                        record.readTime,   record.readAloudTime, !english};
    emit recordReady(ChartScripts::readabilityGaugeCall(record.score, !english,
                                                        SharedValues::instance().isDarkAppearance));
    emit waitEnded();
}
