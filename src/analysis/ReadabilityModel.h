#pragma once

#include "analysis/ReadabilityFigures.h"
#include <QAbstractTableModel>

#include <QStringList>

#include <optional>

// The readability table: five rows (spelling errors, words or characters, sentences,
// reading time, reading-aloud time) of the figures it was given, each value
// followed by "+". The second row says what the answer counted: words for an
// English text, characters for a Chinese one. Identifiers as in WordFrequencyModel ("readnameColumn",
// "readnumColumn"; "readnameCell", "readnumCell").
class ReadabilityModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int IdentifierRole = Qt::UserRole + 1;

    explicit ReadabilityModel(QObject *parent = nullptr);

    // Shows these figures; none shows the template text.
    void setFigures(const std::optional<ReadabilityFigures> &figures);
    // The row names: texts of "spell", "wordcount", "sentence", "Readingtime", "Readingduration";
    // the table shows ReadabilityNames::lengthName instead of the second.
    const QStringList &readnameArray() const { return m_readnameArray; }
    // The value cell's template text, shown before any readability answer.
    static QString templateText();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString valueText(int row) const;

    QStringList m_readnameArray;
    std::optional<ReadabilityFigures> m_figures;
};
