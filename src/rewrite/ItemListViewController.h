#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

#include "core/Appearance.h"

class BlueButton;
class OutlineButton;
class QFrame;
class QLabel;
class QProgressBar;
class QTableWidget;
class ShortcutTextEdit;
class FileImportRoutine;
class UrlImportRoutine;

// The list page shared by the rewrite, summary and duplicate tools. The main window
// switches it between the rewrite layout (source text, editor page, title and
// readability panels) and the panel layout (one text beside a right panel).
class ItemListViewController final : public QWidget {
    Q_OBJECT
public:
    explicit ItemListViewController(QWidget *parent = nullptr);

    // Shows the rewrite controls and titles the run button.
    void applyRewriteLayout(const QString &runTitle);
    // Shows the panel text only and titles the run button.
    void applyPanelLayout(const QString &runTitle);

    std::optional<OSAppearance> osAppearance;
    const QStringList readnameArray;

    ShortcutTextEdit *leftTextView = nullptr;
    ShortcutTextEdit *otherTextView = nullptr;
    QFrame *leftScrollView = nullptr;
    QFrame *otherScrollView = nullptr;
    QLabel *leftWordCountLabel = nullptr;
    OutlineButton *modifyButton = nullptr;
    BlueButton *rightCopyButton = nullptr;
    OutlineButton *copyButton = nullptr;
    OutlineButton *fileImportButton = nullptr;
    OutlineButton *urlButton = nullptr;
    QProgressBar *progressView = nullptr;
    QFrame *topView = nullptr;
    QFrame *rwriteVueView = nullptr;
    OutlineButton *generateTitleButton = nullptr;
    QLabel *targetContentCount = nullptr;
    QLabel *targetContentLabel = nullptr;
    QLabel *targetSpiltLabel = nullptr;
    QFrame *readView = nullptr;
    QProgressBar *readIndicator = nullptr;
    QTableWidget *readTableview = nullptr;
    QFrame *readBottomView = nullptr;


    // The text view that holds the user's text in the current layout.
    ShortcutTextEdit *inputTextView() const;

signals:
    // The shell shows the import windows; the page only asks.
    void fileImportRequested();
    void urlImportRequested();

public slots:
    void configCopyButton();
    void appleInterfaceThemeChanged();
    void importFileAction();
    void urlAction();
    void fileImport();
    void urlImport();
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

    QWidget *m_rightColumn = nullptr;
    QList<QLabel *> m_captions;
    // One routine per target view: the file goes to the rewrite text on the rewrite
    // tool and to the panel text elsewhere; the web page to the input text view.
    FileImportRoutine *m_fileImportLeft = nullptr;
    FileImportRoutine *m_fileImportOther = nullptr;
    UrlImportRoutine *m_urlImportLeft = nullptr;
    UrlImportRoutine *m_urlImportOther = nullptr;
};
