#pragma once

#include <QObject>
#include <QString>

// The process-wide values that several parts of the app read. They live in memory for
// one run and are read and written on the main thread only; each value announces its
// change (only a real change), so a part can follow a value instead of polling it.
class SharedValues : public QObject {
    Q_OBJECT
    Q_PROPERTY(int selectedPage READ selectedPage WRITE setSelectedPage NOTIFY selectedPageChanged)
    Q_PROPERTY(bool importTargetIsAnalysis READ importTargetIsAnalysis WRITE setImportTargetIsAnalysis NOTIFY
                   importTargetIsAnalysisChanged)
    Q_PROPERTY(bool listPanelMode READ listPanelMode WRITE setListPanelMode NOTIFY listPanelModeChanged)
    Q_PROPERTY(bool creativeReloadPending READ creativeReloadPending WRITE setCreativeReloadPending NOTIFY
                   creativeReloadPendingChanged)
    Q_PROPERTY(bool ignoreNextArticleSelection READ ignoreNextArticleSelection WRITE
                   setIgnoreNextArticleSelection NOTIFY ignoreNextArticleSelectionChanged)
    Q_PROPERTY(QString analysisLanguage READ analysisLanguage WRITE setAnalysisLanguage NOTIFY
                   analysisLanguageChanged)
    Q_PROPERTY(
        QString rewriteLanguage READ rewriteLanguage WRITE setRewriteLanguage NOTIFY rewriteLanguageChanged)
    Q_PROPERTY(QString panelLanguage READ panelLanguage WRITE setPanelLanguage NOTIFY panelLanguageChanged)
    Q_PROPERTY(
        bool isDarkAppearance READ isDarkAppearance WRITE setDarkAppearance NOTIFY darkAppearanceChanged)
    Q_PROPERTY(bool isSummarizing READ isSummarizing WRITE setSummarizing NOTIFY summarizingChanged)
    Q_PROPERTY(bool readabilityFollowsInterface READ readabilityFollowsInterface WRITE
                   setReadabilityFollowsInterface NOTIFY readabilityFollowsInterfaceChanged)
    Q_PROPERTY(bool isDuplicateChecking READ isDuplicateChecking WRITE setDuplicateChecking NOTIFY
                   duplicateCheckingChanged)
    Q_PROPERTY(qint64 duplicateFailureCount READ duplicateFailureCount WRITE setDuplicateFailureCount NOTIFY
                   duplicateFailureCountChanged)
    Q_PROPERTY(QString currentArticleTitle READ currentArticleTitle WRITE setCurrentArticleTitle NOTIFY
                   currentArticleTitleChanged)
    Q_PROPERTY(QString currentArticleUrl READ currentArticleUrl WRITE setCurrentArticleUrl NOTIFY
                   currentArticleUrlChanged)

public:
    explicit SharedValues(QObject *parent = nullptr);
    static SharedValues &instance();
    // Back to the launch values (used by tests); every value that moves announces it.
    void reset();

    // Shell. The selected tool: 0 analysis, 1 rewrite, 2 summary, 3 duplicate, 4 creative.
    int selectedPage() const { return m_selectedPage; }
    void setSelectedPage(int page);
    // Where an import lands: the analysis page, or the list page.
    bool importTargetIsAnalysis() const { return m_importTargetIsAnalysis; }
    void setImportTargetIsAnalysis(bool analysis);
    // The list page shows a panel (summary, duplicates) instead of the rewrite editor.
    bool listPanelMode() const { return m_listPanelMode; }
    void setListPanelMode(bool panelMode);
    // The template gallery reloads the next time it shows.
    bool creativeReloadPending() const { return m_creativeReloadPending; }
    void setCreativeReloadPending(bool pending);
    // The article list skips the next selection change (one made by the app, not the user).
    bool ignoreNextArticleSelection() const { return m_ignoreNextArticleSelection; }
    void setIgnoreNextArticleSelection(bool ignore);

    // Last detected ContentLanguage per page: "zh_chs", "zh_cht", "en", "other" (or "cn").
    QString analysisLanguage() const { return m_analysisLanguage; }
    void setAnalysisLanguage(const QString &language);
    QString rewriteLanguage() const { return m_rewriteLanguage; }
    void setRewriteLanguage(const QString &language);
    QString panelLanguage() const { return m_panelLanguage; }
    void setPanelLanguage(const QString &language);

    // Appearance (written by Appearance only).
    bool isDarkAppearance() const { return m_darkAppearance; }
    void setDarkAppearance(bool dark);

    // Panels of the list page.
    bool isSummarizing() const { return m_summarizing; }
    void setSummarizing(bool summarizing);
    // The readability panel reads English or Chinese by the interface language until
    // the rewrite tool detected the text's own language.
    bool readabilityFollowsInterface() const { return m_readabilityFollowsInterface; }
    void setReadabilityFollowsInterface(bool follows);
    bool isDuplicateChecking() const { return m_duplicateChecking; }
    void setDuplicateChecking(bool checking);
    // Failed duplicate searches of this run; from three on the search takes another road.
    qint64 duplicateFailureCount() const { return m_duplicateFailureCount; }
    void setDuplicateFailureCount(qint64 count);

    // The article chosen in the article list, for the article window.
    QString currentArticleTitle() const { return m_currentArticleTitle; }
    void setCurrentArticleTitle(const QString &title);
    QString currentArticleUrl() const { return m_currentArticleUrl; }
    void setCurrentArticleUrl(const QString &address);

signals:
    void selectedPageChanged(int page);
    void importTargetIsAnalysisChanged(bool analysis);
    void listPanelModeChanged(bool panelMode);
    void creativeReloadPendingChanged(bool pending);
    void ignoreNextArticleSelectionChanged(bool ignore);
    void analysisLanguageChanged(const QString &language);
    void rewriteLanguageChanged(const QString &language);
    void panelLanguageChanged(const QString &language);
    void darkAppearanceChanged(bool dark);
    void summarizingChanged(bool summarizing);
    void readabilityFollowsInterfaceChanged(bool follows);
    void duplicateCheckingChanged(bool checking);
    void duplicateFailureCountChanged(qint64 count);
    void currentArticleTitleChanged(const QString &title);
    void currentArticleUrlChanged(const QString &address);

private:
    int m_selectedPage = 0;
    bool m_importTargetIsAnalysis = true;
    bool m_listPanelMode = false;
    bool m_creativeReloadPending = false;
    bool m_ignoreNextArticleSelection = false;
    QString m_analysisLanguage = QStringLiteral("en");
    QString m_rewriteLanguage = QStringLiteral("en");
    QString m_panelLanguage = QStringLiteral("en");
    bool m_darkAppearance = false;
    bool m_summarizing = false;
    bool m_readabilityFollowsInterface = true;
    bool m_duplicateChecking = false;
    qint64 m_duplicateFailureCount = 0;
    QString m_currentArticleTitle;
    QString m_currentArticleUrl;
};
