#pragma once

#include "importing/TextResult.h"

#include <QObject>
#include <QPointer>
#include <QTextEdit>

class QNetworkAccessManager;
class QNetworkReply;

// URL import into a page's target text view of the address the URL window typed
// (the import event's content); an empty or unparsable one shows "urlError". Otherwise posts
// "loadInicator", downloads the page (redirects followed, size capped), extracts its
// text off the main thread and, back on it, either replaces the target text and posts
// "hideLoadInicator" and "closeWindow", or shows "urlError" (transfer failed) or
// "extractError" (no usable text) and posts "hideLoadInicator". The HTTP status is
// not looked at: an error page with a body is read like any page.
class UrlImportRoutine final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maxPageSize = 20 * 1024 * 1024;
    static constexpr int transferTimeoutMs = 60 * 1000;

    // `page` is the sender of the events; the routine is a child of it.
    UrlImportRoutine(QTextEdit *target, QObject *page);

    void run(const QString &address);
    // Transfers that receive nothing for this long fail with "urlError".
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }

signals:
    // Every import ends with exactly one of these (tests wait on them).
    void imported();
    void failed(const QString &messageKey);

private:
    void transferFinished(QNetworkReply *reply, bool tooLarge);
    void extractionFinished(const TextResult &result);
    // Each shows its alert; the last two also hide the progress shown for the transfer.
    void addressRejected();
    void transferFailed();
    void extractionFailed();

    QPointer<QTextEdit> m_target;
    QObject *m_page;
    QNetworkAccessManager *m_network;
    int m_transferTimeoutMs = transferTimeoutMs;
};
