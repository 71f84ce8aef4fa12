#include "importing/UrlImportRoutine.h"

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/SharedValues.h"
#include "importing/HtmlTextExtractor.h"
#include "importing/ImportTextColour.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QThreadPool>

#include <memory>

Q_LOGGING_CATEGORY(urlImportLog, "quorvane.importing.url")

namespace {
// The server answered with a page, whatever its status. Qt reports many statuses as
// errors, and some of them (400, 407, ...) under kinds that are not about content, so
// the status attribute decides; the network-layer errors (a dropped connection, a
// time-out) mean the page did not arrive whole.
bool pageArrived(QNetworkReply *reply)
{
    const int error = int(reply->error());
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return error == QNetworkReply::NoError; // not HTTP (a local file)
    return error < QNetworkReply::ConnectionRefusedError || error > QNetworkReply::UnknownNetworkError;
}
} // namespace

UrlImportRoutine::UrlImportRoutine(QTextEdit *target, QObject *page)
    : QObject(page), m_target(target), m_page(page), m_network(new QNetworkAccessManager(this))
{
    HtmlTextExtractor::initialiseParser();
}

void UrlImportRoutine::run(const QString &address)
{
    // Taken as typed: neither trimmed nor percent-encoded.
    if (address.isEmpty()) {
        addressRejected();
        return;
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        addressRejected();
        return;
    }
    EventCenter::instance().post(AppEvents::loadIndicator, m_page);

    QNetworkRequest request(url);
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A server that stops answering must not leave the progress indicator running.
    request.setTransferTimeout(m_transferTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    reply->setParent(this);
    auto tooLarge = std::make_shared<bool>(false);
    // Stop a page larger than the cap as soon as its size shows.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply, tooLarge](qint64 received, qint64 total) {
        if (!*tooLarge && (received > maxPageSize || total > maxPageSize)) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, tooLarge] {
        reply->deleteLater();
        transferFinished(reply, *tooLarge);
    });
    applyImportTextColour(m_target);
}

void UrlImportRoutine::transferFinished(QNetworkReply *reply, bool tooLarge)
{
    if (tooLarge) {
        qCInfo(urlImportLog) << "page larger than" << maxPageSize << "bytes";
        extractionFailed();
        return;
    }
    if (!pageArrived(reply)) {
        qCInfo(urlImportLog) << "transfer failed:" << reply->errorString();
        transferFailed();
        return;
    }
    const QByteArray body = reply->readAll();
    // Parsing a large page takes a while: it runs on a worker and the result comes
    // back to this object's (the main) thread.
    auto promise = std::make_shared<QPromise<TextResult>>();
    auto *watcher = new QFutureWatcher<TextResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        extractionFinished(watcher->future().result());
    });
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, body] {
        promise->start();
        promise->addResult(HtmlTextExtractor::extract(body));
        promise->finish();
    });
}

void UrlImportRoutine::extractionFinished(const TextResult &result)
{
    if (!result.ok()) {
        qCInfo(urlImportLog) << "no text extracted:" << result.error;
        extractionFailed();
        return;
    }
    if (m_target) {
        m_target->setPlainText(result.text);
        applyImportTextColour(m_target);
    }
    EventCenter::instance().post(AppEvents::hideLoadIndicator, m_page);
    EventCenter::instance().post(AppEvents::closeWindow, m_page);
    emit imported();
}

void UrlImportRoutine::addressRejected()
{
    showAlert("urlError", "urlErrorTips");
    emit failed(QStringLiteral("urlError"));
}

void UrlImportRoutine::transferFailed()
{
    showAlert("urlError", "urlErrorTips");
    EventCenter::instance().post(AppEvents::hideLoadIndicator, m_page);
    emit failed(QStringLiteral("urlError"));
}

void UrlImportRoutine::extractionFailed()
{
    showAlert("extractError", "extractErrorTips");
    EventCenter::instance().post(AppEvents::hideLoadIndicator, m_page);
    emit failed(QStringLiteral("extractError"));
}
