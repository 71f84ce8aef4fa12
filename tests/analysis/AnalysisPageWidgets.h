/*
 * Each field looks up its widget through namedChild when the struct is constructed. The lookups
 * therefore run once against the page passed in, and tests then use the fields directly. A widget
 * the page creates after construction is not picked up.
 */
#pragma once

#include "NamedChild.h"
#include "charts/ReadChartView.h"
#include "charts/SentimentChartView.h"
#include "charts/WordCloudChartView.h"
#include "core/OutlineButton.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

// The Analyze page's widgets, found by the object names people and tools see. A name
// that is missing or names a widget of another kind stops the test at once.
struct AnalysisPageWidgets {
    explicit AnalysisPageWidgets(const QWidget *page) : m_page(page) {}

    // Forwards to namedChild with the stored page, so it only works once m_page is set.
    template <typename Widget> Widget *find(const char *name) const
    {
        return namedChild<Widget>(m_page, name);
    }

    // Must stay above the widget fields: members initialise in declaration order, and moving it
    // below them would make each find run with an uninitialised page.
    const QWidget *m_page;
    QTextEdit *contentTextView = find<QTextEdit>("contentTextView");
    QTextEdit *summaryTextView = find<QTextEdit>("summaryTextView");
    // Each string is the page's object name and must match it exactly, even where it differs from
    // the field name.
    QLineEdit *aiTitleTextField = find<QLineEdit>("aiTilteTextField");
    QLabel *wordCountTextField = find<QLabel>("wordCountTextField");
    QLabel *summaryWordCountTextField = find<QLabel>("summaryWordCountTextField");
    OutlineButton *analysisButton = find<OutlineButton>("analysisButton");
    QPushButton *generateTitleButton = find<QPushButton>("generateTitleButton");
    OutlineButton *copyButton = find<OutlineButton>("copyButton");
    OutlineButton *fileImportButton = find<OutlineButton>("fileImportButton");
    OutlineButton *urlButton = find<OutlineButton>("urlButton");
    SentimentChartView *sentimentChartView = find<SentimentChartView>("sentMentCharView");
    WordCloudChartView *wordCharView = find<WordCloudChartView>("wordCharView");
    ReadChartView *readChartView = find<ReadChartView>("readChartView");
    QProgressBar *summaryIndicator = find<QProgressBar>("smarryIndicator");
    QProgressBar *sentimentIndicator = find<QProgressBar>("sentmentIndicator");
    QProgressBar *wordCloudIndicator = find<QProgressBar>("wordCloudIndicator");
    QProgressBar *readIndicator = find<QProgressBar>("readIndicator");
    QTableView *wordFrequencyTableview = find<QTableView>("wordFrequencyTableview");
    QTableView *readTableview = find<QTableView>("readTableview");
    QFrame *summaryView = find<QFrame>("summaryView");
};
