#pragma once

#include "service/PostArrayModel.h"
#include "service/ServiceOutcome.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QListWidget;
class QProgressBar;
class QPushButton;

// The article list beside the analysis page: titles of the content site's articles
// in the interface language. Choosing one shows it in the article window.
class MPostListViewController final : public QWidget {
    Q_OBJECT
public:
    explicit MPostListViewController(QWidget *parent = nullptr);

    // The article window (its content is a PostViewController); the shell makes it once.
    void setPostWindow(QWidget *window);
    QWidget *postWindow() const { return m_postWindow; }

    QListWidget *tableView = nullptr;
    QProgressBar *progressView = nullptr;
    QWidget *mloadView = nullptr;
    QPushButton *refreshButton = nullptr;

    QList<PostAPIModel> listArray;
    const int indexPage = 0;

public slots:
    void refreshAction();
    void deselectTable();
    void appleInterfaceThemeChanged();

private:
    void loadList();
    void handleAnswer(const ServiceOutcome &outcome);
    void reloadTable();
    void selectionChanged();
    void stopProgress();
    void applyAppearance(bool dark);

    QPointer<QWidget> m_postWindow;
};
