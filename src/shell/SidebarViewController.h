#pragma once

#include <QPointer>
#include <QWidget>

class QListWidget;
class SidebarCellView;
class SidebarDelegate;

// The sidebar: five tool rows; reports each change of selection to its delegate.
// Carries a dimming overlay (`mloadView`) shown by "showMidView" and hidden by
// "closeMidView".
class SidebarViewController final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowCount = 5;

    explicit SidebarViewController(QWidget *parent = nullptr);

    // Told when the user picks a row.
    void setDelegate(SidebarDelegate *delegate) { m_delegate = delegate; }
    SidebarDelegate *delegate() const { return m_delegate; }

    QListWidget *sidebarOutlineView() const { return m_outlineView; }
    QWidget *mloadView() const { return m_loadView; }
    SidebarCellView *cell(int row) const;
    // Selects `row` as a click would (-1 clears the selection).
    void selectRow(int row);

public slots:
    void appleInterfaceThemeChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColours();
    void reloadData();
    void selectionDidChange();

    QListWidget *m_outlineView;
    QPointer<QWidget> m_loadView;
    SidebarDelegate *m_delegate = nullptr;
};
