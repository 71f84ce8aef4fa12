#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The process-wide values that the pages share. They live in memory for one run,
// are read and written on the main thread only and carry no change notification:
// a page reads a value when it acts.
struct SharedValues {
    SharedValues();
    static SharedValues &instance();
    // Back to the launch values (used by tests).
    void reset();

    // Shell.
    int selectedPage = 0; // 0 analysis, 1 rewrite, 2 summary, 3 duplicate, 4 creative
    bool importTargetIsAnalysis = true;
    bool listPanelMode = false;
    bool creativeReloadPending = false;
    bool ignoreNextArticleSelection = false;

    // Last detected ContentLanguage per page: "zh_chs", "zh_cht", "en", "other" (or "cn").
    QString analysisLanguage = QStringLiteral("en");
    QString rewriteLanguage = QStringLiteral("en");
    QString panelLanguage = QStringLiteral("en");

    // Appearance (written by Appearance only).
    bool isDarkAppearance = false;

    // Analysis page.
    QString analysisContentText;
    // Filtered keyword list of the last run (duplicates kept) and the occurrences of
    // each keyword; before the first run a localised sample of four keywords.
    QStringList itemArray;
    QHash<QString, qint64> itemDic;

    // Panels of the list page.
    bool isSummarizing = false;
    bool readabilityFollowsInterface = true;
    bool isDuplicateChecking = false;
    qint64 duplicateFailureCount = 0;

    // Article list.
    QString currentArticleTitle;
    QString currentArticleUrl;
};
