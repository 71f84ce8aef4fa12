#include "panels/DuplicateViewController.h"

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "panels/DuplicateSearchAddress.h"
#include "panels/DuplicateTableCellView.h"
#include "panels/PanelSurface.h"
#include "panels/PanelTextRules.h"
#include "service/FailureAlerts.h"
#include "service/RecordDecoding.h"
#include "service/RecordMapping.h"
#include "service/RewriteAPI.h"
#include "service/ServiceClient.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(duplicateLog, "quorvane.panels.duplicate")

DuplicateViewController::DuplicateViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("DuplicateID"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    topView = makePanelBar(this, QStringLiteral("topView"));
    auto *topLayout = new QHBoxLayout(topView);
    topLayout->setContentsMargins(12, 0, 12, 0);
    urlButton = new QPushButton(topView); // laid out, no behaviour
    identify(urlButton, QStringLiteral("urlButton"));
    urlButton->setFlat(true);
    urlButton->hide();
    progressView = makePanelProgress(topView);
    progressView->setFixedWidth(160);
    topLayout->addStretch(1);
    topLayout->addWidget(progressView, 0, Qt::AlignVCenter);

    tableView = new QTableWidget(this);
    identify(tableView, QStringLiteral("tableView"), L("similarPassagesList"));
    tableView->setColumnCount(1);
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView->verticalHeader()->setDefaultSectionSize(DuplicateTableCellView::rowHeight);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setFocusPolicy(Qt::NoFocus);
    tableView->setShowGrid(false);
    tableView->setFrameShape(QFrame::NoFrame);

    buttomView = makePanelBar(this, QStringLiteral("buttomView"));
    layout->addWidget(topView);
    layout->addWidget(tableView, 1);
    layout->addWidget(buttomView);

    EventCenter &events = EventCenter::instance();
    events.observe(AppEvents::loadDuplicate, this, [this](const AppEvent &) { startChecking(); });
    events.observe(AppEvents::requestDuplicate, this, [this](const AppEvent &event) {
        startChecking();
        // Without a text there is nothing to check: back to idle, nothing sent.
        if (event.payload.value(AppEvents::contentKey).typeId() != QMetaType::QString) {
            endChecking();
            return;
        }
        check(event.content());
    });
    events.observe(AppEvents::hideDuplicate, this, [this](const AppEvent &) {
        // A download in flight is dropped silently: hiding is not a failure.
        if (m_download) {
            QNetworkReply *download = m_download;
            m_download = nullptr;
            download->disconnect(this);
            download->abort();
            download->deleteLater();
        }
        endChecking();
    });

    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &DuplicateViewController::appleInterfaceThemeChanged);
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
    reloadTable();
}

void DuplicateViewController::startChecking()
{
    progressView->show();
    SharedValues::instance().isDuplicateChecking = true;
}

void DuplicateViewController::check(const QString &text)
{
    SharedValues &shared = SharedValues::instance();
    if (shared.duplicateFailureCount >= 3) {
        requestDuplicate(QString(), text);
        return;
    }
    const QUrl address =
        DuplicateSearchAddress::forText(text, shared.panelLanguage, shared.duplicateFailureCount);
    if (!address.isValid() || address.isEmpty()) {
        downloadFailed(text);
        return;
    }
    // Fetched off the main thread; the similarity call waits for it.
    QNetworkRequest request(address);
    request.setTransferTimeout(downloadTimeoutMs);
    QNetworkReply *reply = ServiceClient::network().get(request);
    m_download = reply;
    const qint64 limit = ServiceClient::maxAnswerBytes();
    connect(reply, &QNetworkReply::downloadProgress, this, [reply, limit](qint64 received, qint64) {
        if (received > limit)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, text] { downloadFinished(reply, text); });
}

void DuplicateViewController::downloadFinished(QNetworkReply *reply, const QString &text)
{
    reply->deleteLater();
    if (m_download == reply)
        m_download = nullptr;
    const QByteArray page = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    // Legacy encodings are not read: the page must be UTF-8.
    // A page that outgrew the cap before its progress was reported is refused here.
    if (reply->error() != QNetworkReply::NoError || page.size() > ServiceClient::maxAnswerBytes() ||
        !page.isValidUtf8()) {
        // The address carries the user's text: the log names the failure only.
        qCWarning(duplicateLog).noquote()
            << "results page not read:"
            << (reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                         : QStringLiteral("not UTF-8 or too large"))
            << page.size() << "bytes";
        downloadFailed(text);
        return;
    }
    requestDuplicate(QString::fromUtf8(page), text);
}

void DuplicateViewController::downloadFailed(const QString &text)
{
    endChecking();
    qint64 &failures = SharedValues::instance().duplicateFailureCount;
    ++failures;
    if (failures > 2) {
        requestDuplicate(QString(), text);
        return;
    }
    showAlert(QStringLiteral("Networktimedout"), QStringLiteral("NetworktimedoutString"));
}

void DuplicateViewController::requestDuplicate(const QString &content, const QString &targetContent)
{
    startChecking();
    RequestTarget target =
        RewriteAPI::calSimi(trimSpacesThenLineBreaks(content), trimSpacesThenLineBreaks(targetContent),
                            SharedValues::instance().panelLanguage);
    target.timeoutMs = similarityTimeoutMs;
    const Cancellable handle = ServiceClient::send(
        target, this, [this](const ServiceOutcome &outcome) { similarityAnswered(outcome); });
    if (handle)
        requests.append(handle);
}

void DuplicateViewController::similarityAnswered(const ServiceOutcome &outcome)
{
    if (!outcome) {
        showAlert(FailureAlerts::duplicateCheck(outcome.failure()));
        endChecking();
        return;
    }
    dataList.clear();
    // The service answered, but not with a similarity record: count it against the engine.
    const ServiceResult<SimilarityModel> record =
        RecordDecoding::decode<SimilarityModel>(outcome, RecordDecoding::CodeCheck::none);
    if (!record) {
        ++SharedValues::instance().duplicateFailureCount;
        showAlert(FailureAlerts::duplicateCheck(record.failure()));
        endChecking();
        return;
    }
    // An answer without entries shows the blank row.
    if (record->data)
        dataList = *record->data;
    endChecking();
    reloadTable();
}

void DuplicateViewController::endChecking()
{
    ServiceClient::cancelAll(requests);
    progressView->hide();
    SharedValues::instance().isDuplicateChecking = false;
}

void DuplicateViewController::reloadTable()
{
    const bool empty = dataList.isEmpty();
    const int rows = empty ? int(number) : int(dataList.size());
    tableView->clearContents();
    tableView->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto *cell = new DuplicateTableCellView(tableView);
        if (!empty) {
            cell->setTextAndLink(dataList.at(row));
            cell->setLevel(dataList.at(row));
        } else {
            cell->urlButton->hide(); // the blank row: nothing to open
        }
        // Cell widgets are not in the accessibility tree: the cell itself reads the row.
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::AccessibleTextRole, cell->accessibleText());
        tableView->setItem(row, 0, item);
        tableView->setCellWidget(row, 0, cell);
    }
    applyAppearance(SharedValues::instance().isDarkAppearance);
}

void DuplicateViewController::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

void DuplicateViewController::applyAppearance(bool dark)
{
    for (QWidget *view : std::initializer_list<QWidget *>{this, topView, buttomView, tableView})
        paintSurface(view, dark);
    for (int row = 0; row < tableView->rowCount(); ++row)
        if (auto *cell = qobject_cast<DuplicateTableCellView *>(tableView->cellWidget(row, 0)))
            cell->applyAppearance(dark);
}
