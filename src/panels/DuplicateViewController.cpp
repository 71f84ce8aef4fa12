/*
 * Runs the duplicate check behind the list panel, driven by load, request and hide events. A
 * request with text downloads a search results page for its opening, then sends that page and the
 * text to the similarity service. The decoded entries become table rows, one
 * DuplicateTableCellView each. Failures are counted in SharedValues: from two on, the Chinese page
 * is no longer used, and from three on no page is downloaded and the similarity call gets an empty
 * page. m_download holds the download in flight and m_requests the service requests.
 */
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

    m_topView = makePanelBar(this, QStringLiteral("topView"));
    auto *topLayout = new QHBoxLayout(m_topView);
    topLayout->setContentsMargins(12, 0, 12, 0);
    m_urlButton = new QPushButton(m_topView); // laid out, no behaviour
    identify(m_urlButton, QStringLiteral("urlButton"));
    m_urlButton->setFlat(true);
    m_urlButton->hide();
    m_progressView = makePanelProgress(m_topView);
    m_progressView->setFixedWidth(160);
    topLayout->addStretch(1);
    topLayout->addWidget(m_progressView, 0, Qt::AlignVCenter);

    m_tableView = new QTableWidget(this);
    identify(m_tableView, QStringLiteral("tableView"), L("similarPassagesList"));
    m_tableView->setColumnCount(1);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->verticalHeader()->setDefaultSectionSize(DuplicateTableCellView::rowHeight);
    // Selection, editing and focus are off: rows are only read, and each row's link button is what
    // gets clicked.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);

    m_buttomView = makePanelBar(this, QStringLiteral("buttomView"));
    layout->addWidget(m_topView);
    layout->addWidget(m_tableView, 1);
    layout->addWidget(m_buttomView);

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
            // Disconnecting before abort keeps the finished signal from reaching downloadFinished,
            // so no failure is counted and no alert appears.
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
    // Fills the table at once from m_dataList, with blank rows when it holds nothing.
    reloadTable();
}

void DuplicateViewController::startChecking()
{
    m_progressView->show();
    SharedValues::instance().setDuplicateChecking(true);
}

void DuplicateViewController::check(const QString &text)
{
    SharedValues &shared = SharedValues::instance();
    // From three failures on, the download is skipped and the similarity service gets an empty
    // page with the text.
    if (shared.duplicateFailureCount() >= 3) {
        requestDuplicate(QString(), text);
        return;
    }
    const QUrl address =
        DuplicateSearchAddress::forText(text, shared.panelLanguage(), shared.duplicateFailureCount());
    // An address without a configured host counts as a failed download.
    if (!address.isValid() || address.isEmpty()) {
        downloadFailed(text);
        return;
    }
    // Fetched off the main thread; the similarity call waits for it.
    QNetworkRequest request(address);
    // A stalled transfer is aborted after downloadTimeoutMs, finishes with an error and counts as
    // a failure.
    request.setTransferTimeout(downloadTimeoutMs);
    QNetworkReply *reply = ServiceClient::network().get(request);
    m_download = reply;
    const qint64 limit = ServiceClient::maxAnswerBytes();
    // Aborting once more than maxAnswerBytes have arrived keeps a huge page out of memory; the
    // reply then finishes with an error.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply, limit](qint64 received, qint64) {
        if (received > limit)
            reply->abort();
    });
    // The text is captured by value so the similarity request can use it after the page arrives.
    connect(reply, &QNetworkReply::finished, this, [this, reply, text] { downloadFinished(reply, text); });
}

void DuplicateViewController::downloadFinished(QNetworkReply *reply, const QString &text)
{
    // deleteLater keeps the reply readable for the rest of this call.
    reply->deleteLater();
    // Only the current download is cleared; another finished reply leaves m_download alone.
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
    // Ending first clears the progress and flag; requestDuplicate starts them again if the check
    // goes on without a page.
    endChecking();
    SharedValues &values = SharedValues::instance();
    values.setDuplicateFailureCount(values.duplicateFailureCount() + 1);
    // From 0, the first failure gives 1 and an alert, the second gives 2 and an alert, and the
    // third gives 3 and a similarity request with an empty page.
    if (values.duplicateFailureCount() > 2) {
        requestDuplicate(QString(), text);
        return;
    }
    showAlert(QStringLiteral("Networktimedout"), QStringLiteral("NetworktimedoutString"));
}

void DuplicateViewController::requestDuplicate(const QString &content, const QString &targetContent)
{
    // Starting again is needed when called from downloadFailed, which has already ended the check.
    startChecking();
    RequestTarget target =
        RewriteAPI::calSimi(trimSpacesThenLineBreaks(content), trimSpacesThenLineBreaks(targetContent),
                            SharedValues::instance().panelLanguage());
    target.timeoutMs = similarityTimeoutMs;
    const Cancellable handle = ServiceClient::send(
        target, this, [this](const ServiceOutcome &outcome) { similarityAnswered(outcome); });
    if (handle)
        m_requests.append(handle);
}

void DuplicateViewController::similarityAnswered(const ServiceOutcome &outcome)
{
    if (!outcome) {
        // A transport failure alerts but is not counted against the engine.
        showAlert(FailureAlerts::duplicateCheck(outcome.failure()));
        endChecking();
        return;
    }
    // m_dataList is cleared before decoding, but the table is redrawn only after a successful
    // decode.
    m_dataList.clear();
    // The service answered, but not with a similarity record: count it against the engine.
    const ServiceResult<SimilarityModel> record =
        RecordDecoding::decode<SimilarityModel>(outcome, RecordDecoding::CodeCheck::none);
    if (!record) {
        SharedValues &values = SharedValues::instance();
        values.setDuplicateFailureCount(values.duplicateFailureCount() + 1);
        showAlert(FailureAlerts::duplicateCheck(record.failure()));
        endChecking();
        return;
    }
    // An answer without entries shows the blank row.
    if (record->data)
        m_dataList = *record->data;
    endChecking();
    reloadTable();
}

void DuplicateViewController::endChecking()
{
    ServiceClient::cancelAll(m_requests);
    m_progressView->hide();
    SharedValues::instance().setDuplicateChecking(false);
}

void DuplicateViewController::reloadTable()
{
    const bool empty = m_dataList.isEmpty();
    // An empty list gives m_number blank rows; otherwise there is one row per entry.
    const int rows = empty ? int(m_number) : int(m_dataList.size());
    m_tableView->clearContents();
    m_tableView->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto *cell = new DuplicateTableCellView(m_tableView);
        if (!empty) {
            cell->setTextAndLink(m_dataList.at(row));
            cell->setLevel(m_dataList.at(row));
        } else {
            cell->showAsBlank();
        }
        // Cell widgets are not in the accessibility tree: the cell itself reads the row.
        auto *item = new QTableWidgetItem;
        // Enabled only, not selectable, matching the table's NoSelection mode.
        item->setFlags(Qt::ItemIsEnabled);
        // Read after setTextAndLink and setLevel, so the text carries both level and passage.
        item->setData(Qt::AccessibleTextRole, cell->accessibleText());
        m_tableView->setItem(row, 0, item);
        m_tableView->setCellWidget(row, 0, cell);
    }
    applyAppearance(SharedValues::instance().isDarkAppearance());
}

void DuplicateViewController::appleInterfaceThemeChanged()
{
    // Uses the settings check, not the launch check, because this runs on later theme changes.
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

void DuplicateViewController::applyAppearance(bool dark)
{
    for (QWidget *view : std::initializer_list<QWidget *>{this, m_topView, m_buttomView, m_tableView})
        paintSurface(view, dark);
    // Each row's cell is recoloured as well; a row without a cell widget is skipped.
    for (int row = 0; row < m_tableView->rowCount(); ++row)
        if (auto *cell = qobject_cast<DuplicateTableCellView *>(m_tableView->cellWidget(row, 0)))
            cell->applyAppearance(dark);
}
