#pragma once

#include <QPointer>
#include <QWidget>

class AnalysisProgress;
class AnalysisRun;
class FileImportRoutine;
class LastAnalysis;
class OutlineButton;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTextEdit;
class ReadChartView;
class ReadabilityModel;
class SentimentChartView;
class TitleGeneration;
class UrlImportRoutine;
class WordCloudChartView;
class WordFrequencyModel;

// The Analyze tool: the text, its counts, the title, the summary, three charts and
// two tables. The runs themselves live in AnalysisRun and TitleGeneration; this page
// shows their progress and results and follows the appearance. It starts with what
// `last` holds (the shell keeps one for every Analyze page it makes) and keeps it
// up to date. Its widgets are reached by their object names.
class AnalysisVC final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisVC(LastAnalysis &last, QWidget *parent = nullptr);
    ~AnalysisVC() override;

    AnalysisRun *run() const { return m_run; }
    TitleGeneration *titleGeneration() const { return m_title; }
    AnalysisProgress *progress() const { return m_progress; }
    WordFrequencyModel *wordFrequencyModel() const { return m_wordFrequencyModel; }
    ReadabilityModel *readabilityModel() const { return m_readabilityModel; }

signals:
    // The shell shows the import windows; the page only asks.
    void fileImportRequested();
    void urlImportRequested();

public slots:
    void analysis();
    void generateTitleAction();
    void copyAction();
    void importFileAction();
    void urlAction();
    void appleInterfaceThemeChanged();
    void urlImport(const QString &address);
    void homeFileImport();

private:
    void buildLayout();
    void showLastAnalysis();
    void wireRun();
    void applyAppearance(bool dark);
    void updateCounts();
    void setTextColour(QTextEdit *view, bool dark);
    void showPaneResult(int pane, bool result);
    void returnToIdle();
    void markEdits(const QStringList &fragments);

    QTextEdit *contentTextView = nullptr;
    QTextEdit *summaryTextView = nullptr;
    QLineEdit *aiTitleTextField = nullptr;
    QLabel *wordCountTextField = nullptr;
    QLabel *summaryWordCountTextField = nullptr;
    OutlineButton *analysisButton = nullptr;
    QPushButton *generateTitleButton = nullptr;
    OutlineButton *copyButton = nullptr;
    OutlineButton *fileImportButton = nullptr;
    OutlineButton *urlButton = nullptr;
    OutlineButton *ocrButton = nullptr;
    SentimentChartView *sentimentChartView = nullptr;
    WordCloudChartView *wordCharView = nullptr;
    ReadChartView *readChartView = nullptr;
    QProgressBar *summaryIndicator = nullptr;
    QProgressBar *sentimentIndicator = nullptr;
    QProgressBar *wordCloudIndicator = nullptr;
    QProgressBar *readIndicator = nullptr;
    QTableView *wordFrequencyTableview = nullptr;
    QTableView *readTableview = nullptr;
    QFrame *topView = nullptr;
    QFrame *bottomView = nullptr;
    QFrame *contentView = nullptr;
    QFrame *summaryView = nullptr;
    QFrame *sentimentView = nullptr;
    QFrame *wordCloudView = nullptr;
    QFrame *wordFrequencyView = nullptr;
    QFrame *readView = nullptr;

    LastAnalysis &m_last;
    AnalysisRun *m_run;
    TitleGeneration *m_title;
    AnalysisProgress *m_progress;
    WordFrequencyModel *m_wordFrequencyModel;
    ReadabilityModel *m_readabilityModel;
    UrlImportRoutine *m_urlImport = nullptr;
    FileImportRoutine *m_fileImport = nullptr;
};
