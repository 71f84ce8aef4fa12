/*
 * Shows a summary for text sent through the event center. Every summary event first shows the
 * progress bar, sets the shared summarising flag and puts a "generating" message in the text view.
 * A request event with a string payload sends one timed service request and keeps its handle in
 * m_requests. The answer either fills the view or raises an alert, and endWaiting cancels what is
 * kept and clears the flag. Theme changes repaint all four surfaces.
 */
#include "panels/DetailViewController.h"

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "core/StringExtension.h"
#include "panels/PanelSurface.h"
#include "panels/PanelTextRules.h"
#include "service/AISummaryAPI.h"
#include "service/AISummaryListEn.h"
#include "service/FailureAlerts.h"
#include "service/RecordDecoding.h"
#include "service/ServiceClient.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cstdio>

DetailViewController::DetailViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("MDetailViewController"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_topView = makePanelBar(this, QStringLiteral("topView"));
    auto *topLayout = new QHBoxLayout(m_topView);
    topLayout->setContentsMargins(12, 0, 12, 0);
    m_progressView = makePanelProgress(m_topView);
    m_progressView->setFixedWidth(160);
    topLayout->addStretch(1);
    topLayout->addWidget(m_progressView, 0, Qt::AlignVCenter);

    // A plain text view: a summary of megabytes must not freeze the layout.
    auto *textView = new QPlainTextEdit(this);
    textView->setReadOnly(true);
    textView->setFrameShape(QFrame::NoFrame);
    textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView->document()->setDocumentMargin(12);
    identify(textView, QStringLiteral("summaryTextView"), L("panelSummary"));
    m_summaryTextView = textView;

    m_buttomView = makePanelBar(this, QStringLiteral("buttomView"));
    layout->addWidget(m_topView);
    layout->addWidget(m_summaryTextView, 1);
    layout->addWidget(m_buttomView);

    EventCenter &events = EventCenter::instance();
    // loadSummary only enters the waiting state; nothing is sent until requestSummary arrives.
    events.observe(AppEvents::loadSummary, this, [this](const AppEvent &) { enterWaiting(); });
    events.observe(AppEvents::requestSummary, this, [this](const AppEvent &event) {
        enterWaiting();
        // Without a text there is nothing to summarise: back to idle, no request.
        if (event.payload.value(AppEvents::contentKey).typeId() != QMetaType::QString) {
            endWaiting();
            return;
        }
        requestSummary(event.content());
    });
    // Hiding cancels what is pending and hides the progress bar, while the text shown stays.
    events.observe(AppEvents::hideSummary, this, [this](const AppEvent &) { endWaiting(); });

    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &DetailViewController::appleInterfaceThemeChanged);
    // The launch check decides the first colours; later changes go through
    // appleInterfaceThemeChanged, which reads the settings check instead.
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
}

void DetailViewController::enterWaiting()
{
    m_progressView->show();
    SharedValues::instance().setSummarizing(true);
    // The message replaces any earlier summary, so an old result is not shown while waiting.
    m_summaryTextView->setPlainText(L("Summarygenerating"));
}

void DetailViewController::requestSummary(const QString &text)
{
    // The service gets two texts: the trimmed text cut to its first 10000 user-perceived
    // characters as content, and the whole trimmed text as the second argument.
    const QString targetContent = trimSpacesThenLineBreaks(text);
    const QString content = prefix(targetContent, maximumContentLength);
    RequestTarget target = AISummaryAPI::summary(content, targetContent);
    target.timeoutMs = summaryTimeoutMs;
    const Cancellable handle = ServiceClient::send(
        target, this, [this](const ServiceOutcome &outcome) { summaryAnswered(outcome); });
    // A null handle means nothing is tracked, so it is not kept in m_requests.
    if (handle)
        m_requests.append(handle);
}

void DetailViewController::summaryAnswered(const ServiceOutcome &outcome)
{
    // A failed outcome prints its failure code to standard output, then goes through the same
    // decoding as any answer.
    if (!outcome) {
        std::printf("-----\n%d\n", outcome.failure().code());
        std::fflush(stdout);
    }
    // An answer without code 200 ends the wait too (with the network alert), so the
    // list page is never left refusing summaries.
    const ServiceResult<AISummaryListEn> record = RecordDecoding::decode<AISummaryListEn>(outcome);
    if (!record || !record->data) {
        endWaiting();
        // A decoded record with no data is reported as a missingData failure; a failed decode
        // reports its own failure.
        showAlert(FailureAlerts::summaryPanel(record ? ServiceFailure{ServiceFailure::Kind::missingData, {}}
                                                     : record.failure()));
        return;
    }
    // The shown summary is cut to 100000 characters before endWaiting, which keeps this text.
    m_summaryTextView->setPlainText(prefix(*record->data, maximumShownLength));
    endWaiting();
}

void DetailViewController::endWaiting()
{
    ServiceClient::cancelAll(m_requests);
    m_progressView->hide();
    SharedValues::instance().setSummarizing(false);
}

void DetailViewController::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

void DetailViewController::applyAppearance(bool dark)
{
    for (QWidget *view : std::initializer_list<QWidget *>{this, m_topView, m_summaryTextView, m_buttomView})
        paintSurface(view, dark);
}
