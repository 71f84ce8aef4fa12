#pragma once

#include <QWidget>

// An empty page standing in for a page that is not built yet. It carries its
// storyboard identifier as objectName and only follows the appearance.
class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &identifier, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {360, 600}; }

private:
    void applyAppearance();
};
