/*
 * Builds the Analyze page, restores whatever the shared LastAnalysis holds, then follows an
 * AnalysisRun and a TitleGeneration through their signals. Pressing the run button hands the
 * current text to the run. While a run is active, each pane shows a progress bar instead of its
 * result; the run's signals fill the panes, and `idle` shows them all again. The keyword and
 * readability tables are not fed by run signals: they follow LastAnalysis, which the run records
 * into. Every edit of the text is written back into LastAnalysis so the stored text always matches
 * the editor.
 */
#include "analysis/AnalysisVC.h"

#include "analysis/AnalysisProgress.h"
#include "analysis/AnalysisRun.h"
#include "analysis/EditMarking.h"
#include "analysis/LastAnalysis.h"
#include "analysis/ReadabilityModel.h"
#include "analysis/WordFrequencyModel.h"
#include "charts/ChartScripts.h"
#include "charts/ReadChartView.h"
#include "charts/SentimentChartView.h"
#include "charts/WordCloudChartView.h"
#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/AppImages.h"
#include "core/Appearance.h"
#include "core/ButtonLoadingIndicator.h"
#include "core/EventCenter.h"
#include "core/HintedTableView.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/PasteboardItems.h"
#include "core/SharedValues.h"
#include "core/ShortcutLineEdit.h"
#include "core/ShortcutTextEdit.h"
#include "core/StringExtension.h"
#include "importing/FileImportRoutine.h"
#include "importing/UrlImportRoutine.h"
#include "service/FailureAlerts.h"
#include "service/TitleGeneration.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScrollArea>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

// Category for failed word-cloud script evaluations, logged at info level by the `log` lambda in
// wireRun.
Q_LOGGING_CATEGORY(analysisLog, "quorvane.analysis.page")

namespace {
// Outline colour for the bordered panels, applied through setBorder.
const QColor kBorder = AppColors::calibrated(0.881, 0.866, 0.866);
// Outline colour of the three import and paste buttons, which keeps them apart from the filled run
// button.
const QColor kImportBorder = AppColors::calibrated(0.929, 0.914, 0.914);
const QColor kDarkSurface = AppColors::calibrated(0.16, 0.165, 0.186);
const QColor kLightPage = AppColors::calibrated(0.964, 0.969, 0.973);

// Auto-filled frame whose Window role setBackground later recolours; without auto fill the palette
// colour would not be painted.
QFrame *panel(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    identify(frame, name);
    frame->setAutoFillBackground(true);
    return frame;
}

// Both Window and Base are set because frames paint Window while text edits, tables and their
// viewports paint Base, so one call suits either kind of widget.
void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

// A thin border in the page's border colour around a panel or view.
void setBorder(QFrame *frame)
{
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, kBorder);
    frame->setPalette(palette);
}

// Progress bar for one pane, running 0 to 100 to match the values AnalysisProgress reports. It
// stays hidden until showPaneResult swaps it in for its view when a run starts.
QProgressBar *indicator(const QString &name, const QString &label, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    identify(bar, name, label);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    bar->setMaximumHeight(6);
    bar->hide();
    return bar;
}
} // namespace

// The run, title generator, progress and both table models are parented to the page, so they are
// deleted with it.
AnalysisVC::AnalysisVC(LastAnalysis &last, QWidget *parent)
    : QWidget(parent), m_last(last), m_run(new AnalysisRun(last, this)), m_title(new TitleGeneration(this)),
      m_progress(new AnalysisProgress(this)), m_wordFrequencyModel(new WordFrequencyModel(this)),
      m_readabilityModel(new ReadabilityModel(this))
{
    identify(this, QStringLiteral("analysisVC"));
    setAutoFillBackground(true);
    // Must come first: every later step reaches widgets that buildLayout creates, and the import
    // routines are handed the content editor.
    buildLayout();

    // 3. Import events, into the content view.
    m_urlImport = new UrlImportRoutine(contentTextView, this);
    // Both routines write imported text straight into the content editor, so the editor's
    // textChanged connection records it in LastAnalysis.
    m_fileImport = new FileImportRoutine(contentTextView, this);
    // Home-screen import events are routed here, while this page's own import buttons only emit
    // request signals for the shell.
    EventCenter::instance().observe(AppEvents::homeUrlimport, this,
                                    [this](const AppEvent &event) { urlImport(event.content()); });
    EventCenter::instance().observe(AppEvents::homeFileImport, this,
                                    [this](const AppEvent &) { homeFileImport(); });
    // 4. Buttons.
    for (OutlineButton *button : {fileImportButton, urlButton, copyButton}) {
        // The three import buttons start white with a light outline; applyAppearance then sets
        // their fill to the surface colour of the current appearance.
        button->setLayerBackgroundColor(Qt::white);
        button->outlineWithColor(kImportBorder);
    }
    analysisButton->setLayerBackgroundColor(AppColors::accent());
    analysisButton->outlineWithColor(AppColors::accent());
    analysisButton->setTitleColor(Qt::white);
    // 5, 6. Appearance.
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &AnalysisVC::appleInterfaceThemeChanged);
    // The flag returned here picks between the dark and light colours for the first paint.
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
    // 8. What the last page of this kind held.
    showLastAnalysis();
    // 9.
    updateCounts();
    // Wired last, so a run cannot report into panes that are not yet laid out or styled.
    wireRun();
}

AnalysisVC::~AnalysisVC() = default;

// Fills the editor, tables and charts from the state a previous page of this kind left behind.
void AnalysisVC::showLastAnalysis()
{
    // With no stored text the editor is left alone. Otherwise setPlainText fires textChanged,
    // which writes the same text back through updateCounts.
    if (!m_last.text().isEmpty())
        contentTextView->setPlainText(m_last.text());
    // Seeds the tables once, then keeps them in step through LastAnalysis signals. Run results
    // reach the tables only by this route.
    m_wordFrequencyModel->setKeywords(m_last.keywords(), m_last.keywordCounts());
    m_readabilityModel->setFigures(m_last.readability());
    connect(&m_last, &LastAnalysis::keywordsChanged, m_wordFrequencyModel, &WordFrequencyModel::setKeywords);
    connect(&m_last, &LastAnalysis::readabilityChanged, m_readabilityModel, &ReadabilityModel::setFigures);
    // The charts draw these once their pages have loaded.
    if (m_last.keywordsFound())
        wordCharView->setHtmlCall(
            ChartScripts::wordCloudCall(m_last.keywordCounts(), SharedValues::instance().isDarkAppearance()));
    // Each chart is drawn only if a value was stored, so a first visit shows empty charts.
    if (const std::optional<ReadabilityFigures> &figures = m_last.readability())
        readChartView->showScore(figures->score, figures->chineseForm);
    if (const std::optional<ChartScripts::Sentiment> &sentiment = m_last.sentiment())
        sentimentChartView->showSentiment(*sentiment);
}

// Builds the widget tree: a top bar of controls above a scroll area holding the text panes and a
// grid of charts and tables. It also connects buttons and editor signals to the page's slots.
void AnalysisVC::buildLayout()
{
    // Outer layout: the top bar stays fixed while everything below it scrolls.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);

    // Top bar: import, paste, title, run.
    topView = panel(QStringLiteral("topView"), this);
    setBorder(topView);
    auto *top = new QHBoxLayout(topView);
    top->setContentsMargins(10, 8, 10, 8);
    // Icons with their labels, as on the rewrite page.
    auto makeButton = [this](const QString &name, const QString &label) {
        // Each button is identified by object name and label, and shows the label as its text.
        auto *button = new OutlineButton(topView);
        identify(button, name, label);
        button->setText(label);
        button->setMinimumSize(36, 30);
        return button;
    };
    copyButton = makeButton(QStringLiteral("copyButton"), L("analysisPaste"));
    fileImportButton = makeButton(QStringLiteral("fileImportButton"), L("analysisImportFile"));
    urlButton = makeButton(QStringLiteral("urlButton"), L("analysisImportUrl"));
    ocrButton = makeButton(QStringLiteral("ocrButton"), L("analysisOcr"));
    ocrButton->hide(); // laid out, no behaviour yet
    aiTitleTextField = new ShortcutLineEdit(topView);
    identify(aiTitleTextField, QStringLiteral("aiTilteTextField"), L("analysisTitleField"));
    aiTitleTextField->setPlaceholderText(QStringLiteral("AI Title"));
    generateTitleButton = new QPushButton(L("GenerateTitle"), topView);
    identify(generateTitleButton, QStringLiteral("generateTitleButton"), L("GenerateTitle"));
    analysisButton = makeButton(QStringLiteral("analysisButton"), L("AI Analysis"));
    analysisButton->setText(L("AI Analysis"));
    analysisButton->setMnemonic(QLatin1Char('A'));
    analysisButton->setMinimumWidth(120);
    top->addWidget(copyButton);
    top->addWidget(fileImportButton);
    top->addWidget(urlButton);
    top->addWidget(ocrButton);
    top->addSpacing(12);
    // Stretch 1 lets the title field take all the spare width of the top bar; the buttons keep
    // their own sizes.
    top->addWidget(aiTitleTextField, 1);
    top->addWidget(generateTitleButton);
    top->addWidget(analysisButton);
    outer->addWidget(topView);

    // The scroll area resizes its body to fit, so the page only scrolls once the panes' minimum
    // sizes no longer fit.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("analysisScrollArea"));
    // Not a stop of its own in the tab order: it scrolls to whichever control takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("analysisBody"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(10);

    // Text and summary.
    auto *texts = new QHBoxLayout;
    // The content pane holds the editable text with its character count right-aligned beneath it.
    contentView = panel(QStringLiteral("contentView"), body);
    setBorder(contentView);
    auto *contentLayout = new QVBoxLayout(contentView);
    contentTextView = new ShortcutTextEdit(contentView);
    identify(contentTextView, QStringLiteral("contentTextView"), L("analysisContent"));
    contentTextView->setAcceptRichText(false);
    wordCountTextField = new QLabel(contentView);
    identify(wordCountTextField, QStringLiteral("wordCountTextField"));
    contentLayout->addWidget(contentTextView, 1);
    contentLayout->addWidget(wordCountTextField, 0, Qt::AlignRight);
    summaryView = panel(QStringLiteral("summaryView"), body);
    setBorder(summaryView);
    auto *summaryLayout = new QVBoxLayout(summaryView);
    summaryTextView = new ShortcutTextEdit(summaryView);
    identify(summaryTextView, QStringLiteral("summaryTextView"), L("analysisSummary"));
    summaryTextView->setPlaceholderText(L("analysisSummaryHint"));
    summaryIndicator =
        indicator(QStringLiteral("smarryIndicator"), L("analysisSummaryProgress"), summaryView);
    summaryWordCountTextField = new QLabel(summaryView);
    identify(summaryWordCountTextField, QStringLiteral("summaryWordCountTextField"));
    summaryLayout->addWidget(summaryTextView, 1);
    summaryLayout->addWidget(summaryIndicator);
    summaryLayout->addWidget(summaryWordCountTextField, 0, Qt::AlignRight);
    // Stretch 3 to 2: text and summary share spare width 60% to 40%.
    texts->addWidget(contentView, 3);
    texts->addWidget(summaryView, 2);
    // With stretch 2 here and 4 for the chart grid, spare height goes one third to the texts and
    // two thirds to the charts.
    bodyLayout->addLayout(texts, 2);

    // Charts and tables.
    bottomView = panel(QStringLiteral("buttomView"), body);
    setBorder(bottomView);
    // Grid of three chart panels and the keyword table. Each chart panel stacks its chart above
    // its progress bar.
    auto *grid = new QGridLayout(bottomView);
    grid->setSpacing(10);
    // Builds one chart panel; the readability panel is built the same way and later gets its table
    // appended below.
    auto chartPanel = [this](const QString &name, QWidget *chart, QProgressBar *bar) {
        QFrame *frame = panel(name, bottomView);
        // The readability panel sits flush with its table; the other panels are outlined.
        if (name != QLatin1String("readView"))
            setBorder(frame);
        auto *layout = new QVBoxLayout(frame);
        // Below this a chart has no room for its labels: the page scrolls instead.
        chart->setMinimumSize(200, 220);
        layout->addWidget(chart, 1);
        layout->addWidget(bar);
        return frame;
    };
    sentimentChartView = new SentimentChartView(bottomView);
    identify(sentimentChartView, QStringLiteral("sentMentCharView"), L("analysisSentimentChart"));
    sentimentIndicator =
        indicator(QStringLiteral("sentmentIndicator"), L("analysisSentimentProgress"), bottomView);
    sentimentView = chartPanel(QStringLiteral("sentmentView"), sentimentChartView, sentimentIndicator);
    wordCharView = new WordCloudChartView(bottomView);
    identify(wordCharView, QStringLiteral("wordCharView"), L("analysisWordCloud"));
    wordCloudIndicator =
        indicator(QStringLiteral("wordCloudIndicator"), L("analysisWordCloudProgress"), bottomView);
    wordCloudView = chartPanel(QStringLiteral("wordCloudView"), wordCharView, wordCloudIndicator);
    readChartView = new ReadChartView(bottomView);
    identify(readChartView, QStringLiteral("readChartView"), L("analysisReadabilityChart"));
    readIndicator = indicator(QStringLiteral("readIndicator"), L("analysisReadabilityProgress"), bottomView);
    readView = chartPanel(QStringLiteral("readView"), readChartView, readIndicator);

    wordFrequencyView = panel(QStringLiteral("wordFrequencyView"), bottomView);
    setBorder(wordFrequencyView);
    auto *frequencyLayout = new QVBoxLayout(wordFrequencyView);
    auto *frequencyTable = new HintedTableView(wordFrequencyView);
    frequencyTable->setEmptyHint(L("analysisKeywordsHint"));
    wordFrequencyTableview = frequencyTable;
    identify(wordFrequencyTableview, QStringLiteral("wordFrequencyTableview"), L("analysisWordFrequency"));
    wordFrequencyTableview->setModel(m_wordFrequencyModel);
    frequencyLayout->addWidget(wordFrequencyTableview);
    // The readability table goes into the read panel's own vertical layout, below its chart and
    // progress bar, so the grid places them together.
    readTableview = new QTableView(readView);
    identify(readTableview, QStringLiteral("readTableview"), L("analysisReadabilityTable"));
    readTableview->setModel(m_readabilityModel);
    readTableview->setFrameShape(QFrame::NoFrame);
    readView->layout()->addWidget(readTableview);
    for (QTableView *table : {wordFrequencyTableview, readTableview}) {
        // Shared table setup: read-only, whole-row selection, and all columns stretched until the
        // lines below override some of them.
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setMinimumHeight(160);
    }
    // The keyword table's columns carry titles; the readability table's names are its rows.
    // Names, numbers and counts take the room they need; keywords and values the rest.
    readTableview->horizontalHeader()->hide();
    // Must follow the loop's Stretch setting: column 0 shrinks to its contents and the other
    // columns keep stretching.
    readTableview->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    QHeaderView *columns = wordFrequencyTableview->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Columns 0, 2 and 3 fit their contents; column 1 keeps the Stretch mode set in the loop above
    // and takes the remaining width.
    for (int column : {0, 2, 3})
        columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Row 0 holds sentiment and word cloud, row 1 the keyword table across both of those columns;
    // readability spans both rows in column 2.
    grid->addWidget(sentimentView, 0, 0);
    grid->addWidget(wordCloudView, 0, 1);
    grid->addWidget(readView, 0, 2, 2, 1);
    grid->addWidget(wordFrequencyView, 1, 0, 1, 2);
    // Equal column stretch keeps the three columns the same width whatever their contents.
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    bodyLayout->addWidget(bottomView, 4);

    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // Buttons call slots directly; the import buttons only emit requests.
    connect(analysisButton, &QPushButton::clicked, this, &AnalysisVC::analysis);
    connect(generateTitleButton, &QPushButton::clicked, this, &AnalysisVC::generateTitleAction);
    connect(copyButton, &QPushButton::clicked, this, &AnalysisVC::copyAction);
    connect(fileImportButton, &QPushButton::clicked, this, &AnalysisVC::importFileAction);
    connect(urlButton, &QPushButton::clicked, this, &AnalysisVC::urlAction);
    // Counting on every edit and selection change of the content.
    connect(contentTextView, &QTextEdit::textChanged, this, &AnalysisVC::updateCounts);
    // Cursor moves also recount, so the count label follows the selection as well as the text.
    connect(contentTextView, &QTextEdit::cursorPositionChanged, this, &AnalysisVC::updateCounts);
    connect(summaryTextView, &QTextEdit::textChanged, this, &AnalysisVC::updateCounts);
}

// Connects progress, run and title signals to the panes. The run's results fill the charts and
// summary; LastAnalysis feeds the tables.
void AnalysisVC::wireRun()
{
    connect(m_progress, &AnalysisProgress::valuesChanged, this, [this] {
        // Progress values are truncated to int for the bars; for example 42.7 shows as 42 out of
        // 100.
        summaryIndicator->setValue(int(m_progress->value(AnalysisProgress::summary)));
        sentimentIndicator->setValue(int(m_progress->value(AnalysisProgress::sentiment)));
        wordCloudIndicator->setValue(int(m_progress->value(AnalysisProgress::wordCloud)));
        readIndicator->setValue(int(m_progress->value(AnalysisProgress::read)));
    });
    // At the start of a run, every pane hides its result, shows its progress bar and starts its
    // progress.
    connect(m_run, &AnalysisRun::started, this, [this] {
        ButtonLoadingIndicator::show(analysisButton, L("Analysising"), Qt::white);
        for (int pane : {AnalysisProgress::summary, AnalysisProgress::sentiment, AnalysisProgress::wordCloud,
                         AnalysisProgress::read}) {
            showPaneResult(pane, false);
            m_progress->startPane(AnalysisProgress::Pane(pane));
        }
    });
    // Only failed evaluations are logged; successful ones are silent.
    auto log = [](const ScriptResult &r) {
        if (!r.ok)
            qCInfo(analysisLog).noquote() << r.error;
    };
    // Sentiment and word cloud end their own panes on arrival. Readability and summary stay on
    // their bars until `idle`.
    connect(m_run, &AnalysisRun::sentimentReady, this, [this](const ChartScripts::Sentiment &sentiment) {
        sentimentChartView->showSentiment(sentiment);
        showPaneResult(AnalysisProgress::sentiment, true);
        m_progress->stopPane(AnalysisProgress::sentiment);
    });
    connect(m_run, &AnalysisRun::keywordsReady, this, [this, log](const QString &call) {
        setTextColour(summaryTextView, SharedValues::instance().isDarkAppearance());
        // setHtmlCall keeps the call for when the chart page loads again, and evaluate draws it in
        // the page as it is now.
        wordCharView->setHtmlCall(call);
        wordCharView->evaluate(call, log);
        showPaneResult(AnalysisProgress::wordCloud, true);
        m_progress->stopPane(AnalysisProgress::wordCloud);
    });
    // The score goes to the gauge and the fragments are marked in the editor. The fragments are
    // searched for in the text as it stands now, not in the text the run was started with.
    connect(m_run, &AnalysisRun::readabilityReady, this,
            [this](std::optional<float> score, bool chineseForm, const QStringList &fragments) {
                readChartView->showScore(score, chineseForm);
                markEdits(fragments);
            });
    // The summary is written while its pane is still hidden; returnToIdle reveals it. The explicit
    // updateCounts refreshes the summary count label.
    connect(m_run, &AnalysisRun::summaryReady, this, [this](const QString &summary) {
        setTextColour(summaryTextView, SharedValues::instance().isDarkAppearance());
        summaryTextView->setPlainText(summary);
        updateCounts();
    });
    // Ending a run, finished or failed, restores the button and every pane.
    connect(m_run, &AnalysisRun::idle, this, &AnalysisVC::returnToIdle);

    // The title button shows a loading state from start to `finished`. A failure shows the
    // standard alert for its kind.
    connect(m_title, &TitleGeneration::started, this, [this] {
        ButtonLoadingIndicator::show(generateTitleButton, L("generate"), QColor(0, 122, 255));
    });
    connect(m_title, &TitleGeneration::titleReady, this,
            [this](const QString &title) { aiTitleTextField->setText(title); });
    connect(m_title, &TitleGeneration::finished, this,
            [this] { ButtonLoadingIndicator::remove(generateTitleButton, L("GenerateTitle")); });
    connect(m_title, &TitleGeneration::failed, this,
            [](const ServiceFailure &failure) { showAlert(FailureAlerts::standard(failure)); });
}

// Starts a run on the editor's current text. AnalysisRun drops answers from an earlier run once a
// new one starts.
void AnalysisVC::analysis()
{
    // Ignored only when a run is active and the button is disabled; in any other case a new run
    // starts and replaces any run still in progress.
    if (m_run->isRunning() && !analysisButton->isEnabled())
        return;
    m_run->start(contentTextView->toPlainText());
}

// Unlike analysis(), a press during title generation is always ignored, so only one title request
// runs at a time.
void AnalysisVC::generateTitleAction()
{
    if (m_title->isGenerating())
        return;
    m_title->start(contentTextView->toPlainText());
}

// Swaps a pane between its result view (`result` true) and its progress bar (false). Exactly one
// of the two is visible.
void AnalysisVC::showPaneResult(int pane, bool result)
{
    QWidget *view = nullptr;
    QProgressBar *bar = nullptr;
    switch (pane) {
    case AnalysisProgress::summary:
        view = summaryTextView;
        bar = summaryIndicator;
        break;
    case AnalysisProgress::sentiment:
        view = sentimentChartView;
        bar = sentimentIndicator;
        break;
    case AnalysisProgress::wordCloud:
        view = wordCharView;
        bar = wordCloudIndicator;
        break;
    // Any pane value not matched above, including read, falls to the readability chart.
    default:
        view = readChartView;
        bar = readIndicator;
        break;
    }
    view->setVisible(result);
    bar->setVisible(!result);
}

// Runs on success and failure alike, so panes whose answer never came show their earlier content
// again.
void AnalysisVC::returnToIdle()
{
    ButtonLoadingIndicator::remove(analysisButton, L("AI Analysis"));
    for (int pane : {AnalysisProgress::summary, AnalysisProgress::sentiment, AnalysisProgress::wordCloud,
                     AnalysisProgress::read}) {
        showPaneResult(pane, true);
        m_progress->stopPane(AnalysisProgress::Pane(pane));
    }
}

// Colours each fragment red where it first occurs in the editor's current text. Fragments no
// longer present are skipped.
void AnalysisVC::markEdits(const QStringList &fragments)
{
    // Example: text "The cat sat" with fragment "cat" gives start 4, length 3, so characters 4 to
    // 7 turn red.
    const QList<EditMarking::Range> ranges = EditMarking::ranges(contentTextView->toPlainText(), fragments);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    for (const EditMarking::Range &range : ranges) {
        QTextCursor cursor(contentTextView->document());
        cursor.setPosition(int(range.start));
        // KeepAnchor selects from start to start plus length, and setCharFormat applies red to
        // that selection.
        cursor.setPosition(int(range.start + range.length), QTextCursor::KeepAnchor);
        cursor.setCharFormat(red);
    }
}

// Runs on every edit, cursor move and summary change. Each call stores the full editor text in
// LastAnalysis as well as refreshing both count labels.
void AnalysisVC::updateCounts()
{
    const QString text = contentTextView->toPlainText();
    // This keeps LastAnalysis in step with the editor, so a later page of this kind shows the text
    // as the user left it.
    m_last.setText(text);
    wordCountTextField->setText(characterCountLabel(text));
    summaryWordCountTextField->setText(characterCountLabel(summaryTextView->toPlainText()));
}

void AnalysisVC::setTextColour(QTextEdit *view, bool dark)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, AppColors::textColor(dark));
    view->setPalette(palette);
}

// Replaces the editor text with pasted text when the clipboard gives any. An unsupported item
// shows the tips alert instead of the success alert.
void AnalysisVC::copyAction()
{
    const PasteboardItems::Result result =
        PasteboardItems::paste(PasteboardItems::items(QGuiApplication::clipboard()->mimeData()));
    // Text is placed even when part of the clipboard was unsupported; the unsupported alert
    // follows.
    if (result.text)
        contentTextView->setPlainText(*result.text);
    if (result.unsupported) {
        showAlert("TipsTitle", "PastedContentText");
        return;
    }
    showAlert("Pastesuccessfully", "contentsuccessfully");
    // The colour is reset only on a successful paste, which the early return above skips.
    setTextColour(contentTextView, SharedValues::instance().isDarkAppearance());
}

void AnalysisVC::importFileAction()
{
    emit fileImportRequested();
}

void AnalysisVC::urlAction()
{
    emit urlImportRequested();
}

// Reached through the home URL import event, with the address that event carries.
void AnalysisVC::urlImport(const QString &address)
{
    m_urlImport->run(address);
}

// Reached through the home file import event; the routine fills the content editor.
void AnalysisVC::homeFileImport()
{
    m_fileImport->run();
}

// Recomputes the dark flag on each theme change and restyles the whole page.
void AnalysisVC::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

// Restyles every panel, editor, table, label and icon for the given appearance. It can run any
// number of times because each call sets every colour again.
void AnalysisVC::applyAppearance(bool dark)
{
    // Only the page behind the panels uses the two fixed colours; everything else uses the shared
    // surface colour.
    setBackground(this, dark ? kDarkSurface : kLightPage);
    for (QWidget *panelView :
         std::initializer_list<QWidget *>{bottomView, contentView, summaryView, sentimentView, wordCloudView,
                                          wordFrequencyView, readView, topView})
        setBackground(panelView, AppColors::surface(dark));
    for (OutlineButton *button : {urlButton, copyButton, fileImportButton})
        button->setLayerBackgroundColor(AppColors::surface(dark));
    for (QWidget *view : std::initializer_list<QWidget *>{contentTextView, summaryTextView,
                                                          wordFrequencyTableview, readTableview})
        setBackground(view, AppColors::surface(dark));
    // Editors and tables paint through their viewports, so the viewports need the surface colour
    // too or their old colour shows through.
    for (QWidget *viewport : {contentTextView->viewport(), summaryTextView->viewport(),
                              wordFrequencyTableview->viewport(), readTableview->viewport()})
        setBackground(viewport, AppColors::surface(dark));
    setTextColour(contentTextView, dark);
    setTextColour(summaryTextView, dark);
    for (QWidget *label : std::initializer_list<QWidget *>{wordCountTextField, summaryWordCountTextField}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AppColors::textColor(dark));
        label->setPalette(palette);
    }
    // A fixed grey for the summary placeholder and the keyword table's hint, slightly lighter on
    // dark.
    const QColor hint = dark ? QColor(150, 150, 155) : QColor(140, 140, 140);
    for (QWidget *view : std::initializer_list<QWidget *>{summaryTextView, wordFrequencyTableview}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::PlaceholderText, hint);
        view->setPalette(palette);
    }
    // Tables get the appearance's text colour, and their headers a surface background and matching
    // title text.
    for (QTableView *table : {wordFrequencyTableview, readTableview}) {
        QPalette palette = table->palette();
        palette.setColor(QPalette::Text, AppColors::textColor(dark));
        table->setPalette(palette);
        // The column titles follow the appearance too.
        QPalette header = table->horizontalHeader()->palette();
        header.setColor(QPalette::Button, AppColors::surface(dark));
        header.setColor(QPalette::Window, AppColors::surface(dark));
        header.setColor(QPalette::ButtonText, AppColors::textColor(dark));
        table->horizontalHeader()->setPalette(header);
    }
    // All three import icons are drawn at 18 by 18.
    const QSize iconSize(18, 18);
    fileImportButton->setIcon(AppImages::icon(AppColors::imageName(QStringLiteral("import"), dark)));
    urlButton->setIcon(AppImages::icon(AppColors::imageName(QStringLiteral("url"), dark)));
    copyButton->setIcon(AppImages::icon(AppColors::imageName(QStringLiteral("paste"), dark)));
    // Each button stores the image name it was given for the current appearance in its "imageName"
    // property.
    for (OutlineButton *button : {fileImportButton, urlButton, copyButton}) {
        button->setIconSize(iconSize);
        button->setProperty("imageName",
                            AppColors::imageName(button == fileImportButton ? QStringLiteral("import")
                                                 : button == urlButton      ? QStringLiteral("url")
                                                                            : QStringLiteral("paste"),
                                                 dark));
    }
}
