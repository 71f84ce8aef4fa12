#pragma once

#include "service/PostArrayModel.h"
#include "service/ServiceOutcome.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

// The article list beside the analysis page: titles of the content site's articles
// in the interface language. Choosing one shows it in the article window; "Read here"
// in a row's context menu asks for it to be presented in the main window instead.
class MPostListViewController final : public QWidget {
    Q_OBJECT
public:
    explicit MPostListViewController(QWidget *parent = nullptr);

    // The article window; the shell makes it once and loads articleChosen() into its page.
    void setPostWindow(QWidget *window);
    QWidget *postWindow() const { return m_postWindow; }
    // The articles listed.
    const QList<PostAPIModel> &articles() const { return m_listArray; }

signals:
    // currentArticleTitle and currentArticleUrl name the chosen article, for the article window.
    void articleChosen();
    // The same, for an article page presented in the main window; its row stays selected
    // until "deselectTable".
    void articleDetailRequested();

public slots:
    void refreshAction();
    // Presents the article of `row` in the main window rather than in the article window.
    void readHere(int row);
    void deselectTable();
    void appleInterfaceThemeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadList();
    // Points currentArticleTitle and currentArticleUrl at the article; false when it has no address.
    bool makeCurrent(const PostAPIModel &article);
    void showRowMenu(int row, const QPoint &globalPosition);
    void handleAnswer(const ServiceOutcome &outcome);
    void reloadTable();
    void selectionChanged();
    void stopProgress();
    void applyAppearance(bool dark);

    QPointer<QWidget> m_postWindow;
    int m_menuRow = -1;

    QListWidget *m_tableView = nullptr;
    QProgressBar *m_progressView = nullptr;
    QWidget *m_mloadView = nullptr;
    QPushButton *m_refreshButton = nullptr;
    // A row's context menu and its one action.
    QMenu *m_rowMenu = nullptr;
    QAction *m_readHereAction = nullptr;
    QList<PostAPIModel> m_listArray;
    const int m_indexPage = 0;
};
