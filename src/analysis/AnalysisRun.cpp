/*
 * Runs one analysis as a chain of service calls: language detection, then sentiment, keywords,
 * readability and summary, each sent from the previous answer's handler. Every step carries a
 * shared Snapshot with a run number, the text and the detected language. Answers whose pass
 * current() rejects are dropped, and each start() takes a new run number. Results go into
 * LastAnalysis and out through signals; a failed decode ends the run with an alert. English runs
 * go idle after readability, Chinese ones after the summary.
 */
#include "analysis/AnalysisRun.h"

#include "analysis/AnalysisRequestText.h"
#include "analysis/EditMarking.h"
#include "analysis/KeywordFilter.h"
#include "analysis/LastAnalysis.h"
#include "analysis/ReadabilityFigures.h"
#include "charts/ChartScripts.h"
#include "core/Alerts.h"
#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "service/AIForPaasApi.h"
#include "service/AISentimentCNList.h"
#include "service/AISentimentListEn.h"
#include "service/AISummaryListEn.h"
#include "service/AIWordListCN.h"
#include "service/FailureAlerts.h"
#include "service/LanguageDetection.h"
#include "service/ServiceClient.h"
#include "service/SummaryCnListForPaas.h"

namespace {
bool dark()
{
    return SharedValues::instance().isDarkAppearance();
}

bool isSimplified(const QString &language)
{
    return language == QLatin1String("zh_chs");
}
} // namespace

AnalysisRun::AnalysisRun(LastAnalysis &last, QObject *parent) : QObject(parent), m_last(last) {}

// Clears the running flag and emits idle, but only for the current pass.
void AnalysisRun::finish(const Pass &pass)
{
    if (!current(pass))
        return;
    m_running = false;
    emit idle();
}

void AnalysisRun::fail(const Pass &pass, const ServiceFailure &failure)
{
    if (!current(pass))
        return;
    // finish() and the alert both sit behind the same current() check, so an outdated failure
    // neither ends the new run nor shows an alert.
    finish(pass);
    showAlert(FailureAlerts::standard(failure));
}

void AnalysisRun::start(const QString &text)
{
    // The detection pass has no language yet. The pass built from its answer keeps the same run
    // number and text.
    const auto detecting = std::make_shared<const Snapshot>(Snapshot{++m_run, text, {}});
    m_running = true;
    emit started();
    LanguageDetection::detect(
        cleanText(text), this, [this, detecting](const ServiceResult<QString> &language) {
            if (!current(detecting))
                return;
            if (!language) {
                fail(detecting, language.failure());
                return;
            }
            // The detected language is stored before the support check, so an unsupported language
            // is recorded too.
            SharedValues::instance().setAnalysisLanguage(*language);
            const auto pass =
                std::make_shared<const Snapshot>(Snapshot{detecting->run, detecting->text, *language});
            // The language of this text decides, not that of the previous run: checking
            // the previous one would refuse every run after one unsupported text.
            static const QStringList supported = {QStringLiteral("en"), QStringLiteral("zh_chs"),
                                                  QStringLiteral("zh_cht")};
            if (!supported.contains(pass->language)) {
                finish(pass);
                showAlert("TipsTitle", "lang");
                return;
            }
            sendSentiment(pass);
        });
}

void AnalysisRun::sendSentiment(const Pass &pass)
{
    const auto texts =
        AnalysisRequestText::prepare(pass->text, AnalysisRequestText::Call::sentment, pass->language);
    ServiceClient::send(AIForPaasApi::sentiment(texts.content, texts.targetContent, pass->language), this,
                        [this, pass](const ServiceOutcome &outcome) { sentimentAnswered(pass, outcome); });
}

void AnalysisRun::sentimentAnswered(const Pass &pass, const ServiceOutcome &outcome)
{
    if (!current(pass))
        return;
    std::optional<float> positive;
    std::optional<float> negative;
    // Only "zh_chs" decodes the Chinese record; "zh_cht" and "en" decode the English one. An
    // answer without data still draws a chart with both values empty.
    const bool simplified = isSimplified(pass->language);
    if (simplified) {
        const auto record = RecordDecoding::decode<AISentimentCNList>(outcome);
        if (!record)
            return fail(pass, record.failure());
        if (record->data) {
            positive = record->data->positive_prob;
            negative = record->data->negative_prob;
        }
    } else {
        const auto record = RecordDecoding::decode<AISentimentListEn>(outcome);
        if (!record)
            return fail(pass, record.failure());
        if (record->data) {
            positive = record->data->positive;
            negative = record->data->negative;
        }
    }
    const ChartScripts::Sentiment sentiment =
        ChartScripts::sentimentCall(positive, negative, simplified, dark());
    m_last.setSentiment(sentiment);
    emit sentimentReady(sentiment);
    // The keyword request goes out only after the sentiment result has been stored and emitted.
    sendWord(pass);
}

void AnalysisRun::sendWord(const Pass &pass)
{
    const auto texts =
        AnalysisRequestText::prepare(pass->text, AnalysisRequestText::Call::word, pass->language);
    ServiceClient::send(AIForPaasApi::word(texts.content, texts.targetContent), this,
                        [this, pass](const ServiceOutcome &outcome) { wordAnswered(pass, outcome); });
}

void AnalysisRun::wordAnswered(const Pass &pass, const ServiceOutcome &outcome)
{
    if (!current(pass))
        return;
    const auto record = RecordDecoding::decode<AIWordListCN>(outcome);
    if (!record)
        return fail(pass, record.failure());
    if (!record->data) {
        // Without a keyword list the run cannot go on; end it instead of waiting forever.
        return fail(pass, {ServiceFailure::Kind::badCode, QStringLiteral("no keyword list")});
    }
    const QStringList kept = KeywordFilter::keptItems(*record->data);
    const auto counts = KeywordFilter::counts(kept);
    m_last.setKeywords(kept, counts);
    emit keywordsReady(ChartScripts::wordCloudCall(counts, dark()));
    sendRead(pass);
}

void AnalysisRun::sendRead(const Pass &pass)
{
    const auto texts =
        AnalysisRequestText::prepare(pass->text, AnalysisRequestText::Call::read, pass->language);
    // 1 for "en", 0 for both Chinese forms.
    const int lang = pass->language == QLatin1String("en") ? 1 : 0;
    ServiceClient::send(AIForPaasApi::read(texts.content, lang, texts.targetContent), this,
                        [this, pass](const ServiceOutcome &outcome) { readAnswered(pass, outcome); });
}

void AnalysisRun::readAnswered(const Pass &pass, const ServiceOutcome &outcome)
{
    if (!current(pass))
        return;
    using RecordDecoding::CodeCheck;
    // Unlike isSimplified, this includes "zh_cht", so traditional Chinese takes the Chinese
    // readability record.
    const bool chineseForm =
        pass->language == QLatin1String("zh_chs") || pass->language == QLatin1String("zh_cht");

    std::optional<float> score;
    QStringList fragments;
    std::optional<qint64> code;
    bool hasData = false;
    if (chineseForm) {
        // The answer's code is checked below rather than in decoding.
        const auto record = RecordDecoding::decode<AIReadCNList>(outcome, CodeCheck::none);
        if (!record)
            return fail(pass, record.failure());
        // The summary request goes out once the answer decodes, before its code is checked, so it
        // is sent even when readability then fails.
        sendSummary(pass);
        code = record->code;
        hasData = record->data.has_value();
        // The stored models and LastAnalysis change only for code 200 with data.
        if (code == 200 && hasData) {
            m_readModel = *record;
            m_last.setReadability(ReadabilityFigures::from(*record));
            score = record->score;
            fragments = EditMarking::fragments(*record);
        }
    } else {
        const auto record = RecordDecoding::decode<AIReadListEN>(outcome, CodeCheck::none);
        if (!record)
            return fail(pass, record.failure());
        sendSummary(pass);
        code = record->code;
        hasData = record->data.has_value();
        if (code == 200 && hasData) {
            m_readEnModel = *record;
            m_last.setReadability(ReadabilityFigures::from(*record));
            score = record->score;
            fragments = EditMarking::fragments(*record);
        }
    }
    if (code != 200)
        return fail(pass, {ServiceFailure::Kind::badCode, {}});
    // A code of 200 without data ends here with no signal and the run still marked running; the
    // summary answer is then what returns the page to idle.
    if (!hasData)
        return;
    emit readabilityReady(score, chineseForm, fragments);
    // Chinese runs stay running until summaryAnswered.
    if (!chineseForm)
        finish(pass);
}

void AnalysisRun::sendSummary(const Pass &pass)
{
    const auto texts =
        AnalysisRequestText::prepare(pass->text, AnalysisRequestText::Call::summary, pass->language);
    ServiceClient::send(AIForPaasApi::summary(texts.content, texts.targetContent, pass->language), this,
                        [this, pass](const ServiceOutcome &outcome) {
                            // summaryAnswered itself has no current() check, so the stale answer
                            // is dropped here.
                            if (current(pass))
                                summaryAnswered(pass, outcome);
                        });
}

void AnalysisRun::summaryAnswered(const Pass &pass, const ServiceOutcome &outcome)
{
    std::optional<QString> summary;
    // As with sentiment, "zh_cht" decodes the English summary record.
    if (isSimplified(pass->language)) {
        const auto record = RecordDecoding::decode<SummaryCnListForPaas>(outcome);
        if (!record)
            return fail(pass, record.failure());
        summary = record->data ? record->data->summary : std::nullopt;
    } else {
        const auto record = RecordDecoding::decode<AISummaryListEn>(outcome);
        if (!record)
            return fail(pass, record.failure());
        summary = record->data;
    }
    // An answer that decodes but has no summary ends the run with missingData.
    if (!summary)
        return fail(pass, {ServiceFailure::Kind::missingData, {}});
    emit summaryReady(*summary);
    // After an English run the page is idle already; this returns it to idle once more.
    m_running = false;
    emit idle();
}
