/*
 * Builds the sidebar as a single-selection list of five rows, each drawn by a SidebarCellView laid
 * over a list item. A change of selection restyles every cell, marking the chosen one selected and
 * the rest unselected, then passes the chosen row to the delegate. At construction and on each
 * theme change, the surfaces are repainted, the list's style sheet is rewritten and the cells are
 * reloaded, keeping the selected cell marked. A translucent overlay is shown and hidden through
 * the event centre and kept at the sidebar's full size.
 */
#include "shell/SidebarViewController.h"

#include "core/AppEvents.h"
#include "core/Appearance.h"
#include "core/EventCenter.h"
#include "core/FocusRing.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "shell/SidebarCellView.h"
#include "shell/SidebarDelegate.h"

#include <QListWidget>
#include <QVBoxLayout>

SidebarViewController::SidebarViewController(QWidget *parent)
    : QWidget(parent), m_outlineView(new QListWidget(this)), m_loadView(new QWidget(this))
{
    identify(this, QStringLiteral("SidebarViewController"));
    identify(m_outlineView, QStringLiteral("sidebarOutlineView"), L("ToolsList"));
    identify(m_loadView, QStringLiteral("mloadView"));
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(m_outlineView);

    m_outlineView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_outlineView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_outlineView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_outlineView->setAutoFillBackground(true);
    for (int row = 0; row < kRowCount; ++row) {
        auto *item = new QListWidgetItem(m_outlineView);
        // The height matches the cell's fixed height, so the cell fills its row exactly.
        item->setSizeHint(QSize(0, SidebarCellView::kRowHeight));
        auto *cellView = new SidebarCellView(m_outlineView);
        // Assistive technology sees the list's rows, not the cell widgets drawn over them.
        item->setData(Qt::AccessibleTextRole, cellView->menuTitle.value(row));
        item->setData(Qt::AccessibleDescriptionRole, cellView->objectName());
        // No row value is given here; reloadData, reached through applyColours at the end of the
        // constructor, sets each cell's value.
        m_outlineView->setItemWidget(item, cellView);
    }
    connect(m_outlineView, &QListWidget::itemSelectionChanged, this,
            &SidebarViewController::selectionDidChange);

    // Dimming overlay, hidden until someone asks for it.
    m_loadView->setAutoFillBackground(true);
    QPalette overlay = m_loadView->palette();
    QColor dim = AppColors::calibrated(0.71, 0.73, 0.755);
    dim.setAlphaF(0.6f);
    overlay.setColor(QPalette::Window, dim);
    m_loadView->setPalette(overlay);
    m_loadView->hide();

    // Both observers check the QPointer, so an overlay that has been destroyed is skipped.
    EventCenter::instance().observe(AppEvents::closeMidView, this, [this](const AppEvent &) {
        if (m_loadView)
            m_loadView->hide();
    });
    EventCenter::instance().observe(AppEvents::showMidView, this, [this](const AppEvent &) {
        if (m_loadView) {
            // Sized to the sidebar and raised above the list before showing, so it covers every
            // row.
            m_loadView->setGeometry(rect());
            m_loadView->raise();
            m_loadView->show();
        }
    });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &SidebarViewController::appleInterfaceThemeChanged);

    Appearance::instance().recordLaunchCheck();
    applyColours();
}

SidebarCellView *SidebarViewController::cell(int row) const
{
    // qobject_cast yields null when the row has no widget or its widget is not a cell; every
    // caller checks for this.
    return qobject_cast<SidebarCellView *>(m_outlineView->itemWidget(m_outlineView->item(row)));
}

void SidebarViewController::selectRow(int row)
{
    // Any index outside 0 to kRowCount - 1 clears instead: if a row was selected,
    // selectionDidChange then sees an empty selection, unstyles every cell and does not call the
    // delegate.
    if (row < 0 || row >= kRowCount)
        m_outlineView->clearSelection();
    else
        m_outlineView->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void SidebarViewController::appleInterfaceThemeChanged()
{
    Appearance::instance().recordSettingsCheck();
    applyColours();
}

void SidebarViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the overlay matched to the sidebar whether it is visible or not.
    if (m_loadView)
        m_loadView->setGeometry(rect());
}

void SidebarViewController::applyColours()
{
    const QColor surface = AppColors::surface(SharedValues::instance().isDarkAppearance());
    for (QWidget *view :
         {static_cast<QWidget *>(this), m_outlineView->viewport(), static_cast<QWidget *>(m_outlineView)}) {
        QPalette colours = view->palette();
        colours.setColor(QPalette::Window, surface);
        colours.setColor(QPalette::Base, surface);
        view->setPalette(colours);
    }
    // No standard highlight: the cells show the selection themselves; the focused row gets the
    // app's focus ring.
    const QString list = QStringLiteral("QListWidget#sidebarOutlineView");
    m_outlineView->setStyleSheet(
        QStringLiteral(
            "%1 { border: none; outline: 0; }"
            "%1::item, %1::item:selected, %1::item:hover { background: transparent; border: none; }")
            .arg(list) +
        FocusRing::itemRules(list, SharedValues::instance().isDarkAppearance()));
    // Reloading after the style sheet is set makes each cell update its icon and title colour for
    // the new appearance.
    reloadData();
}

void SidebarViewController::reloadData()
{
    for (int row = 0; row < kRowCount; ++row) {
        if (SidebarCellView *rowCell = cell(row))
            rowCell->setObjectValue(row);
    }
    // The selected tool stays marked across a reload.
    const QList<QListWidgetItem *> selected = m_outlineView->selectedItems();
    // Example: with row 2 selected, rows 0 to 4 are first set unselected by the loop, then row 2
    // alone is restyled as selected.
    if (!selected.isEmpty()) {
        const int row = m_outlineView->row(selected.constFirst());
        if (SidebarCellView *rowCell = cell(row))
            rowCell->applySelectedStyle(row);
    }
}

void SidebarViewController::selectionDidChange()
{
    const QList<QListWidgetItem *> selected = m_outlineView->selectedItems();
    // With single selection there is at most one selected item, so the first is the chosen row; -1
    // stands for no selection.
    const int selectedRow = selected.isEmpty() ? -1 : m_outlineView->row(selected.constFirst());
    for (int row = 0; row < kRowCount; ++row) {
        SidebarCellView *rowCell = cell(row);
        if (!rowCell)
            continue;
        if (row == selectedRow)
            rowCell->applySelectedStyle(row);
        else
            rowCell->applyUnselectedStyle(row);
    }
    // An empty selection reports nothing.
    if (selectedRow >= 0 && m_delegate)
        m_delegate->sidebarDidSelectRow(selectedRow);
}
