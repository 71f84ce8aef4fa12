#include "analysis/AnalysisRun.h"

#include "analysis/AnalysisRequestText.h"
#include "analysis/EditMarking.h"
#include "analysis/KeywordFilter.h"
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
#include "service/LanguageDetection.h"
#include "service/ServiceClient.h"
#include "service/SummaryCnListForPaas.h"

namespace {
QString language()
{
    return SharedValues::instance().analysisLanguage;
}

bool dark()
{
    return SharedValues::instance().isDarkAppearance;
}
} // namespace

AnalysisRun::AnalysisRun(TextSource text, QObject *parent) : QObject(parent), m_text(std::move(text)) {}

DecodeLadder AnalysisRun::ladder(quint64 run)
{
    DecodeLadder ladder;
    ladder.reset = [this, run] {
        finish(run);
    };
    return ladder;
}

void AnalysisRun::finish(quint64 run)
{
    if (!current(run))
        return;
    m_running = false;
    emit idle();
}

bool AnalysisRun::start()
{
    const quint64 run = ++m_run;
    m_running = true;
    emit started();
    LanguageDetection::detect(
        cleanText(m_text()), LanguageDetection::Page::analysis, ladder(run),
        [this, run](const QString &) {
            if (!current(run))
                return;
            // The language of this text decides, not that of the previous run: checking
            // the previous one would refuse every run after one unsupported text.
            static const QStringList supported = {QStringLiteral("en"), QStringLiteral("zh_chs"),
                                                  QStringLiteral("zh_cht")};
            if (!supported.contains(language())) {
                finish(run);
                showAlert("TipsTitle", "lang");
                return;
            }
            sendSentiment(run);
        },
        this);
    return true;
}

void AnalysisRun::sendSentiment(quint64 run)
{
    const auto texts =
        AnalysisRequestText::prepare(m_text(), AnalysisRequestText::Call::sentment, language());
    ServiceClient::send(
        AIForPaasApi::sentment(texts.content, texts.targetContent), this,
        [this, run](const ServiceOutcome &outcome) { sentimentAnswered(run, outcome); }, ladder(run).reset);
}

void AnalysisRun::sentimentAnswered(quint64 run, const ServiceOutcome &outcome)
{
    if (!current(run))
        return;
    std::optional<float> positive;
    std::optional<float> negative;
    const bool simplified = language() == QLatin1String("zh_chs");
    if (simplified) {
        const auto record = ladder(run).decode<AISentimentCNList>(outcome);
        if (!record)
            return;
        if (record->data) {
            positive = record->data->positive_prob;
            negative = record->data->negative_prob;
        }
    } else {
        const auto record = ladder(run).decode<AISentimentListEn>(outcome);
        if (!record)
            return;
        if (record->data) {
            positive = record->data->positive;
            negative = record->data->negative;
        }
    }
    const ChartScripts::Sentiment sentiment =
        ChartScripts::sentimentCall(positive, negative, simplified, dark());
    m_chartData = sentiment.chartData;
    m_domchartData = sentiment.domchartData;
    SharedValues::instance().lastSentimentChartData = m_chartData;
    SharedValues::instance().lastSentimentDomchartData = m_domchartData;
    emit sentimentReady(sentiment.call);
    sendWord(run);
}

void AnalysisRun::sendWord(quint64 run)
{
    const auto texts = AnalysisRequestText::prepare(m_text(), AnalysisRequestText::Call::word, language());
    ServiceClient::send(
        AIForPaasApi::word(texts.content, texts.targetContent), this,
        [this, run](const ServiceOutcome &outcome) { wordAnswered(run, outcome); }, ladder(run).reset);
}

void AnalysisRun::wordAnswered(quint64 run, const ServiceOutcome &outcome)
{
    if (!current(run))
        return;
    const auto record = ladder(run).decode<AIWordListCN>(outcome);
    if (!record)
        return;
    if (!record->data) {
        // Without a keyword list the run cannot go on; end it instead of waiting forever.
        finish(run);
        showAlert("Networkerror", "NetworkerrorString");
        return;
    }
    SharedValues &values = SharedValues::instance();
    values.itemArray = KeywordFilter::keptItems(*record->data);
    const auto counts = KeywordFilter::counts(values.itemArray);
    values.itemDic.clear();
    for (const auto &[word, count] : counts)
        values.itemDic.insert(word, count);
    emit keywordsReady(ChartScripts::wordCloudCall(counts, dark()));
    sendRead(run);
}

void AnalysisRun::sendRead(quint64 run)
{
    const auto texts = AnalysisRequestText::prepare(m_text(), AnalysisRequestText::Call::read, language());
    const int lang = language() == QLatin1String("en") ? 1 : 0;
    ServiceClient::send(
        AIForPaasApi::read(texts.content, lang, texts.targetContent), this,
        [this, run](const ServiceOutcome &outcome) { readAnswered(run, outcome); }, ladder(run).reset);
}

void AnalysisRun::readAnswered(quint64 run, const ServiceOutcome &outcome)
{
    if (!current(run))
        return;
    DecodeLadder unchecked = ladder(run);
    unchecked.checkCode = false;
    const bool chineseForm = language() == QLatin1String("zh_chs") || language() == QLatin1String("zh_cht");

    std::optional<float> score;
    QStringList fragments;
    std::optional<qint64> code;
    bool hasData = false;
    if (chineseForm) {
        const auto record = unchecked.decode<AIReadCNList>(outcome);
        if (!record)
            return;
        sendSummary(run);
        code = record->code;
        hasData = record->data.has_value();
        if (code == 200 && hasData) {
            m_readModel = record;
            ReadabilityFigures::latest() = ReadabilityFigures::from(*record);
            score = record->score;
            fragments = EditMarking::fragments(*record);
        }
    } else {
        const auto record = unchecked.decode<AIReadListEN>(outcome);
        if (!record)
            return;
        sendSummary(run);
        code = record->code;
        hasData = record->data.has_value();
        if (code == 200 && hasData) {
            m_readEnModel = record;
            ReadabilityFigures::latest() = ReadabilityFigures::from(*record);
            score = record->score;
            fragments = EditMarking::fragments(*record);
        }
    }
    if (code != 200) {
        finish(run);
        showAlert("Networkerror", "NetworkerrorString");
        return;
    }
    if (!hasData)
        return;
    emit readabilityReady(score, chineseForm, fragments);
    if (!chineseForm)
        finish(run);
}

void AnalysisRun::sendSummary(quint64 run)
{
    const auto texts = AnalysisRequestText::prepare(m_text(), AnalysisRequestText::Call::summary, language());
    const bool simplified = language() == QLatin1String("zh_chs");
    ServiceClient::send(
        AIForPaasApi::summary(texts.content, texts.targetContent), this,
        [this, run, simplified](const ServiceOutcome &outcome) {
            if (current(run))
                summaryAnswered(run, simplified, outcome);
        },
        ladder(run).reset);
}

void AnalysisRun::summaryAnswered(quint64 run, bool simplified, const ServiceOutcome &outcome)
{
    const DecodeLadder checked = ladder(run);
    std::optional<QString> summary;
    if (simplified) {
        const auto record = checked.decode<SummaryCnListForPaas>(outcome);
        if (!record)
            return;
        summary = record->data ? record->data->summary : std::nullopt;
    } else {
        const auto record = checked.decode<AISummaryListEn>(outcome);
        if (!record)
            return;
        summary = record->data;
    }
    if (!summary) {
        checked.rejectFormat();
        return;
    }
    emit summaryReady(*summary);
    // After an English run the page is idle already; this returns it to idle once more.
    m_running = false;
    emit idle();
}
