#pragma once

#include "rewrite/ReadabilityAnalysis.h"

#include <QAbstractTableModel>
#include <QStringList>

// The readability panel's five-row table: spelling errors, characters, sentences,
// reading time and reading-aloud time of the latest record, each value followed by
// "+". Columns are identified "readnameColumn2" and "readnumColumn2", their cells
// "readnameCell2" and "readnumCell2". Before any record the values keep their
// placeholder text.
class ReadabilityTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int IdentifierRole = Qt::UserRole + 1;

    ReadabilityTableModel(const QStringList &readnameArray, const ReadabilityAnalysis *analysis,
                          QObject *parent = nullptr);

    void reload();
    static QString placeholderText();
    // "12+", "1.50+": one figure of a record; a missing one reads 0 or 0.00.
    static QString valueText(const ReadabilityAnalysis::Figures &figures, int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_readnameArray;
    const ReadabilityAnalysis *m_analysis;
};
