#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStringList>

// The word frequency table: one row per entry of the keyword list it was given (a
// repeated keyword fills a row each time, each with its full count). Columns carry
// their identifiers ("idColumn", "wordColumn", "countCloumn", "frequencyCloumn") as
// header data under IdentifierRole and a localised title as display data; cells carry
// their cell identifiers ("idCell", ...) under the same role.
class WordFrequencyModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int IdentifierRole = Qt::UserRole + 1;

    explicit WordFrequencyModel(QObject *parent = nullptr);

    // Shows these keywords, each with its number of occurrences in `counts`.
    void setKeywords(const QStringList &keywords, const QList<QPair<QString, qint64>> &counts);

    // The keyword's share of the list in percent, c / n * 100, with one decimal: "3.3%".
    static QString frequencyText(qint64 count, qsizetype entries);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString word;
        qint64 count = 0;
    };
    QList<Row> m_rows;
};
