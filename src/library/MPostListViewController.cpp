/*
 * Shows the article list for the interface language and turns a choice into shared state:
 * makeCurrent writes the title and address to SharedValues before any signal or window shows it. A
 * left click goes through selectionChanged, which opens the article window and clears the
 * selection again. The row menu's "Read here" selects the row with signals blocked and emits
 * articleDetailRequested. deselectTable sets a one-shot flag that selectionChanged consumes, so
 * the list's own clearing never reads as a choice. Rows are rebuilt from m_listArray in order, so
 * a row number is also an index into it.
 */
#include "library/MPostListViewController.h"

#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "library/LibraryRules.h"
#include "service/FailureAlerts.h"
#include "service/PostListAPI.h"
#include "service/ServiceClient.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor borderColour = AppColors::calibrated(0.881, 0.866, 0.866);

// Item views paint with Base and plain widgets with Window, so both roles are set. Auto-fill is
// needed before a child widget paints its Window colour at all.
void setBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}
} // namespace

MPostListViewController::MPostListViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("postVCID"));

    auto *heading = new QLabel(L("articlesTitle"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_refreshButton = new QPushButton(L("articlesRefresh"), this);
    identify(m_refreshButton, QStringLiteral("refreshButton"), L("articlesRefresh"));
    connect(m_refreshButton, &QPushButton::clicked, this, &MPostListViewController::refreshAction);

    m_tableView = new QListWidget(this);
    identify(m_tableView, QStringLiteral("tableView"), L("articlesList"));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setWordWrap(true);
    // Wrapped titles differ in height, so row heights are not assumed equal.
    m_tableView->setUniformItemSizes(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setStyleSheet(QStringLiteral("QListWidget { border: 0.8px solid %1; } "
                                              "QListWidget::item { padding: 6px 4px; }")
                                   .arg(borderColour.name()));
    connect(m_tableView, &QListWidget::itemSelectionChanged, this,
            &MPostListViewController::selectionChanged);
    // A right press must not choose the row (that opens the window); it asks for the menu.
    m_tableView->installEventFilter(this);
    // The view itself gets the keyboard's context menu event. Mouse presses and mouse context
    // menus arrive at the viewport, so both need the filter.
    m_tableView->viewport()->installEventFilter(this);
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("rowMenu"));
    m_readHereAction = m_rowMenu->addAction(L("articleReadHere"));
    m_readHereAction->setObjectName(QStringLiteral("readHereAction"));
    // m_menuRow is read when the action fires. showRowMenu stores it just before the popup, so the
    // action acts on the row the menu was opened for.
    connect(m_readHereAction, &QAction::triggered, this, [this] { readHere(m_menuRow); });

    m_progressView = new QProgressBar(this);
    identify(m_progressView, QStringLiteral("progressView"), L("articlesLoading"));
    // A 0..0 range makes the bar an indeterminate busy indicator.
    m_progressView->setRange(0, 0);
    m_progressView->setTextVisible(false);
    m_progressView->setMaximumHeight(6);
    m_progressView->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(m_refreshButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(m_progressView);
    layout->addWidget(m_tableView, 1);

    // Laid over the whole page when another page asks for it.
    m_mloadView = new QWidget(this);
    identify(m_mloadView, QStringLiteral("mloadView"));
    // The veil takes mouse events itself, so while it is shown, clicks never reach the list
    // beneath it.
    m_mloadView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    QColor veil = AppColors::calibrated(0.71, 0.73, 0.755);
    veil.setAlphaF(0.6);
    setBackground(m_mloadView, veil);
    m_mloadView->hide();

    auto &events = EventCenter::instance();
    // The veil is not in the layout. It is re-fitted to the page each time it is shown, because
    // the page may have been resized, and it is raised above the list.
    events.observe(AppEvents::closeMidView, this, [this](const AppEvent &) { m_mloadView->hide(); });
    events.observe(AppEvents::showMidView, this, [this](const AppEvent &) {
        m_mloadView->setGeometry(rect());
        m_mloadView->raise();
        m_mloadView->show();
    });
    events.observe(AppEvents::deselectTable, this, [this](const AppEvent &) { deselectTable(); });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &MPostListViewController::appleInterfaceThemeChanged);
    applyAppearance(Appearance::instance().launchCheckIsDark());
    // Loads the first page as soon as the list exists.
    loadList();
}

void MPostListViewController::setPostWindow(QWidget *window)
{
    m_postWindow = window;
}

void MPostListViewController::refreshAction()
{
    // m_indexPage is always 0, so a refresh replaces the list instead of adding to it.
    loadList();
}

bool MPostListViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tableView->viewport()) {
        // Only right presses are swallowed, so they never change the selection and never open the
        // window. Left presses pass on to the view.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        if (event->type() == QEvent::ContextMenu) {
            const auto *menu = static_cast<QContextMenuEvent *>(event);
            // A click on empty space finds no item, row() gives -1, and showRowMenu ignores it.
            // The event is still consumed.
            showRowMenu(m_tableView->row(m_tableView->itemAt(menu->pos())), menu->globalPos());
            return true;
        }
    } else if (watched == m_tableView && event->type() == QEvent::ContextMenu) {
        // From the keyboard: the current row, under its own rectangle.
        const QRect place = m_tableView->visualItemRect(m_tableView->currentItem());
        showRowMenu(m_tableView->currentRow(),
                    m_tableView->viewport()->mapToGlobal(place.isValid() ? place.center() : QPoint()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MPostListViewController::showRowMenu(int row, const QPoint &globalPosition)
{
    // Rows mirror m_listArray one to one, so this bound also covers rows that no longer exist
    // after a reload.
    if (row < 0 || row >= m_listArray.size())
        return;
    m_menuRow = row;
    m_rowMenu->popup(globalPosition);
}

void MPostListViewController::readHere(int row)
{
    // An article without an address stops here: nothing is selected and no signal is sent.
    if (row < 0 || row >= m_listArray.size() || !makeCurrent(m_listArray.at(row)))
        return;
    {
        // Marks the article being read; choosing it is not opening the window.
        const QSignalBlocker quiet(m_tableView);
        m_tableView->clearSelection();
        m_tableView->item(row)->setSelected(true);
    }
    // Emitted after makeCurrent, so receivers already find the new title and address in
    // SharedValues.
    emit articleDetailRequested();
}

bool MPostListViewController::makeCurrent(const PostAPIModel &article)
{
    auto &shared = SharedValues::instance();
    // The title is written before the address check, even for an article that then gives false.
    shared.setCurrentArticleTitle(article.name.value_or(QString()));
    if (!article.postUrl || article.postUrl->isEmpty())
        return false;
    shared.setCurrentArticleUrl(LibraryRules::articleAddress(*article.postUrl));
    return true;
}

void MPostListViewController::deselectTable()
{
    // Only a selection that goes away causes a change to swallow; with none, the flag
    // would swallow the person's next choice instead.
    if (m_tableView->selectedItems().isEmpty())
        return;
    // The flag must be set before clearSelection, which emits itemSelectionChanged synchronously
    // into selectionChanged. There the flag is consumed and reset.
    SharedValues::instance().setIgnoreNextArticleSelection(true);
    m_tableView->clearSelection();
}

void MPostListViewController::appleInterfaceThemeChanged()
{
    applyAppearance(Appearance::instance().settingsCheckIsDark());
}

void MPostListViewController::applyAppearance(bool dark)
{
    const QColor background = dark ? AppColors::calibrated(0.16, 0.165, 0.186) : QColor(Qt::white);
    setBackground(this, background);
    setBackground(m_tableView, background);
    QPalette palette = m_tableView->palette();
    palette.setColor(QPalette::Text, dark ? QColor(Qt::white) : QColor(Qt::black));
    // Row text takes its colour from the Text role, which the view's background call does not set.
    m_tableView->setPalette(palette);
}

void MPostListViewController::loadList()
{
    // The list category comes from the interface language. The progress bar stays up until
    // handleAnswer hides it, whatever the outcome.
    const int category = LibraryRules::articleCategory(interfaceLanguage());
    m_progressView->show();
    ServiceClient::send(PostListAPI::list(category, m_indexPage), this,
                        [this](const ServiceOutcome &outcome) { handleAnswer(outcome); });
}

void MPostListViewController::handleAnswer(const ServiceOutcome &outcome)
{
    if (!outcome) {
        // The old list stays; only a call that could not be sent is reported.
        stopProgress();
        if (!outcome.failure().wasSent())
            showAlert(FailureAlerts::standard(outcome.failure()));
        return;
    }
    // Only a first-page answer empties the list, and with m_indexPage fixed at 0 that is every
    // answer.
    if (m_indexPage == 0)
        m_listArray.clear();
    // An unreadable body or a missing category leaves the list empty, because it was cleared
    // above.
    const std::optional<PostArrayModel> answer = RecordMapping::fromJson<PostArrayModel>(outcome->body);
    if (answer && answer->category)
        m_listArray.append(*answer->category);
    stopProgress();
    // Reloaded even after an unreadable answer, so no row outlives the emptied list.
    reloadTable();
}

void MPostListViewController::reloadTable()
{
    // Clearing a selected list would emit a selection change, and selectionChanged would act on
    // it. The blocker keeps the rebuild silent.
    const QSignalBlocker quiet(m_tableView);
    m_tableView->clear();
    for (const PostAPIModel &article : std::as_const(m_listArray)) {
        // An article without a name gets an empty row, but the row is still kept, so the row
        // numbers stay aligned with m_listArray.
        auto *row = new QListWidgetItem(article.name.value_or(QString()), m_tableView);
        row->setData(Qt::AccessibleTextRole, article.name.value_or(QString()));
        row->setToolTip(article.name.value_or(QString()));
    }
}

void MPostListViewController::selectionChanged()
{
    auto &shared = SharedValues::instance();
    // One change is swallowed per flag, then normal handling resumes.
    if (shared.ignoreNextArticleSelection()) {
        shared.setIgnoreNextArticleSelection(false);
        return;
    }
    const QList<QListWidgetItem *> selected = m_tableView->selectedItems();
    if (selected.isEmpty())
        return;
    // Single selection means there is at most one selected item.
    const int row = m_tableView->row(selected.first());
    if (row < 0 || row >= m_listArray.size())
        return;
    // An article without an address cannot be shown; the window stays as it was.
    if (makeCurrent(m_listArray.at(row))) {
        emit articleChosen();
        // The QPointer is null when no window was set or the window was destroyed. The article is
        // then made current without any window opening.
        if (m_postWindow) {
            m_postWindow->setWindowTitle(shared.currentArticleTitle());
            m_postWindow->show();
            m_postWindow->raise();
            m_postWindow->activateWindow();
        }
    }
    // So that the same article can be chosen again.
    m_tableView->clearSelection();
}

void MPostListViewController::stopProgress()
{
    m_progressView->hide();
}
