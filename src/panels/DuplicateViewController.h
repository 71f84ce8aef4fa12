#pragma once

#include "service/Cancellable.h"
#include "service/ServiceOutcome.h"
#include "service/SimilarityModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QFrame;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The duplicate check: downloads a search results page for the opening of the
// text, then asks the similarity call which of its passages resemble the text.
// Driven by "loadDuplicate", "requestDuplicate" and "hideDuplicate".
class DuplicateViewController final : public QWidget {
    Q_OBJECT
public:
    static constexpr int similarityTimeoutMs = 80000;
    static constexpr int downloadTimeoutMs = 30000;

    explicit DuplicateViewController(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {420, 600}; }

    // The similarity stage alone, with a page text already at hand.
    void requestDuplicate(const QString &content, const QString &targetContent);
    // Whether a search or similarity request is still pending.
    bool isChecking() const { return !m_requests.isEmpty(); }
    // The rows of the last answer.
    const QList<SimilarityDataModel> &similarPassages() const { return m_dataList; }

public slots:
    void appleInterfaceThemeChanged();

private:
    void startChecking();
    void check(const QString &text);
    void downloadFinished(QNetworkReply *reply, const QString &text);
    void downloadFailed(const QString &text);
    void similarityAnswered(const ServiceOutcome &outcome);
    void endChecking();
    void reloadTable();
    void applyAppearance(bool dark);

    QPointer<QNetworkReply> m_download;

    QTableWidget *m_tableView = nullptr;
    QFrame *m_topView = nullptr;
    QFrame *m_buttomView = nullptr;
    QProgressBar *m_progressView = nullptr;
    QPushButton *m_urlButton = nullptr;
    QList<SimilarityDataModel> m_dataList;
    const qint64 m_number = 1;
    QList<Cancellable> m_requests;
};
