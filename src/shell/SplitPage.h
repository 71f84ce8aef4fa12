#pragma once

#include <QSplitter>

#include <memory>

// A split page whose items are pages moved in and out by index. Each item has a
// holding priority: on resize, the items with the lowest priority take the change
// and the others keep their width. A removed page stays alive, hidden, until it is
// inserted again or the split page goes away.
class SplitPage : public QSplitter {
    Q_OBJECT
public:
    static constexpr int kDefaultHoldingPriority = 250;
    static constexpr int kPanelHoldingPriority = 450;

    explicit SplitPage(QWidget *parent = nullptr);
    ~SplitPage() override;

    int itemCount() const { return count(); }
    QWidget *item(int index) const { return widget(index); }
    int holdingPriority(int index) const;

    // Inserts (or moves) `page` to `index`; an index past the end appends.
    void insertItem(int index, QWidget *page, int holdingPriority = kDefaultHoldingPriority);
    void addItem(QWidget *page, int holdingPriority = kDefaultHoldingPriority);
    void removeItem(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateItemSizes();

    std::unique_ptr<QWidget> m_removedPages; // hidden owner of removed pages
};
