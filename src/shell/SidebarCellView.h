#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QLabel;

// One sidebar row: the tool's icon above its title.
class SidebarCellView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 90;

    explicit SidebarCellView(QWidget *parent = nullptr);

    // Stores the row's item and shows it unselected.
    void setObjectValue(int item);
    int objectValue() const { return m_item; }
    void applyUnselectedStyle(int item);
    void applySelectedStyle(int item);

    // What the row shows now.
    QString iconName() const { return m_iconName; }
    QColor titleColor() const { return m_titleColor; }
    QString title() const;

    const QStringList menuIcon;
    const QStringList menuTitle;

    QSize sizeHint() const override { return {80, kRowHeight}; }

private:
    void show(int item, const QString &iconName, const QColor &titleColor);

    QWidget *m_menuView;
    QLabel *m_iconImage;
    QLabel *m_menuButton;
    int m_item = -1;
    QString m_iconName;
    QColor m_titleColor;
};
