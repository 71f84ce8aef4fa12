#pragma once

#include <QWidget>

// A page of the interface description: when shown, it clips to its bounds and makes
// its window red and non-opaque.
class LoadPageViewController final : public QWidget {
    Q_OBJECT
public:
    explicit LoadPageViewController(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
