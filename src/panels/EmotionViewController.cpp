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
QFrame *makeContainer(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    identify(frame, name);
    return frame;
}

// Charts sit 5 points below their container's top and fill the rest.
void pin(QWidget *chart, QFrame *container)
{
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(chart);
}
} // namespace

EmotionViewController::EmotionViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("emotionVCID"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    topView = makeContainer(this, QStringLiteral("topView"));
    auto *topLayout = new QHBoxLayout(topView);
    topLayout->setContentsMargins(12, 6, 8, 0);
    closeButton = new QPushButton(L("panelCloseEmotion"), topView);
    identify(closeButton, QStringLiteral("closeButton"), L("panelCloseEmotion"));
    closeButton->setCursor(Qt::PointingHandCursor);
    topLayout->addStretch(1);
    topLayout->addWidget(closeButton);
    connect(closeButton, &QPushButton::clicked, this, &EmotionViewController::closeRequested);

    progressView = makePanelProgress(this);

    pieView = makeContainer(this, QStringLiteral("pieView"));
    pieChartView = new QChartView(new QChart, pieView);
    identify(pieChartView, QStringLiteral("pieChartView"), L("emotionanalysis"));
    pieChartView->setRenderHint(QPainter::Antialiasing);
    pieChartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pieChartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pieChartView->setMinimumHeight(260);
    pin(pieChartView, pieView);

    funnelView = makeContainer(this, QStringLiteral("funnelView"));
    fatherFunnelView = makeContainer(funnelView, QStringLiteral("fatherFunnelView"));
    auto *funnelLayout = new QVBoxLayout(funnelView);
    funnelLayout->setContentsMargins(0, 0, 0, 0);
    funnelLayout->addWidget(fatherFunnelView);
    funnelChartView = new FunnelChartView(fatherFunnelView);
    identify(funnelChartView, QStringLiteral("funnelChartView"), L("Readingefficiency"));
    pin(funnelChartView, fatherFunnelView);

    layout->addWidget(topView);
    layout->addWidget(progressView);
    layout->addWidget(pieView, 1);
    layout->addWidget(funnelView, 1);

    EventCenter::instance().observe(AppEvents::requestEmotion, this, [this](const AppEvent &event) {
        // Without a text there is nothing to measure: the charts stay as they are.
        if (event.payload.value(AppEvents::contentKey).typeId() != QMetaType::QString)
            return;
        requestEmotion(event.content());
    });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &EmotionViewController::appleInterfaceThemeChanged);
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
}

void EmotionViewController::requestEmotion(const QString &text)
{
    progressView->show();
    pieChartView->hide();
    funnelChartView->hide();
    RequestTarget target = RewriteAPI::emotion(text, text, SharedValues::instance().panelLanguage);
    target.timeoutMs = emotionTimeoutMs;
    // The answer has the shape of the path that answered it: "/sentiment" answers the
    // Chinese record, "/sentimentEn" the English one.
    const bool chineseRecord = target.path == QLatin1String("/sentiment");
    ServiceClient::send(target, this, [this, text, chineseRecord](const ServiceOutcome &outcome) {
        emotionAnswered(outcome, text, chineseRecord);
    });
}

void EmotionViewController::emotionAnswered(const ServiceOutcome &outcome, const QString &text,
                                            bool chineseRecord)
{
    if (!outcome || !RecordDecoding::isText(*outcome)) {
        showCharts();
        showAlert(FailureAlerts::standard(outcome ? ServiceFailure{ServiceFailure::Kind::notText, {}}
                                                  : outcome.failure()));
        return;
    }
    if (chineseRecord) {
        const auto record = RecordMapping::fromJson<EmotionModel>(outcome->body);
        if (!record) {
            showAlert(FailureAlerts::standard(ServiceFailure{ServiceFailure::Kind::notRecord, {}}));
            showCharts();
            return;
        }
        positive_probs = record->positive_probs;
        negative_probs = record->negative_probs;
    } else {
        const auto record = RecordMapping::fromJson<SimilarityModelEn>(outcome->body);
        if (!record) {
            showAlert(FailureAlerts::standard(ServiceFailure{ServiceFailure::Kind::notRecord, {}}));
            showCharts();
            return;
        }
        positive_probs = record->POS;
        negative_probs = record->NEG;
    }
    drawPie();
    identifyLanguage(text);
    requestQuality(text);
    showCharts();
}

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
        SharedValues::instance().panelLanguage = language;
        emit languageIdentified(language);
    });
    watcher->setFuture(PanelLanguageIdentification::identifyInBackground(text));
}

void EmotionViewController::requestQuality(const QString &text)
{
    RequestTarget target = RewriteAPI::quality(text, text, SharedValues::instance().panelLanguage);
    target.timeoutMs = qualityTimeoutMs;
    ServiceClient::send(target, this, [this](const ServiceOutcome &outcome) { qualityAnswered(outcome); });
}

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
    duration4Read = record ? record->duration4Read : std::nullopt;
    duration4Aloud = record ? record->duration4Aloud : std::nullopt;
    drawFunnel();
    showCharts();
}

void EmotionViewController::showCharts()
{
    pieChartView->show();
    funnelChartView->show();
    progressView->hide();
}

void EmotionViewController::drawPie()
{
    QChart *chart = pieChartView->chart();
    chart->removeAllSeries();
    const QColor text = isDarkModel ? QColor(Qt::white) : QColor(Qt::black);
    chart->setBackgroundBrush(isDarkModel ? QColor(53, 55, 62) : QColor(Qt::white));
    // Title over subtitle, sized like the funnel's.
    chart->setTitle(
        QStringLiteral("<div style=\"text-align:center\"><span style=\"font-size:large\">%1</span>"
                       "<br>%2</div>")
            .arg(L("emotionanalysis").toHtmlEscaped(), L("Contentsentimentjudgment").toHtmlEscaped()));
    chart->setTitleBrush(text);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    pieSeries = new QPieSeries;
    pieSeries->setName(L("Affectivefactor"));
    pieSeries->setHoleSize(0.8 * 0.5);
    pieSeries->setPieSize(0.5); // room for the labels beside the ring
    // A missing (or unusable) share draws as nothing rather than as a made-up figure.
    const auto drawn = [](std::optional<float> share) {
        return share && std::isfinite(*share) && *share > 0.0f ? double(*share) : 0.0;
    };
    pieSeries->append(L("Positive"), drawn(positive_probs));
    pieSeries->append(L("Negative"), drawn(negative_probs));
    // The English record leaves a neutral share out: the ring keeps its room, unlabelled,
    // so 13 % positive does not fill the whole ring.
    const double rest = 1.0 - drawn(positive_probs) - drawn(negative_probs);
    if (rest > 0.005) {
        QPieSlice *neutral = pieSeries->append(QString(), rest);
        neutral->setBrush(isDarkModel ? QColor(90, 92, 100) : QColor(220, 221, 225));
        neutral->setLabelVisible(false);
    }
    const QColor fills[2] = {QColor(66, 81, 245), QColor(236, 112, 99)};
    for (int i = 0; i < 2; ++i) {
        QPieSlice *slice = pieSeries->slices().at(i);
        slice->setBrush(fills[i]);
        slice->setLabelVisible(true);
        slice->setLabelColor(text);
        const std::optional<float> share = i == 0 ? positive_probs : negative_probs;
        slice->setLabel(
            slice->label() + QStringLiteral(" ") +
            (share ? QString::number(*share * 100.0, 'f', 0) + QStringLiteral(" %") : QStringLiteral("-")));
        connect(slice, &QPieSlice::hovered, slice, [slice](bool on) { slice->setExploded(on); });
    }
    chart->addSeries(pieSeries);
}

void EmotionViewController::drawFunnel()
{
    funnelChartView->draw({L("Readingefficiency"), L("Effectprediction"), L("Estimatedduration"), L("minute"),
                           L("Readingtime"), L("Readingduration"), duration4Read, duration4Aloud,
                           isDarkModel});
}

void EmotionViewController::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

void EmotionViewController::applyAppearance(bool dark)
{
    isDarkModel = dark;
    for (QWidget *view :
         std::initializer_list<QWidget *>{this, topView, pieView, pieChartView, fatherFunnelView, funnelView})
        paintSurface(view, dark);
    // Around the chart's own background the view shows the panel's colour.
    pieChartView->setBackgroundBrush(AppColors::surface(dark));
    const QColor text = AppColors::textColor(dark);
    closeButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: rgb(%1, %2, %3); "
                       "border: 0.5px solid rgb(%1, %2, %3); border-radius: 4px; "
                       "padding: 3px 12px; }")
            .arg(text.red())
            .arg(text.green())
            .arg(text.blue()));
    drawPie();
    drawFunnel();
}
