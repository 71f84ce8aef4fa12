/*
 * Shows the templates of one category as an icon grid, fetched page by page. `loadPage` sends a
 * `PostListAPI` request stamped with a generation number, and `handleAnswer` appends tiles whose
 * pictures load asynchronously. After layout, scrolling or a resize, `checkLastTileShown` asks for
 * the next page whenever the last tile is in view and the shared reload flag is set. Grid rows and
 * `m_listArray` grow together, so row i describes item i. Choosing a tile emits `templateChosen`
 * and brings up the creative window.
 */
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
    : QWidget(parent), m_catogeryId(LibraryRules::templateCategory)
{
    identify(this, QStringLiteral("creativeVC"));

    m_myCatColletionView = new QListWidget(this);
    identify(m_myCatColletionView, QStringLiteral("myCatColletionView"), L("templatesGrid"));
    m_myCatColletionView->setViewMode(QListView::IconMode);
    m_myCatColletionView->setResizeMode(QListView::Adjust);
    m_myCatColletionView->setMovement(QListView::Static);
    m_myCatColletionView->setWrapping(true);
    m_myCatColletionView->setUniformItemSizes(true);
    m_myCatColletionView->setGridSize(TemplateTileDelegate::tileSize());
    m_myCatColletionView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_myCatColletionView->setFrameShape(QFrame::NoFrame);
    m_myCatColletionView->setMouseTracking(true);
    m_myCatColletionView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The delegate draws each tile from the loading and picture roles set in `appendTiles`.
    m_myCatColletionView->setItemDelegate(new TemplateTileDelegate(m_myCatColletionView));
    // The grid stays hidden until the first answer arrives, which shows it through `showGrid`.
    m_myCatColletionView->hide();
    connect(m_myCatColletionView, &QListWidget::itemSelectionChanged, this,
            &CreativeViewController::openSelected);
    connect(m_myCatColletionView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CreativeViewController::checkLastTileShown);

    m_progressView = new QProgressBar(this);
    identify(m_progressView, QStringLiteral("progressView"), L("templatesLoading"));
    m_progressView->setRange(0, 0);
    m_progressView->setTextVisible(false);
    m_progressView->setFixedSize(160, 6);
    m_progressView->hide();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_myCatColletionView, 0, 0);
    // Both widgets share one grid cell, so the busy bar sits centred over the tiles.
    layout->addWidget(m_progressView, 0, 0, Qt::AlignCenter);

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
    m_myCatColletionView->hide();
    // The grid rows and `m_listArray` are cleared together, so that rows still match entries. The
    // blocker keeps `clear()` from triggering `openSelected`. `m_indexPage` is not reset here.
    m_listArray.clear();
    {
        const QSignalBlocker quiet(m_myCatColletionView);
        m_myCatColletionView->clear();
    }
    loadPage();
}

void CreativeViewController::loadMoreData()
{
    ++m_indexPage;
    loadPage();
}

void CreativeViewController::loadPage()
{
    m_progressView->show();
    m_progressView->raise();
    // Only the newest page request counts; an older one still on its way is dropped.
    ServiceClient::cancelAll(m_requests);
    // Example: request 3 is out when another load raises the generation to 4. The answer to 3 is
    // ignored, and `m_loading` stays true until answer 4 arrives.
    const quint64 generation = ++m_generation;
    m_loading = true;
    const auto finished = [this, generation](const ServiceOutcome &outcome) {
        if (generation != m_generation)
            return;
        m_loading = false;
        handleAnswer(outcome);
    };
    Cancellable handle = ServiceClient::send(PostListAPI::list(m_catogeryId, m_indexPage), this, finished);
    // A request that produced no handle is not kept for cancelling.
    if (handle)
        m_requests.append(handle);
}

void CreativeViewController::handleAnswer(const ServiceOutcome &outcome)
{
    // The answer ends the only request still counted.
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
    // A missing, unreadable or empty category list counts as the end of the templates.
    if (answer && answer->category && !answer->category->isEmpty()) {
        appendTiles(*answer->category);
        showGrid();
        return;
    }
    // No more templates: say so once and stop paging until the tool is chosen again.
    showAlert(QStringLiteral("TipsTitle"), QStringLiteral("nomore"));
    showGrid();
    // Clearing the shared flag stops `checkLastTileShown` from asking for more pages, and paging
    // restarts at page 0.
    SharedValues::instance().setCreativeReloadPending(false);
    m_indexPage = 0;
}

void CreativeViewController::appendTiles(const QList<CreativeListModel> &templates)
{
    // This base is passed with each item's image field to `LibraryRules::pictureAddress`.
    const QUrl contentBase = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Content);
    for (const CreativeListModel &item : templates) {
        // Appended in the same order as the tiles, so `openSelected` can index `m_listArray` by
        // row.
        m_listArray.append(item);
        auto *tile = new QListWidgetItem(m_myCatColletionView);
        const QString title = item.name.value_or(QString());
        tile->setData(Qt::AccessibleTextRole, title.isEmpty() ? L("templateTile") : title);
        tile->setToolTip(title);
        tile->setSizeHint(TemplateTileDelegate::tileSize());
        // The tile counts as loading until its picture callback runs.
        tile->setData(TemplateTileDelegate::loadingRole, true);
        QPointer<QListWidget> view = m_myCatColletionView;
        PictureLoader::shared().load(LibraryRules::pictureAddress(item.url_image, contentBase),
                                     tile->listWidget(), [view, tile](const QPixmap &picture) {
                                         // The tile may be gone: the grid was emptied meanwhile.
                                         if (!view || view->row(tile) < 0)
                                             return;
                                         tile->setData(TemplateTileDelegate::loadingRole, false);
                                         // If the picture is null, the loading state is still
                                         // cleared and the tile is left without a picture.
                                         if (!picture.isNull())
                                             tile->setData(TemplateTileDelegate::pictureRole, picture);
                                     });
    }
}

void CreativeViewController::showGrid()
{
    m_myCatColletionView->show();
    m_progressView->hide();
    // Laid out first, so that the last tile's place is known.
    QTimer::singleShot(0, this, &CreativeViewController::checkLastTileShown);
}

void CreativeViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can bring the last tile into view without any scrolling, so the check runs again
    // once layout is done.
    QTimer::singleShot(0, this, &CreativeViewController::checkLastTileShown);
}

void CreativeViewController::checkLastTileShown()
{
    // Does nothing while a page is on its way, after paging has stopped, or while the grid is
    // hidden.
    if (m_loading || !SharedValues::instance().creativeReloadPending() || !m_myCatColletionView->isVisible())
        return;
    const int count = m_myCatColletionView->count();
    if (count == 0)
        return;
    const QRect last = m_myCatColletionView->visualItemRect(m_myCatColletionView->item(count - 1));
    // Example: if a first page of tiles fits the viewport entirely, the last tile is visible at
    // once, and the next page is requested with no scrolling.
    if (last.isValid() && m_myCatColletionView->viewport()->rect().intersects(last))
        loadMoreData();
}

void CreativeViewController::openSelected()
{
    const QList<QListWidgetItem *> selected = m_myCatColletionView->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = m_myCatColletionView->row(selected.first());
    // Nothing is emitted until `setCreativeWindow` has given a window, or for a row beyond
    // `m_listArray`.
    if (row >= 0 && row < m_listArray.size() && m_creativeWindow) {
        const CreativeListModel &item = m_listArray.at(row);
        // A missing resource falls back to the default template file, and a missing page address
        // falls back to an empty string.
        emit templateChosen(item.res.value_or(QString::fromLatin1(LibraryRules::defaultTemplateFile)),
                            item.postUrl.value_or(QString()));
        m_creativeWindow->setWindowTitle(item.name.value_or(QString()));
        m_creativeWindow->show();
        m_creativeWindow->raise();
        m_creativeWindow->activateWindow();
    }
    // Clearing the selection lets the same tile be chosen again. The blocker keeps the clearing
    // from re-entering this slot.
    const QSignalBlocker quiet(m_myCatColletionView);
    m_myCatColletionView->clearSelection();
}

void CreativeViewController::getAppearance()
{
    const bool dark = Appearance::instance().settingsCheckIsDark();
    const QColor colour = dark ? AppColors::calibrated(0.16, 0.165, 0.186) : QColor(Qt::white);
    // The list paints its Base colour on its viewport, so the viewport gets the colour as well as
    // this page.
    for (QWidget *widget : {static_cast<QWidget *>(this), m_myCatColletionView->viewport()}) {
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::Base, colour);
        widget->setPalette(palette);
    }
}
