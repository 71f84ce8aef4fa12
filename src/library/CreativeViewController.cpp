#include "library/CreativeViewController.h"

#include "core/Alerts.h"
#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "library/LibraryRules.h"
#include "library/PictureLoader.h"
#include "library/TemplateTileDelegate.h"
#include "service/FailureAlerts.h"
#include "service/PostListAPI.h"
#include "service/ServiceClient.h"

#include <QGridLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

CreativeViewController::CreativeViewController(QWidget *parent)
    : QWidget(parent), catogeryId(LibraryRules::templateCategory)
{
    identify(this, QStringLiteral("creativeVC"));

    myCatColletionView = new QListWidget(this);
    identify(myCatColletionView, QStringLiteral("myCatColletionView"), L("templatesGrid"));
    myCatColletionView->setViewMode(QListView::IconMode);
    myCatColletionView->setResizeMode(QListView::Adjust);
    myCatColletionView->setMovement(QListView::Static);
    myCatColletionView->setWrapping(true);
    myCatColletionView->setUniformItemSizes(true);
    myCatColletionView->setGridSize(TemplateTileDelegate::tileSize());
    myCatColletionView->setSelectionMode(QAbstractItemView::SingleSelection);
    myCatColletionView->setFrameShape(QFrame::NoFrame);
    myCatColletionView->setMouseTracking(true);
    myCatColletionView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    myCatColletionView->setItemDelegate(new TemplateTileDelegate(myCatColletionView));
    myCatColletionView->hide();
    connect(myCatColletionView, &QListWidget::itemSelectionChanged, this,
            &CreativeViewController::openSelected);
    connect(myCatColletionView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CreativeViewController::checkLastTileShown);

    progressView = new QProgressBar(this);
    identify(progressView, QStringLiteral("progressView"), L("templatesLoading"));
    progressView->setRange(0, 0);
    progressView->setTextVisible(false);
    progressView->setFixedSize(160, 6);
    progressView->hide();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(myCatColletionView, 0, 0);
    layout->addWidget(progressView, 0, 0, Qt::AlignCenter);

    EventCenter::instance().observe(AppEvents::loadTable, this,
                                    [this](const AppEvent &) { loadTableWithNofi(); });
    loadPage();
    connect(&Appearance::instance(), &Appearance::themeChanged, this, &CreativeViewController::getAppearance);
    getAppearance();
}

void CreativeViewController::setCreativeWindow(QWidget *window)
{
    m_creativeWindow = window;
}

void CreativeViewController::loadTableWithNofi()
{
    myCatColletionView->hide();
    listArray.clear();
    {
        const QSignalBlocker quiet(myCatColletionView);
        myCatColletionView->clear();
    }
    loadPage();
}

void CreativeViewController::loadMoreData()
{
    ++indexPage;
    loadPage();
}

void CreativeViewController::loadPage()
{
    progressView->show();
    progressView->raise();
    // Only the newest page request counts; an older one still on its way is dropped.
    ServiceClient::cancelAll(m_requests);
    const quint64 generation = ++m_generation;
    m_loading = true;
    const auto finished = [this, generation](const ServiceOutcome &outcome) {
        if (generation != m_generation)
            return;
        m_loading = false;
        handleAnswer(outcome);
    };
    Cancellable handle = ServiceClient::send(PostListAPI::list(catogeryId, indexPage), this, finished);
    if (handle)
        m_requests.append(handle);
}

void CreativeViewController::handleAnswer(const ServiceOutcome &outcome)
{
    m_requests.clear();
    if (!outcome) {
        // The grid stays as it was; only a call that could not be sent is reported.
        showGrid();
        if (!outcome.failure().wasSent())
            showAlert(FailureAlerts::standard(outcome.failure()));
        return;
    }
    const std::optional<CreativeArrayModel> answer =
        RecordMapping::fromJson<CreativeArrayModel>(outcome->body);
    if (answer && answer->category && !answer->category->isEmpty()) {
        appendTiles(*answer->category);
        showGrid();
        return;
    }
    // No more templates: say so once and stop paging until the tool is chosen again.
    showAlert(QStringLiteral("TipsTitle"), QStringLiteral("nomore"));
    showGrid();
    SharedValues::instance().creativeReloadPending = false;
    indexPage = 0;
}

void CreativeViewController::appendTiles(const QList<CreativeListModel> &templates)
{
    const QUrl contentBase = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Content);
    for (const CreativeListModel &item : templates) {
        listArray.append(item);
        auto *tile = new QListWidgetItem(myCatColletionView);
        const QString title = item.name.value_or(QString());
        tile->setData(Qt::AccessibleTextRole, title.isEmpty() ? L("templateTile") : title);
        tile->setToolTip(title);
        tile->setSizeHint(TemplateTileDelegate::tileSize());
        tile->setData(TemplateTileDelegate::loadingRole, true);
        QPointer<QListWidget> view = myCatColletionView;
        PictureLoader::shared().load(LibraryRules::pictureAddress(item.url_image, contentBase),
                                     tile->listWidget(), [view, tile](const QPixmap &picture) {
                                         // The tile may be gone: the grid was emptied meanwhile.
                                         if (!view || view->row(tile) < 0)
                                             return;
                                         tile->setData(TemplateTileDelegate::loadingRole, false);
                                         if (!picture.isNull())
                                             tile->setData(TemplateTileDelegate::pictureRole, picture);
                                     });
    }
}

void CreativeViewController::showGrid()
{
    myCatColletionView->show();
    progressView->hide();
    // Laid out first, so that the last tile's place is known.
    QTimer::singleShot(0, this, &CreativeViewController::checkLastTileShown);
}

void CreativeViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QTimer::singleShot(0, this, &CreativeViewController::checkLastTileShown);
}

void CreativeViewController::checkLastTileShown()
{
    if (m_loading || !SharedValues::instance().creativeReloadPending || !myCatColletionView->isVisible())
        return;
    const int count = myCatColletionView->count();
    if (count == 0)
        return;
    const QRect last = myCatColletionView->visualItemRect(myCatColletionView->item(count - 1));
    if (last.isValid() && myCatColletionView->viewport()->rect().intersects(last))
        loadMoreData();
}

void CreativeViewController::openSelected()
{
    const QList<QListWidgetItem *> selected = myCatColletionView->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = myCatColletionView->row(selected.first());
    if (row >= 0 && row < listArray.size() && m_creativeWindow) {
        const CreativeListModel &item = listArray.at(row);
        emit templateChosen(item.res.value_or(QString::fromLatin1(LibraryRules::defaultTemplateFile)),
                            item.postUrl.value_or(QString()));
        m_creativeWindow->setWindowTitle(item.name.value_or(QString()));
        m_creativeWindow->show();
        m_creativeWindow->raise();
        m_creativeWindow->activateWindow();
    }
    const QSignalBlocker quiet(myCatColletionView);
    myCatColletionView->clearSelection();
}

void CreativeViewController::getAppearance()
{
    const bool dark = Appearance::instance().settingsCheckIsDark();
    const QColor colour = dark ? AppColors::calibrated(0.16, 0.165, 0.186) : QColor(Qt::white);
    for (QWidget *widget : {static_cast<QWidget *>(this), myCatColletionView->viewport()}) {
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Base, colour);
        widget->setPalette(palette);
    }
}
