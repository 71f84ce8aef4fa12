/*
 * Builds the emotion panel and runs its chain of requests. An AppEvents::requestEmotion event
 * carrying a string shows the progress bar and sends the sentiment request. A decoded answer fills
 * the two shares and redraws the ring, then starts a background language identification and the
 * quality request, whose reading times feed the funnel. Each answer path ends in showCharts, which
 * hides the progress bar again. Appearance changes repaint the surfaces and redraw both charts
 * from the stored figures without asking the service again.
 */
#include "panels/EmotionViewController.h"

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "panels/PanelLanguageIdentification.h"
#include "panels/PanelSurface.h"
#include "service/EmotionModel.h"
#include "service/FailureAlerts.h"
#include "service/KeyWordModel.h"
#include "service/RecordDecoding.h"
#include "service/RecordMapping.h"
#include "service/RewriteAPI.h"
#include "service/ServiceClient.h"
#include "service/SimilarityModelEn.h"

#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// A frame carrying its identification name; the caller gives it a layout.
QFrame *makeContainer(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    identify(frame, name);
    return frame;
}

// Charts sit 5 points below their container's top and fill the rest.
void pin(QWidget *chart, QFrame *container)
{
    // The new layout installs itself on the container, so each container is pinned once; a second
    // layout would not be taken.
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(chart);
}
} // namespace

// Stacks the close bar, the progress bar, the ring and the funnel top to bottom; the ring and the
// funnel share the leftover height equally through their stretch factors of 1.
EmotionViewController::EmotionViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("emotionVCID"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_topView = makeContainer(this, QStringLiteral("topView"));
    auto *topLayout = new QHBoxLayout(m_topView);
    topLayout->setContentsMargins(12, 6, 8, 0);
    m_closeButton = new QPushButton(L("panelCloseEmotion"), m_topView);
    identify(m_closeButton, QStringLiteral("closeButton"), L("panelCloseEmotion"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    topLayout->addStretch(1);
    topLayout->addWidget(m_closeButton);
    // The panel does not close itself: the click is only forwarded as closeRequested.
    connect(m_closeButton, &QPushButton::clicked, this, &EmotionViewController::closeRequested);

    m_progressView = makePanelProgress(this);

    m_pieView = makeContainer(this, QStringLiteral("pieView"));
    m_pieChartView = new QChartView(new QChart, m_pieView);
    identify(m_pieChartView, QStringLiteral("pieChartView"), L("emotionanalysis"));
    m_pieChartView->setRenderHint(QPainter::Antialiasing);
    m_pieChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pieChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pieChartView->setMinimumHeight(260);
    pin(m_pieChartView, m_pieView);

    m_funnelView = makeContainer(this, QStringLiteral("funnelView"));
    // The funnel sits in an inner frame inside m_funnelView; applyAppearance paints both frames.
    m_fatherFunnelView = makeContainer(m_funnelView, QStringLiteral("fatherFunnelView"));
    auto *funnelLayout = new QVBoxLayout(m_funnelView);
    funnelLayout->setContentsMargins(0, 0, 0, 0);
    funnelLayout->addWidget(m_fatherFunnelView);
    m_funnelChartView = new FunnelChartView(m_fatherFunnelView);
    identify(m_funnelChartView, QStringLiteral("funnelChartView"), L("Readingefficiency"));
    pin(m_funnelChartView, m_fatherFunnelView);

    layout->addWidget(m_topView);
    layout->addWidget(m_progressView);
    layout->addWidget(m_pieView, 1);
    layout->addWidget(m_funnelView, 1);

    // Any event that carries a string starts a new measurement, even while an earlier one is still
    // pending.
    EventCenter::instance().observe(AppEvents::requestEmotion, this, [this](const AppEvent &event) {
        // Without a text there is nothing to measure: the charts stay as they are.
        if (event.payload.value(AppEvents::contentKey).typeId() != QMetaType::QString)
            return;
        requestEmotion(event.content());
    });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &EmotionViewController::appleInterfaceThemeChanged);
    // The first appearance comes from the launch check; later changes go through
    // appleInterfaceThemeChanged, which reads the settings check instead. applyAppearance also
    // draws both charts, so they show the default figures before any request.
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
}

void EmotionViewController::requestEmotion(const QString &text)
{
    // The charts are hidden while the request is out; every branch of emotionAnswered shows them
    // again.
    m_progressView->show();
    m_pieChartView->hide();
    m_funnelChartView->hide();
    // The same text fills both text arguments of the request.
    RequestTarget target = RewriteAPI::emotion(text, text, SharedValues::instance().panelLanguage());
    target.timeoutMs = emotionTimeoutMs;
    // The answer has the shape of the path that answered it: "/sentiment" answers the
    // Chinese record, "/sentimentEn" the English one.
    const bool chineseRecord = target.path == QLatin1String("/sentiment");
    // The flag travels with the callback because the answer body itself does not say which record
    // it is.
    ServiceClient::send(target, this, [this, text, chineseRecord](const ServiceOutcome &outcome) {
        emotionAnswered(outcome, text, chineseRecord);
    });
}

// On any failure the previous shares stay and the ring is not redrawn. A transport failure is
// reported with its own failure; a successful answer whose body is not text is reported as
// notText.
void EmotionViewController::emotionAnswered(const ServiceOutcome &outcome, const QString &text,
                                            bool chineseRecord)
{
    if (!outcome || !RecordDecoding::isText(*outcome)) {
        showCharts();
        showAlert(FailureAlerts::standard(outcome ? ServiceFailure{ServiceFailure::Kind::notText, {}}
                                                  : outcome.failure()));
        return;
    }
    // Both records end up in the same two shares: positive_probs and negative_probs from the
    // Chinese record, POS and NEG from the English one.
    if (chineseRecord) {
        const auto record = RecordMapping::fromJson<EmotionModel>(outcome->body);
        if (!record) {
            showAlert(FailureAlerts::standard(ServiceFailure{ServiceFailure::Kind::notRecord, {}}));
            showCharts();
            return;
        }
        m_positive_probs = record->positive_probs;
        m_negative_probs = record->negative_probs;
    } else {
        const auto record = RecordMapping::fromJson<SimilarityModelEn>(outcome->body);
        if (!record) {
            showAlert(FailureAlerts::standard(ServiceFailure{ServiceFailure::Kind::notRecord, {}}));
            showCharts();
            return;
        }
        m_positive_probs = record->POS;
        m_negative_probs = record->NEG;
    }
    // Only a decoded record reaches this point: the ring is redrawn, then the language
    // identification and the quality request start, and the charts show at once while the funnel
    // waits for its own answer.
    drawPie();
    identifyLanguage(text);
    requestQuality(text);
    showCharts();
}

// Each call takes the next number. Example: text A takes 1, text B takes 2; if A's identification
// finishes after B's has started, 1 differs from 2 and A's result is dropped. The watcher is
// deleted in either case.
void EmotionViewController::identifyLanguage(const QString &text)
{
    // Off the main thread; only the latest identification writes its answer.
    const quint64 identification = ++m_latestIdentification;
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, identification] {
        watcher->deleteLater();
        if (identification != m_latestIdentification)
            return;
        const QString language = watcher->result();
        // The written panelLanguage is what later requests read through SharedValues; the quality
        // request sent right after this call is already out and reads the value held before.
        SharedValues::instance().setPanelLanguage(language);
        emit languageIdentified(language);
    });
    watcher->setFuture(PanelLanguageIdentification::identifyInBackground(text));
}

void EmotionViewController::requestQuality(const QString &text)
{
    RequestTarget target = RewriteAPI::quality(text, text, SharedValues::instance().panelLanguage());
    target.timeoutMs = qualityTimeoutMs;
    ServiceClient::send(target, this, [this](const ServiceOutcome &outcome) { qualityAnswered(outcome); });
}

// A transport failure is silent and leaves the funnel as it was; a body that is not text raises an
// alert; a body that does not decode clears both durations, so the funnel shows "-" for each.
void EmotionViewController::qualityAnswered(const ServiceOutcome &outcome)
{
    // The reading figures are extra: without them the funnel keeps its defaults.
    if (!outcome) {
        showCharts();
        return;
    }
    if (!RecordDecoding::isText(*outcome)) {
        showCharts();
        showAlert(FailureAlerts::standard(ServiceFailure{ServiceFailure::Kind::notText, {}}));
        return;
    }
    const auto record = RecordMapping::fromJson<KeyWordModel>(outcome->body);
    m_duration4Read = record ? record->duration4Read : std::nullopt;
    m_duration4Aloud = record ? record->duration4Aloud : std::nullopt;
    drawFunnel();
    showCharts();
}

void EmotionViewController::showCharts()
{
    m_pieChartView->show();
    m_funnelChartView->show();
    m_progressView->hide();
}

// Rebuilds the ring from scratch on every call, from the stored shares and the current dark flag;
// removeAllSeries deletes the previous series, and addSeries hands the new one to the chart.
void EmotionViewController::drawPie()
{
    QChart *chart = m_pieChartView->chart();
    chart->removeAllSeries();
    const QColor text = m_isDarkModel ? QColor(Qt::white) : QColor(Qt::black);
    chart->setBackgroundBrush(m_isDarkModel ? QColor(53, 55, 62) : QColor(Qt::white));
    // Title over subtitle, sized like the funnel's.
    chart->setTitle(
        QStringLiteral("<div style=\"text-align:center\"><span style=\"font-size:large\">%1</span>"
                       "<br>%2</div>")
            .arg(L("emotionanalysis").toHtmlEscaped(), L("Contentsentimentjudgment").toHtmlEscaped()));
    chart->setTitleBrush(text);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    m_pieSeries = new QPieSeries;
    m_pieSeries->setName(L("Affectivefactor"));
    // A hole of 0.4 inside a pie of 0.5 leaves a thin ring.
    m_pieSeries->setHoleSize(0.8 * 0.5);
    m_pieSeries->setPieSize(0.5); // room for the labels beside the ring
    // A missing (or unusable) share draws as nothing rather than as a made-up figure.
    const auto drawn = [](std::optional<float> share) {
        // Example: nullopt, NaN, 0 and -0.1 all draw as 0; 0.13 draws as 0.13.
        return share && std::isfinite(*share) && *share > 0.0f ? double(*share) : 0.0;
    };
    m_pieSeries->append(L("Positive"), drawn(m_positive_probs));
    m_pieSeries->append(L("Negative"), drawn(m_negative_probs));
    // The English record leaves a neutral share out: the ring keeps its room, unlabelled,
    // so 13 % positive does not fill the whole ring.
    const double rest = 1.0 - drawn(m_positive_probs) - drawn(m_negative_probs);
    if (rest > 0.005) {
        QPieSlice *neutral = m_pieSeries->append(QString(), rest);
        neutral->setBrush(m_isDarkModel ? QColor(90, 92, 100) : QColor(220, 221, 225));
        neutral->setLabelVisible(false);
    }
    // Positive and Negative were appended first, so indexes 0 and 1 are always those two; the
    // neutral slice at index 2 keeps the style set above.
    const QColor fills[2] = {QColor(66, 81, 245), QColor(236, 112, 99)};
    for (int i = 0; i < 2; ++i) {
        QPieSlice *slice = m_pieSeries->slices().at(i);
        slice->setBrush(fills[i]);
        slice->setLabelVisible(true);
        slice->setLabelColor(text);
        const std::optional<float> share = i == 0 ? m_positive_probs : m_negative_probs;
        // The label adds the raw share as a whole percentage, so 0.126 reads "Positive 13 %" and a
        // missing share reads "Positive -".
        slice->setLabel(
            slice->label() + QStringLiteral(" ") +
            (share ? QString::number(*share * 100.0, 'f', 0) + QStringLiteral(" %") : QStringLiteral("-")));
        // The connection lives on the slice, so it goes away with the series on the next redraw.
        connect(slice, &QPieSlice::hovered, slice, [slice](bool on) { slice->setExploded(on); });
    }
    chart->addSeries(m_pieSeries);
}

void EmotionViewController::drawFunnel()
{
    // The values fill Description in its field order: title, subtitle, seriesName, unit,
    // firstLabel, secondLabel, then the two durations and the dark flag; reordering the struct's
    // fields changes what each string becomes.
    m_funnelChartView->draw({L("Readingefficiency"), L("Effectprediction"), L("Estimatedduration"),
                             L("minute"), L("Readingtime"), L("Readingduration"), m_duration4Read,
                             m_duration4Aloud, m_isDarkModel});
}

void EmotionViewController::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

void EmotionViewController::applyAppearance(bool dark)
{
    // The flag is set first because drawPie and drawFunnel read it.
    m_isDarkModel = dark;
    for (QWidget *view : std::initializer_list<QWidget *>{this, m_topView, m_pieView, m_pieChartView,
                                                          m_fatherFunnelView, m_funnelView})
        paintSurface(view, dark);
    // Around the chart's own background the view shows the panel's colour.
    m_pieChartView->setBackgroundBrush(AppColors::surface(dark));
    const QColor text = AppColors::textColor(dark);
    // The close button's text and hairline border both take the appearance's text colour.
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: rgb(%1, %2, %3); "
                       "border: 0.5px solid rgb(%1, %2, %3); border-radius: 4px; "
                       "padding: 3px 12px; }")
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue()));
    // Redrawing from the stored figures lets a theme change recolour the charts without a new
    // request.
    drawPie();
    drawFunnel();
}
