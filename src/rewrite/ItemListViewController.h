#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "core/Appearance.h"

class BlueButton;
class FileImportRoutine;
class ListProgress;
class ListRun;
class OutlineButton;
class QFrame;
class QLabel;
class QProgressBar;
class QTableView;
class ReadabilityAnalysis;
class ReadabilityTableModel;
class ReadChartView;
class RewriteEditorView;
class ShortcutTextEdit;
class TitleGeneration;
class UrlImportRoutine;

// The list page shared by the rewrite, summary and duplicate tools. The main window
// switches it between the rewrite layout (source text, editor page, title and
// readability panels) and the panel layout (one text beside a right panel). A run
// detects the language of the text and hands it to the editor page, or to the
// summary or duplicate panel through events.
class ItemListViewController final : public QWidget {
    Q_OBJECT
public:
    explicit ItemListViewController(QWidget *parent = nullptr);

    // Shows the rewrite controls and titles the run button.
    void applyRewriteLayout(const QString &runTitle);
    // Shows the panel text only and titles the run button.
    void applyPanelLayout(const QString &runTitle);

    // The appearance the page applied last (none before set-up).
    std::optional<OSAppearance> osAppearance() const { return m_osAppearance; }
    // The names of the readability table's rows, in order.
    const QStringList &readnameArray() const { return m_readnameArray; }

    // The source text of the last hand-off to the editor page.
    const QString &handedOverText() const { return m_handedOverText; }
    ListProgress *progress() const { return m_progress; }
    ListRun *run() const { return m_run; }
    ReadabilityAnalysis *readability() const { return m_readability; }
    TitleGeneration *titleGeneration() const { return m_title; }

    // The text view that holds the user's text in the current layout.
    ShortcutTextEdit *inputTextView() const;

signals:
    // The shell shows the import windows; the page only asks.
    void fileImportRequested();
    void urlImportRequested();
    // The summary tool's sentiment control: the shell shows the emotion panel and
    // hands it `text`.
    void emotionRequested(const QString &text);

public slots:
    // Run button: checks the text, detects its language and hands it on.
    void modifyAction();
    // Paste button: the clipboard replaces the input text.
    void copyAction();
    // Right button: readability of the editor page's text (rewrite layout), or the
    // input text to the clipboard (panel layout).
    void pasteAction();
    void generateTitleAction();
    // Emotion button: the panel text to the emotion panel, when there is one.
    void emotionAction();
    // Readability panel: rates `text`, or ends the wait (the editor page marks nothing).
    void startReadabilityAnalysis(const QString &text);
    void endReadabilityWait();

    void configCopyButton();
    void appleInterfaceThemeChanged();
    void importFileAction();
    void urlAction();
    void fileImport();
    void urlImport(const QString &address);
    void loadIndicator();
    void hideLoadIndicator();

private:
    QWidget *buildTopBar();
    QWidget *buildLeftColumn();
    QWidget *buildRightColumn();
    void styleButtons();
    void applyAppearance();
    void updateWordCount();
    void updateRightColumn();
    void textSelectionChanged();
    void handOff(const QString &text);
    void hideRunIndicator();
    void postHideEvents();
    void showReadabilityWait(bool waiting);
    void updateProgressValues(double rewriteValue, double readValue);

    std::optional<OSAppearance> m_osAppearance;
    const QStringList m_readnameArray;

    // Reached from outside by their object names (findChild), which tests and
    // accessibility tools rely on.
    ShortcutTextEdit *leftTextView = nullptr;
    ShortcutTextEdit *otherTextView = nullptr;
    QFrame *leftScrollView = nullptr;
    QFrame *otherScrollView = nullptr;
    QLabel *leftWordCountLabel = nullptr;
    OutlineButton *modifyButton = nullptr;
    // Summary tool only: the sentiment panel of the text.
    OutlineButton *emotionButton = nullptr;
    BlueButton *rightCopyButton = nullptr;
    OutlineButton *copyButton = nullptr;
    OutlineButton *fileImportButton = nullptr;
    OutlineButton *urlButton = nullptr;
    QProgressBar *progressView = nullptr;
    QFrame *topView = nullptr;
    RewriteEditorView *rwriteVueView = nullptr;
    OutlineButton *generateTitleButton = nullptr;
    QLabel *targetContentCount = nullptr;
    QLabel *targetContentLabel = nullptr;
    QLabel *targetSpiltLabel = nullptr;
    ReadChartView *readView = nullptr;
    QProgressBar *readIndicator = nullptr;
    QTableView *readTableview = nullptr;
    QFrame *readBottomView = nullptr;
    QWidget *m_rightColumn = nullptr;
    QFrame *m_editorFrame = nullptr;
    QString m_handedOverText;
    bool m_readWaiting = false;
    ListProgress *m_progress;
    ListRun *m_run;
    ReadabilityAnalysis *m_readability;
    ReadabilityTableModel *m_readTableModel;
    TitleGeneration *m_title;
    QList<QLabel *> m_captions;
    // One routine per target view: the file goes to the rewrite text on the rewrite
    // tool and to the panel text elsewhere; the web page to the input text view.
    FileImportRoutine *m_fileImportLeft = nullptr;
    FileImportRoutine *m_fileImportOther = nullptr;
    UrlImportRoutine *m_urlImportLeft = nullptr;
    UrlImportRoutine *m_urlImportOther = nullptr;
};
