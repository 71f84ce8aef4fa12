/*
 * Runs one list-page job: start() checks the input with RunCheck, numbers the run, starts pacing
 * and sends language detection. The answer either stores the language in SharedValues and routes
 * the text on through detected(), or stops the run with an alert. Run numbers let a late failure
 * of a cancelled run be reported as cancelled, and keep that run from stopping a newer run's
 * pacing.
 */
#include "rewrite/ListRun.h"

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "rewrite/ListProgress.h"
#include "rewrite/RunCheck.h"
#include "service/FailureAlerts.h"
#include "service/LanguageDetection.h"
#include "service/ServiceClient.h"

#include <cstdio>

namespace {
// Values of SharedValues::selectedPage(), the same numbers RunCheck tests.
constexpr int rewriteTool = 1;
constexpr int summaryTool = 2;
constexpr int duplicateTool = 3;
} // namespace

ListRun::ListRun(QObject *page, ListProgress *progress) : QObject(page), m_page(page), m_progress(progress) {}

bool ListRun::start(const QString &inputText)
{
    const SharedValues &values = SharedValues::instance();
    const int tool = values.selectedPage();
    if (const auto refusal = RunCheck::refusal(tool, characterCount(inputText), values.isDuplicateChecking(),
                                               values.isSummarizing())) {
        showAlert(QStringLiteral("TipsTitle"), *refusal);
        return false;
    }

    // Cancelling first raises m_cancelledUpTo to the previous run: after runs 1 and 2, a late
    // failure of run 1 counts as cancelled while one of run 2 does not.
    cancel();
    const quint64 run = ++m_latestRun;
    m_progress->startRun();
    if (tool == summaryTool)
        EventCenter::instance().post(AppEvents::loadSummary, m_page, contentPayload(inputText));
    else if (tool == duplicateTool)
        EventCenter::instance().post(AppEvents::loadDuplicate, m_page, contentPayload(inputText));
    else
        emit started();

    // Only the rewrite tool detects on the raw input; the panel tools detect on cleanText's
    // result, though inputText itself is what gets routed on.
    const QString detectionText = tool == rewriteTool ? inputText : cleanText(inputText);
    m_requests.append(LanguageDetection::detect(
        detectionText, this, [this, run, tool, inputText](const ServiceResult<QString> &language) {
            if (!language) {
                const ServiceFailure &failure = language.failure();
                if (failure.code() != 0) {
                    std::printf("%d\n", failure.code());
                    std::fflush(stdout);
                }
                stop(run);
                // The bool tells FailureAlerts whether this run had been cancelled when its
                // failure arrived.
                showAlert(FailureAlerts::listDetection(failure, run <= m_cancelledUpTo));
                return;
            }
            SharedValues &values = SharedValues::instance();
            // The language is stored before detected() checks it, so "other" is stored too.
            if (tool == rewriteTool)
                values.setRewriteLanguage(*language);
            else
                values.setPanelLanguage(*language);
            detected(run, tool, inputText, *language);
        }));
    return true;
}

void ListRun::cancel()
{
    m_cancelledUpTo = m_latestRun;
    ServiceClient::cancelAll(m_requests);
}

bool ListRun::isDetecting() const
{
    for (const Cancellable &request : m_requests)
        if (request)
            return true;
    return false;
}

void ListRun::stop(quint64 run)
{
    // A cancelled run stops quietly beside a newer one, whose pacing goes on.
    if (run == m_latestRun)
        m_progress->stopRun();
    emit stopped();
}

void ListRun::detected(quint64 run, int tool, const QString &text, const QString &language)
{
    // A detected "other" ends the run like a failure, with the "lang" key under "TipsTitle".
    if (language == QLatin1String("other")) {
        stop(run);
        showAlert(QStringLiteral("TipsTitle"), QStringLiteral("lang"));
        return;
    }
    if (tool == duplicateTool)
        EventCenter::instance().post(AppEvents::requestDuplicate, m_page, contentPayload(text));
    else if (tool == summaryTool)
        EventCenter::instance().post(AppEvents::requestSummary, m_page, contentPayload(text));
    else
        emit handOffRequested(text);
}
