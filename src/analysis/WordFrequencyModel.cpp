/*
 * Backs the word frequency table. setKeywords pairs each keyword, in list order, with its count
 * from the counts list, and data answers rank, word, count and share for each row. Headers and
 * cells also return identifier strings under IdentifierRole, and column titles come from
 * localisation keys.
 */
#include "analysis/WordFrequencyModel.h"

#include "core/Localisation.h"

#include <QColor>
#include <QHash>
#include <QRandomGenerator>

namespace {
// Indexed by column, so the order must match the switch cases in data and columnTitle.
const char *const kColumns[] = {"idColumn", "wordColumn", "countCloumn", "frequencyCloumn"};
const char *const kCells[] = {"idCell", "wordCell", "countCell", "frequencyCell"};

QString columnTitle(int section)
{
    switch (section) {
    case 0:
        return L("analysisRankColumn");
    case 1:
        return L("analysisKeywordColumn");
    case 2:
        return L("analysisCountColumn");
    default:
        return L("analysisShareColumn");
    }
}
} // namespace

WordFrequencyModel::WordFrequencyModel(QObject *parent) : QAbstractTableModel(parent) {}

void WordFrequencyModel::setKeywords(const QStringList &keywords, const QList<QPair<QString, qint64>> &counts)
{
    // A keyword missing from counts gets 0 from value; if counts lists a word twice, insert keeps
    // the later count.
    QHash<QString, qint64> occurrences;
    for (const auto &[word, count] : counts)
        occurrences.insert(word, count);
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(keywords.size());
    for (const QString &word : keywords)
        m_rows.append({word, occurrences.value(word)});
    endResetModel();
}

QString WordFrequencyModel::frequencyText(qint64 count, qsizetype entries)
{
    // The share divides by the number of rows, not by the sum of counts: count 1 among 30 rows
    // gives 3.3%. With no rows it reads 0.0% instead of dividing by zero.
    const float share = entries > 0 ? float(count) / float(entries) * 100.0f : 0.0f;
    // One decimal is all a reader compares; the figure itself is the exact share.
    return QString::asprintf("%.1f", double(share)) + QLatin1Char('%');
}

int WordFrequencyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WordFrequencyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant WordFrequencyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &[word, count] = m_rows.at(index.row());
    if (role == IdentifierRole)
        return QString::fromLatin1(kCells[index.column()]);
    if (role == Qt::ForegroundRole && index.column() == 0) {
        // A fresh colour every time the cell is drawn.
        const quint32 r = QRandomGenerator::global()->generate() & 0xff;
        const quint32 g = QRandomGenerator::global()->generate() & 0xff;
        const quint32 b = QRandomGenerator::global()->generate() & 0xff;
        return QColor::fromRgb(r, g, b);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        // The rank column shows the zero-based row number.
        return index.row();
    case 1:
        return word;
    case 2:
        return QString::number(count);
    case 3:
        // Because repeated keywords each fill a row, the share is relative to the list length with
        // repeats included.
        return frequencyText(count, m_rows.size());
    }
    return {};
}

QVariant WordFrequencyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the four columns get the base class's answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= 4)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == IdentifierRole)
        return QString::fromLatin1(kColumns[section]);
    if (role == Qt::DisplayRole)
        return columnTitle(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
