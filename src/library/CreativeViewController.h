#pragma once

#include "service/Cancellable.h"
#include "service/CreativeArrayModel.h"
#include "service/ServiceOutcome.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QListWidget;
class QProgressBar;

// The Creative tool: a grid of template pictures that fetches the next page when
// the last tile shows. Choosing a tile opens the template in the detail window.
class CreativeViewController final : public QWidget {
    Q_OBJECT
public:
    explicit CreativeViewController(QWidget *parent = nullptr);

    // The detail window; the shell makes it once and hands templateChosen() to its page.
    void setCreativeWindow(QWidget *window);
    QWidget *creativeWindow() const { return m_creativeWindow; }
    // The templates listed so far, and the page the next scroll asks for.
    const QList<CreativeListModel> &templates() const { return m_listArray; }
    int pageIndex() const { return m_indexPage; }
    void setPageIndex(int index) { m_indexPage = index; }

signals:
    // A tile was chosen: the template's resource name (or the default file) and page address.
    void templateChosen(const QString &resource, const QString &pageAddress);

public slots:
    void loadTableWithNofi();
    void loadMoreData();
    void getAppearance();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPage();
    void handleAnswer(const ServiceOutcome &outcome);
    void appendTiles(const QList<CreativeListModel> &templates);
    void showGrid();
    // Pages on when the last tile is on screen and paging is still wanted.
    void checkLastTileShown();
    void openSelected();

    QPointer<QWidget> m_creativeWindow;
    QList<Cancellable> m_requests;
    quint64 m_generation = 0;
    bool m_loading = false;

    QListWidget *m_myCatColletionView = nullptr;
    QProgressBar *m_progressView = nullptr;
    const int m_catogeryId;
    int m_indexPage = 0;
    QList<CreativeListModel> m_listArray;
};
