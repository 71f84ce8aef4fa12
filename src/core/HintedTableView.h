#pragma once

#include <QTableView>

// A table that says what to do while it has no rows, instead of showing blank space.
class HintedTableView : public QTableView {
    Q_OBJECT
public:
    explicit HintedTableView(QWidget *parent = nullptr);

    void setEmptyHint(const QString &hint);
    QString emptyHint() const { return m_hint; }
    // Whether the hint is drawn now (no model or no rows).
    bool showsHint() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
};
