/*
 * Builds the list page: a top bar of import and paste buttons with a run progress bar, a left
 * column with two source text views and the action buttons, and a right column with the rewrite
 * editor page, the title generator and the readability gauge and table. Two layouts share these
 * widgets: applyRewriteLayout shows the left text view and the right column, and applyPanelLayout
 * shows the other text view and hides the right column's panels. A run goes from modifyAction
 * through ListRun, which either hands the text to the editor page or stops with the hide events,
 * while readability goes through ReadabilityAnalysis to the gauge and the table. ListProgress
 * paces both progress bars.
 */
#include "rewrite/ItemListViewController.h"

#include "charts/ReadChartView.h"
#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/AppImages.h"
#include "core/BlueButton.h"
#include "core/ButtonLoadingIndicator.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/PasteboardItems.h"
#include "core/SharedValues.h"
#include "core/ShortcutTextEdit.h"
#include "core/StringExtension.h"
#include "importing/FileImportRoutine.h"
#include "importing/UrlImportRoutine.h"
#include "rewrite/EditorScripts.h"
#include "rewrite/ListProgress.h"
#include "rewrite/ListRun.h"
#include "rewrite/ReadabilityAnalysis.h"
#include "rewrite/ReadabilityTableModel.h"
#include "rewrite/RewriteEditorView.h"
#include "service/FailureAlerts.h"
#include "service/TitleGeneration.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWebEnginePage>

Q_LOGGING_CATEGORY(listPageLog, "quorvane.rewrite.list")

namespace {
const QColor kTextViewBorder = AppColors::calibrated(0.881, 0.866, 0.866);
const QColor kButtonOutline = AppColors::calibrated(0.929, 0.914, 0.914);
const QColor kDarkBorder = QColor(70, 72, 80);
constexpr int kPanelRadius = 6;

// The page colour behind the rounded panels, one shade away from their surface.
QColor pageBackground(bool dark)
{
    return dark ? AppColors::calibrated(0.21, 0.22, 0.245) : AppColors::calibrated(0.964, 0.969, 0.973);
}

QString rgb(const QColor &color)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// A rounded panel with a background and a hairline border.
void stylePanel(QFrame *panel, const QColor &background, const QColor &border, qreal borderWidth = 1)
{
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border: %3px solid %4; "
                                        "border-radius: %5px; }")
                             .arg(panel->objectName(), rgb(background))
                             .arg(borderWidth)
                             .arg(rgb(border))
                             .arg(kPanelRadius));
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette colours = widget->palette();
    colours.setColor(role, color);
    widget->setPalette(colours);
}

// No frame of its own: the surrounding panel draws the border.
ShortcutTextEdit *makeTextView(QWidget *parent)
{
    auto *view = new ShortcutTextEdit(parent);
    view->setFrameShape(QFrame::NoFrame);
    view->setPlaceholderText(L("TextPlaceholder"));
    QFont font = view->font();
    font.setPixelSize(15);
    view->setFont(font);
    return view;
}

QLabel *makeCaption(const QString &text, QWidget *parent)
{
    auto *caption = new QLabel(text, parent);
    QFont font = caption->font();
    font.setPixelSize(13);
    font.setBold(true);
    caption->setFont(font);
    return caption;
}
} // namespace

// m_run is given m_progress and the table model the name list and the analysis, so each of those
// must be built before its user.
ItemListViewController::ItemListViewController(QWidget *parent)
    : QWidget(parent), m_readnameArray{L("spell"), L("wordcount"), L("sentence"), L("Readingtime"),
                                       L("Readingduration")},
      m_progress(new ListProgress(this)), m_run(new ListRun(this, m_progress)),
      m_readability(new ReadabilityAnalysis(this)),
      m_readTableModel(new ReadabilityTableModel(m_readnameArray, m_readability, this)),
      m_title(new TitleGeneration(this))
{
    identify(this, QStringLiteral("ItemListViewController"));
    // A first value only; applyAppearance below sets it from the current theme.
    m_osAppearance = OSAppearance::light;
    setAutoFillBackground(true);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(12);
    page->addWidget(buildTopBar());
    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(buildLeftColumn(), 1);
    // Kept so updateRightColumn can hide the whole right half.
    m_rightColumn = buildRightColumn();
    body->addWidget(m_rightColumn, 1);
    page->addLayout(body, 1);

    otherScrollView->hide();
    // Light colours first; applyAppearance then replaces the backgrounds and outlines for the
    // current theme, while the border, width, radius and title colour of rightCopyButton are set
    // only here.
    styleButtons();
    auto &events = EventCenter::instance();
    events.observe(AppEvents::listcancel, this, [this](const AppEvent &) { m_run->cancel(); });
    // The editor view was created above, so it answers the appearance change first
    // and the page colours itself for the flag the view has just written.
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &ItemListViewController::appleInterfaceThemeChanged);
    // Must follow the build steps, since it styles every panel, label and button they create.
    applyAppearance();
    EventCenter::instance().observe(AppEvents::configCopyButton, this,
                                    [this](const AppEvent &) { configCopyButton(); });

    // One importer per text view, created once the views exist; fileImport and urlImport choose
    // between them.
    m_fileImportLeft = new FileImportRoutine(leftTextView, this);
    m_fileImportOther = new FileImportRoutine(otherTextView, this);
    m_urlImportLeft = new UrlImportRoutine(leftTextView, this);
    m_urlImportOther = new UrlImportRoutine(otherTextView, this);
    // The buttons only emit requests; the import itself runs when AppEvents::fileimport or
    // AppEvents::urlimport arrives.
    connect(fileImportButton, &QAbstractButton::clicked, this, &ItemListViewController::importFileAction);
    connect(urlButton, &QAbstractButton::clicked, this, &ItemListViewController::urlAction);
    events.observe(AppEvents::fileimport, this, [this](const AppEvent &) { fileImport(); });
    events.observe(AppEvents::urlimport, this, [this](const AppEvent &event) { urlImport(event.content()); });
    events.observe(AppEvents::loadIndicator, this, [this](const AppEvent &) { loadIndicator(); });
    events.observe(AppEvents::hideLoadIndicator, this, [this](const AppEvent &) { hideLoadIndicator(); });

    // Both views refresh the count and the run title on every cursor move and every edit.
    for (ShortcutTextEdit *view : {leftTextView, otherTextView}) {
        connect(view, &QTextEdit::cursorPositionChanged, this, &ItemListViewController::textSelectionChanged);
        connect(view, &QTextEdit::textChanged, this, &ItemListViewController::textSelectionChanged);
    }
    connect(modifyButton, &QAbstractButton::clicked, this, &ItemListViewController::modifyAction);
    connect(copyButton, &QAbstractButton::clicked, this, &ItemListViewController::copyAction);
    // copyButton's handler pastes from the clipboard, and rightCopyButton's handler copies the
    // panel text or reads the editor for readability.
    connect(rightCopyButton, &QAbstractButton::clicked, this, &ItemListViewController::pasteAction);
    connect(generateTitleButton, &QAbstractButton::clicked, this,
            &ItemListViewController::generateTitleAction);
    connect(emotionButton, &QAbstractButton::clicked, this, &ItemListViewController::emotionAction);

    connect(m_progress, &ListProgress::valuesChanged, this, &ItemListViewController::updateProgressValues);
    // A run switches the bar to a determinate 0 to 100 range, which updateProgressValues then
    // fills.
    connect(m_run, &ListRun::started, this, [this] {
        progressView->setRange(0, 100);
        progressView->show();
    });
    connect(m_run, &ListRun::stopped, this, [this] {
        hideRunIndicator();
        postHideEvents();
    });
    // In the rewrite layout the run ends by handing the text to the editor page.
    connect(m_run, &ListRun::handOffRequested, this, &ItemListViewController::handOff);
    connect(rwriteVueView, &RewriteEditorView::readabilityRequested, this,
            &ItemListViewController::startReadabilityAnalysis);
    connect(rwriteVueView, &RewriteEditorView::readabilityWaitEnded, this,
            &ItemListViewController::endReadabilityWait);
    // The gauge call is stored on the read view and evaluated at once; its result is only logged,
    // and the table reloads from the same analysis.
    connect(m_readability, &ReadabilityAnalysis::recordReady, this, [this](const QString &gaugeCall) {
        readView->setHtmlCall(gaugeCall);
        readView->evaluate(gaugeCall, [](const ScriptResult &result) {
            qCDebug(listPageLog) << "gauge:" << (result.ok ? result.value.toString() : result.error);
        });
        m_readTableModel->reload();
    });
    // In the panel layout the same button copies, so only page 1 resets its title here.
    connect(m_readability, &ReadabilityAnalysis::waitEnded, this, [this] {
        endReadabilityWait();
        // In the panel layout the same button copies: its title stays.
        if (SharedValues::instance().selectedPage() == 1) {
            rightCopyButton->setText(L("ReadabilityAnalysis"));
            rightCopyButton->setAccessibleName(L("ReadabilityAnalysis"));
        }
    });
    connect(m_title, &TitleGeneration::started, this, [this] {
        ButtonLoadingIndicator::show(generateTitleButton, L("generate"), QColor(0, 122, 255));
    });
    connect(m_title, &TitleGeneration::titleReady, this,
            [this](const QString &title) { targetContentCount->setText(title); });
    connect(m_title, &TitleGeneration::finished, this,
            [this] { ButtonLoadingIndicator::remove(generateTitleButton, L("GenerateTitle")); });
    connect(m_title, &TitleGeneration::failed, this,
            [](const ServiceFailure &failure) { showAlert(FailureAlerts::standard(failure)); });

    // Starts in the rewrite layout with "AI" as the run title and a count for the empty text.
    updateWordCount();
    applyRewriteLayout(L("AI"));
}

QWidget *ItemListViewController::buildTopBar()
{
    topView = new QFrame(this);
    identify(topView, QStringLiteral("topView"));
    auto *bar = new QHBoxLayout(topView);
    bar->setContentsMargins(12, 10, 12, 10);
    bar->setSpacing(10);

    fileImportButton = new OutlineButton(topView);
    identify(fileImportButton, QStringLiteral("fileImportButton"), L("ImportFileButton"));
    fileImportButton->setText(L("ImportFileButton"));
    urlButton = new OutlineButton(topView);
    identify(urlButton, QStringLiteral("urlButton"), L("ImportUrlButton"));
    urlButton->setText(L("ImportUrlButton"));
    copyButton = new OutlineButton(topView);
    identify(copyButton, QStringLiteral("copyButton"), L("PasteButton"));
    copyButton->setText(L("PasteButton"));
    // Alt+letter in every interface language (the menu bar has F, T and H).
    fileImportButton->setMnemonic(QLatin1Char('I'));
    urlButton->setMnemonic(QLatin1Char('W'));
    copyButton->setMnemonic(QLatin1Char('P'));
    for (OutlineButton *button : {fileImportButton, urlButton, copyButton}) {
        button->setIconSize(QSize(18, 18));
        bar->addWidget(button);
    }
    bar->addStretch(1);

    progressView = new QProgressBar(topView);
    identify(progressView, QStringLiteral("progressView"), L("ProgressLabel"));
    progressView->setRange(0, 100);
    progressView->setTextVisible(false);
    progressView->setFixedSize(160, 6);
    // Hidden until a run or a load starts.
    progressView->hide();
    bar->addWidget(progressView, 0, Qt::AlignVCenter);
    return topView;
}

QWidget *ItemListViewController::buildLeftColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    leftScrollView = new QFrame(column);
    identify(leftScrollView, QStringLiteral("leftScrollView"));
    leftTextView = makeTextView(leftScrollView);
    identify(leftTextView, QStringLiteral("leftTextView"), L("SourceText"));
    otherScrollView = new QFrame(column);
    identify(otherScrollView, QStringLiteral("otherScrollView"));
    otherTextView = makeTextView(otherScrollView);
    identify(otherTextView, QStringLiteral("oterTextView"), L("SourceText"));
    // Each source frame gets a caption above its text view; the captions are kept so
    // applyAppearance can recolour them.
    for (QFrame *scroll : {leftScrollView, otherScrollView}) {
        auto *inner = new QVBoxLayout(scroll);
        inner->setContentsMargins(12, 10, 4, 4);
        inner->setSpacing(6);
        QLabel *caption = makeCaption(L("SourceText"), scroll);
        m_captions.append(caption);
        inner->addWidget(caption);
        inner->addWidget(scroll == leftScrollView ? leftTextView : otherTextView, 1);
        layout->addWidget(scroll, 1);
    }

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    leftWordCountLabel = new QLabel(column);
    identify(leftWordCountLabel, QStringLiteral("leftWordCountLabel"));
    bottom->addWidget(leftWordCountLabel);
    bottom->addStretch(1);
    emotionButton = new OutlineButton(column);
    identify(emotionButton, QStringLiteral("emotionButton"), L("panelEmotionButton"));
    emotionButton->setText(L("panelEmotionButton"));
    emotionButton->setMinimumWidth(96);
    // Shown only by applyPanelLayout, and there only on page 2.
    emotionButton->hide();
    bottom->addWidget(emotionButton);
    rightCopyButton = new BlueButton(column);
    identify(rightCopyButton, QStringLiteral("rightCopyButton"), L("ReadabilityAnalysis"));
    rightCopyButton->setText(L("ReadabilityAnalysis"));
    rightCopyButton->setMinimumWidth(120);
    bottom->addWidget(rightCopyButton);
    modifyButton = new OutlineButton(column);
    identify(modifyButton, QStringLiteral("modifyButton"), L("AI"));
    modifyButton->setMinimumWidth(120);
    bottom->addWidget(modifyButton);
    // Letters every title of the two buttons has, in English ("Readability analysis", "Copy";
    // "AI Rewrite", "Summary", "Duplicate").
    rightCopyButton->setMnemonic(QLatin1Char('Y'));
    modifyButton->setMnemonic(QLatin1Char('A'));
    layout->addLayout(bottom);
    return column;
}

QWidget *ItemListViewController::buildRightColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // The rewrite editor page, in a rounded frame.
    m_editorFrame = new QFrame(column);
    m_editorFrame->setObjectName(QStringLiteral("rwriteVueFrame"));
    auto *editor = new QVBoxLayout(m_editorFrame);
    editor->setContentsMargins(1, 1, 1, 1);
    rwriteVueView = new RewriteEditorView(m_editorFrame);
    identify(rwriteVueView, QStringLiteral("rwriteVueView"), L("RewriteEditor"));
    rwriteVueView->setMinimumHeight(240);
    editor->addWidget(rwriteVueView);
    layout->addWidget(m_editorFrame, 3);

    // Title generator.
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    // An 18 by 18 icon slot; applyAppearance supplies the pixmap.
    targetSpiltLabel = new QLabel(column);
    identify(targetSpiltLabel, QStringLiteral("targetSpiltLabel"));
    targetSpiltLabel->setFixedSize(18, 18);
    targetSpiltLabel->setScaledContents(true);
    targetContentLabel = new QLabel(L("GeneratedTitleLabel"), column);
    identify(targetContentLabel, QStringLiteral("targetContentLabel"));
    targetContentCount = new QLabel(column);
    identify(targetContentCount, QStringLiteral("targetContentCount"));
    targetContentCount->setTextInteractionFlags(Qt::TextSelectableByMouse);
    targetContentCount->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    generateTitleButton = new OutlineButton(column);
    identify(generateTitleButton, QStringLiteral("generateTitleButton"), L("GenerateTitle"));
    generateTitleButton->setText(L("GenerateTitle"));
    generateTitleButton->setMnemonic(QLatin1Char('G'));
    titleRow->addWidget(targetSpiltLabel);
    titleRow->addWidget(targetContentLabel);
    titleRow->addWidget(targetContentCount, 1);
    titleRow->addWidget(generateTitleButton);
    layout->addLayout(titleRow);

    // Readability panel: gauge and table.
    readBottomView = new QFrame(column);
    identify(readBottomView, QStringLiteral("readButtomView"));
    auto *readLayout = new QHBoxLayout(readBottomView);
    readLayout->setContentsMargins(10, 10, 10, 10);
    readLayout->setSpacing(10);
    readView = new ReadChartView(readBottomView);
    // The gauge sits on the panel: nothing white shows while its page loads.
    readView->page()->setBackgroundColor(Qt::transparent);
    identify(readView, QStringLiteral("readView"), L("ReadabilityChart"));
    readView->setFixedSize(300, 210);
    readIndicator = new QProgressBar(readBottomView);
    identify(readIndicator, QStringLiteral("readIndicator"), L("ProgressLabel"));
    readIndicator->setRange(0, 100);
    readIndicator->setTextVisible(false);
    readIndicator->setFixedSize(300, 6);
    readIndicator->hide();
    readTableview = new QTableView(readBottomView);
    identify(readTableview, QStringLiteral("readTableview"), L("ReadabilityTable"));
    readTableview->setModel(m_readTableModel);
    readTableview->horizontalHeader()->hide();
    readTableview->verticalHeader()->hide();
    readTableview->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    readTableview->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    readTableview->verticalHeader()->setDefaultSectionSize(30);
    readTableview->setShowGrid(false);
    readTableview->setFrameShape(QFrame::NoFrame);
    readTableview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    readTableview->setSelectionBehavior(QAbstractItemView::SelectRows);
    readTableview->setSelectionMode(QAbstractItemView::SingleSelection);
    // One 30 pixel row per table row plus 2 for the edges, so five rows give 152 and no scrolling.
    readTableview->setFixedHeight(30 * m_readTableModel->rowCount() + 2);
    readLayout->addWidget(readView, 0);
    readLayout->addWidget(readIndicator, 0, Qt::AlignVCenter);
    readLayout->addWidget(readTableview, 1, Qt::AlignVCenter);
    layout->addWidget(readBottomView, 0);
    return column;
}

void ItemListViewController::styleButtons()
{
    for (OutlineButton *button :
         {fileImportButton, urlButton, copyButton, generateTitleButton, emotionButton}) {
        button->setLayerBackgroundColor(Qt::white);
        button->outlineWithColor(kButtonOutline);
    }
    modifyButton->setLayerBackgroundColor(AppColors::accent());
    modifyButton->outlineWithColor(AppColors::accent());
    rightCopyButton->setLayerBackgroundColor(Qt::white);
    rightCopyButton->setBorderColor(AppColors::accent());
    rightCopyButton->setBorderWidth(0.5);
    rightCopyButton->setCornerRadius(4);
    rightCopyButton->setTitleColor(AppColors::accent());
}

// readView is not in the list: showReadabilityWait decides between the gauge and its indicator
// from the stored waiting state.
void ItemListViewController::applyRewriteLayout(const QString &runTitle)
{
    modifyButton->setText(runTitle);
    modifyButton->setAccessibleName(runTitle);
    for (QWidget *shown :
         {static_cast<QWidget *>(leftScrollView), static_cast<QWidget *>(m_editorFrame),
          static_cast<QWidget *>(rwriteVueView), static_cast<QWidget *>(readBottomView),
          static_cast<QWidget *>(targetSpiltLabel), static_cast<QWidget *>(targetContentLabel),
          static_cast<QWidget *>(targetContentCount), static_cast<QWidget *>(generateTitleButton),
          static_cast<QWidget *>(leftWordCountLabel)})
        shown->show();
    showReadabilityWait(m_readWaiting);
    otherScrollView->hide();
    emotionButton->hide();
    updateRightColumn();
}

void ItemListViewController::applyPanelLayout(const QString &runTitle)
{
    modifyButton->setText(runTitle);
    modifyButton->setAccessibleName(runTitle);
    // Hiding readBottomView also hides readIndicator inside it; showReadabilityWait then leaves
    // both alone until the rewrite layout returns.
    for (QWidget *hidden :
         {static_cast<QWidget *>(leftScrollView), static_cast<QWidget *>(m_editorFrame),
          static_cast<QWidget *>(rwriteVueView), static_cast<QWidget *>(readView),
          static_cast<QWidget *>(readBottomView), static_cast<QWidget *>(generateTitleButton),
          static_cast<QWidget *>(targetContentCount)})
        hidden->hide();
    otherScrollView->show();
    targetSpiltLabel->hide();
    targetContentLabel->hide();
    leftWordCountLabel->hide();
    // Only page 2 of the panel layout offers the emotion analysis.
    emotionButton->setVisible(SharedValues::instance().selectedPage() == 2);
    updateRightColumn();
}

// isHidden reads each widget's own flag; isVisible would be false for all of them whenever
// m_rightColumn itself was hidden, so the column could never come back.
void ItemListViewController::updateRightColumn()
{
    // The right half takes room only while one of its panels is shown.
    bool anyShown = false;
    for (const QWidget *panel :
         {static_cast<QWidget *>(m_editorFrame), static_cast<QWidget *>(readBottomView),
          static_cast<QWidget *>(generateTitleButton), static_cast<QWidget *>(targetContentCount),
          static_cast<QWidget *>(targetContentLabel), static_cast<QWidget *>(targetSpiltLabel)})
        anyShown = anyShown || !panel->isHidden();
    m_rightColumn->setVisible(anyShown);
}

// Page 1 uses the button for readability analysis, any other page for copying.
void ItemListViewController::configCopyButton()
{
    rightCopyButton->show();
    const QString title =
        SharedValues::instance().selectedPage() == 1 ? L("ReadabilityAnalysis") : L("copyButton");
    rightCopyButton->setText(title);
    rightCopyButton->setAccessibleName(title);
}

void ItemListViewController::appleInterfaceThemeChanged()
{
    applyAppearance();
}

void ItemListViewController::applyAppearance()
{
    // The page follows the value that the appearance observers before it have written.
    const bool dark = SharedValues::instance().isDarkAppearance();
    m_osAppearance = dark ? OSAppearance::dark : OSAppearance::light;
    const QColor surface = AppColors::surface(dark);
    const QColor text = AppColors::textColor(dark);
    // Text panels get a 0.8 pixel border, the bar, the editor frame and the readability panel 1
    // pixel.
    const QColor border = dark ? kDarkBorder : kTextViewBorder;

    setColour(this, QPalette::Window, pageBackground(dark));
    stylePanel(topView, surface, border);
    for (QFrame *panel : {leftScrollView, otherScrollView})
        stylePanel(panel, surface, border, 0.8);
    for (QFrame *panel : {m_editorFrame, readBottomView})
        stylePanel(panel, surface, border);

    // Inside a styled panel, children take their colours from style sheets, not palettes.
    for (ShortcutTextEdit *view : {leftTextView, otherTextView}) {
        // The placeholder colour still comes from the palette, since the style sheet below sets
        // only background and text.
        QPalette colours = view->palette();
        colours.setColor(QPalette::PlaceholderText, dark ? QColor(150, 150, 155) : QColor(150, 150, 150));
        view->setPalette(colours);
        view->setStyleSheet(QStringLiteral("QTextEdit { background-color: %1; color: %2; border: none; }")
                                .arg(rgb(surface), rgb(text)));
    }
    // Inside a styled panel the table takes its colours from a style sheet, not its palette.
    readTableview->setStyleSheet(QStringLiteral("QTableView#readTableview { background-color: %1; color: %2; "
                                                "border: none; }")
                                     .arg(rgb(surface), rgb(text)));

    const QColor secondaryText = dark ? QColor(190, 192, 198) : QColor(90, 92, 100);
    const auto colourLabel = [](QLabel *label, const QColor &colour) {
        label->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: transparent; }").arg(rgb(colour)));
    };
    for (QLabel *label : m_captions)
        colourLabel(label, text);
    for (QLabel *label : {leftWordCountLabel, targetContentLabel})
        colourLabel(label, secondaryText);
    colourLabel(targetContentCount, text);

    for (OutlineButton *button :
         {fileImportButton, urlButton, copyButton, generateTitleButton, emotionButton}) {
        button->setLayerBackgroundColor(surface);
        button->outlineWithColor(dark ? kDarkBorder : kButtonOutline);
    }
    // The run button keeps the accent fill in light mode and takes the surface in dark mode.
    modifyButton->setLayerBackgroundColor(dark ? surface : AppColors::accent());
    rightCopyButton->setLayerBackgroundColor(surface);
    rightCopyButton->setTitleColor(dark ? AppColors::calibrated(0.62, 0.66, 1.0) : AppColors::accent());
    fileImportButton->setIcon(AppImages::icon(AppColors::imageName(QStringLiteral("import"), dark)));
    urlButton->setIcon(AppImages::icon(AppColors::imageName(QStringLiteral("url"), dark)));
    copyButton->setIcon(AppImages::icon(AppColors::imageName(QStringLiteral("paste"), dark)));
    // Rendered at the widget's device pixel ratio, so the 18 by 18 icon stays sharp on dense
    // screens.
    targetSpiltLabel->setPixmap(AppImages::pixmap(AppColors::imageName(QStringLiteral("title"), dark),
                                                  QSize(18, 18), devicePixelRatioF()));
}

void ItemListViewController::updateWordCount()
{
    leftWordCountLabel->setText(characterCountLabel(leftTextView->toPlainText()));
}

ShortcutTextEdit *ItemListViewController::inputTextView() const
{
    // Panel mode works on the other text view, the rewrite layout on the left one.
    return SharedValues::instance().listPanelMode() ? otherTextView : leftTextView;
}

void ItemListViewController::importFileAction()
{
    emit fileImportRequested();
}

void ItemListViewController::urlAction()
{
    emit urlImportRequested();
}

// The file import target follows the selected page, while urlImport follows the panel mode through
// inputTextView.
void ItemListViewController::fileImport()
{
    (SharedValues::instance().selectedPage() == 1 ? m_fileImportLeft : m_fileImportOther)->run();
}

void ItemListViewController::urlImport(const QString &address)
{
    (inputTextView() == leftTextView ? m_urlImportLeft : m_urlImportOther)->run(address);
}

void ItemListViewController::loadIndicator()
{
    progressView->setRange(0, 0); // busy
    progressView->show();
}

// Pacing stops only when no detection still runs, so a pending detection keeps its progress.
void ItemListViewController::hideLoadIndicator()
{
    hideRunIndicator();
    // A panel run ends here; its pacing too, unless a detection still runs.
    if (!m_run->isDetecting())
        m_progress->stopRun();
    postHideEvents();
}

void ItemListViewController::hideRunIndicator()
{
    progressView->hide();
    // Back to 0 to 100 after a busy phase, since updateProgressValues writes only while the
    // maximum is above 0.
    progressView->setRange(0, 100);
}

void ItemListViewController::postHideEvents()
{
    // The payload always carries the other text view's text, whichever layout is shown.
    const QVariantMap payload = contentPayload(otherTextView->toPlainText());
    EventCenter::instance().post(AppEvents::hideDuplicate, this, payload);
    EventCenter::instance().post(AppEvents::hideSummary, this, payload);
}

void ItemListViewController::updateProgressValues(double rewriteValue, double readValue)
{
    // During busy mode the maximum is 0 and the bar keeps spinning. Values truncate: 42.7 shows as
    // 42.
    if (progressView->maximum() > 0)
        progressView->setValue(int(rewriteValue));
    readIndicator->setValue(int(readValue));
}

void ItemListViewController::textSelectionChanged()
{
    // Once the left text differs from the handed-over text on page 1, the run button goes back to
    // "AI".
    if (SharedValues::instance().selectedPage() == 1 && leftTextView->toPlainText() != m_handedOverText) {
        modifyButton->setText(L("AI"));
        modifyButton->setAccessibleName(L("AI"));
    }
    updateWordCount();
}

void ItemListViewController::modifyAction()
{
    const bool rewriteTool = SharedValues::instance().selectedPage() == 1;
    // Page 1 runs on the left view, any other page on the other view.
    m_run->start((rewriteTool ? leftTextView : otherTextView)->toPlainText());
}

void ItemListViewController::handOff(const QString &text)
{
    SharedValues &values = SharedValues::instance();
    progressView->show();
    // After a hand-off the readability no longer follows the interface language.
    values.setReadabilityFollowsInterface(false);
    // Stored raw, so textSelectionChanged compares against the text before cleanText.
    m_handedOverText = text;
    const QString filtered = cleanText(text);
    // The editor receives the cleaned text both as its content and inside the script call.
    rwriteVueView->handOver(filtered,
                            EditorScripts::handOff(filtered, values.rewriteLanguage(),
                                                   interfaceLanguageIndex(), values.isDarkAppearance()));
    // The editor page rewrites from here; it reports back through the marked text.
    hideRunIndicator();
    m_progress->stopRun();
}

void ItemListViewController::copyAction()
{
    ShortcutTextEdit *target = SharedValues::instance().listPanelMode() ? otherTextView : leftTextView;
    const PasteboardItems::Result result =
        PasteboardItems::paste(PasteboardItems::items(QGuiApplication::clipboard()->mimeData()));
    // Any text found is pasted even when unsupported items came with it; the alert then says so
    // instead of reporting success.
    if (result.text)
        target->setPlainText(*result.text);
    if (result.unsupported) {
        showAlert(QStringLiteral("TipsTitle"), QStringLiteral("PastedContentText"));
        return;
    }
    showAlert(QStringLiteral("Pastesuccessfully"), QStringLiteral("contentsuccessfully"));
}

void ItemListViewController::pasteAction()
{
    // In panel mode the button copies the text; an empty text raises an alert and leaves the
    // clipboard as it was.
    if (SharedValues::instance().listPanelMode()) {
        const QString text = otherTextView->toPlainText();
        if (text.isEmpty()) {
            showAlert(QStringLiteral("TextEmpty"), QStringLiteral("TextEmptyString"));
            return;
        }
        QGuiApplication::clipboard()->setText(text);
        showAlert(QStringLiteral("Copysuccessfully"), QStringLiteral("CopysuccessfullyString"));
        return;
    }
    rwriteVueView->evaluate(EditorScripts::markWordsRead(), [this](const ScriptResult &result) {
        if (!result.ok) {
            showAlert(QStringLiteral("TipsTitle"), QStringLiteral("Requestexception"));
            return;
        }
        // A value that is not a string is analysed as an empty text.
        startReadabilityAnalysis(result.value.typeId() == QMetaType::QString ? result.value.toString()
                                                                             : QString());
    });
}

void ItemListViewController::generateTitleAction()
{
    m_title->start(leftTextView->toPlainText());
}

void ItemListViewController::emotionAction()
{
    const QString text = otherTextView->toPlainText();
    // A text of only whitespace is refused, but the text is sent untrimmed.
    if (text.trimmed().isEmpty()) {
        showAlert(QStringLiteral("TextEmpty"), QStringLiteral("TextEmptyString"));
        return;
    }
    emit emotionRequested(text);
}

void ItemListViewController::startReadabilityAnalysis(const QString &text)
{
    // The wait shows first, then the pacing starts, then the analysis, whose recordReady and
    // waitEnded end the wait.
    showReadabilityWait(true);
    m_progress->startRead();
    m_readability->start(text);
}

void ItemListViewController::endReadabilityWait()
{
    showReadabilityWait(false);
    m_progress->stopRead();
}

void ItemListViewController::showReadabilityWait(bool waiting)
{
    // The state is stored even when it is not shown, so applyRewriteLayout can restore it.
    m_readWaiting = waiting;
    // Outside the rewrite layout both stay hidden; the state shows on return.
    if (SharedValues::instance().listPanelMode() && readBottomView->isHidden())
        return;
    readView->setVisible(!waiting);
    readIndicator->setVisible(waiting);
}
