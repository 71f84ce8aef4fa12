/*
 * Shows the figures that ReadabilityAnalysis holds in a fixed five-by-two table, reading them live
 * on each data() call instead of copying them; reload() resets the model so views ask again after
 * a new record. Column 0 holds the names, column 1 the values with a trailing plus, or "-" before
 * any record.
 */
#include "rewrite/ReadabilityTableModel.h"

#include "core/ReadabilityNames.h"

namespace {
constexpr int rows = 5;

QString integerFigure(std::optional<qint64> value)
{
    // A missing count reads "0+"; 12 reads "12+".
    return QString::number(value.value_or(0)) + QLatin1Char('+');
}

QString timeFigure(std::optional<float> value)
{
    // Two decimals: 1.5 reads "1.50+", a missing time "0.00+".
    return QString::asprintf("%.2f", double(value.value_or(0.0f))) + QLatin1Char('+');
}
} // namespace

ReadabilityTableModel::ReadabilityTableModel(const QStringList &readnameArray,
                                             const ReadabilityAnalysis *analysis, QObject *parent)
    : QAbstractTableModel(parent), m_readnameArray(readnameArray), m_analysis(analysis)
{
}

void ReadabilityTableModel::reload()
{
    // An empty reset is enough because nothing is cached here.
    beginResetModel();
    endResetModel();
}

QString ReadabilityTableModel::placeholderText()
{
    return QStringLiteral("-");
}

QString ReadabilityTableModel::valueText(const ReadabilityAnalysis::Figures &figures, int row)
{
    switch (row) {
    case 0:
        return integerFigure(figures.spellError);
    case 1:
        return integerFigure(figures.wordcout);
    case 2:
        return integerFigure(figures.sentence);
    case 3:
        return timeFigure(figures.readTime);
    case 4:
        return timeFigure(figures.readAloudTime);
    }
    // Rows outside 0 to 4 give an empty string.
    return {};
}

int ReadabilityTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

int ReadabilityTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ReadabilityTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows || index.column() > 1)
        return {};
    const bool names = index.column() == 0;
    if (role == IdentifierRole)
        return names ? QStringLiteral("readnameCell2") : QStringLiteral("readnumCell2");
    if (role == Qt::TextAlignmentRole)
        return names ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                     : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // m_analysis is dereferenced on every display request, so it must stay valid while the model
    // is in use.
    const auto &figures = m_analysis->figures();
    // Row 1's name depends on the record's form; before any record lengthName gets nullopt.
    if (names && index.row() == 1) // what the answer counted
        return ReadabilityNames::lengthName(figures ? std::optional<bool>(figures->chineseForm)
                                                    : std::nullopt);
    if (names)
        return m_readnameArray.value(index.row());
    return figures ? valueText(*figures, index.row()) : placeholderText();
}

QVariant ReadabilityTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == IdentifierRole && (section == 0 || section == 1))
        return section == 0 ? QStringLiteral("readnameColumn2") : QStringLiteral("readnumColumn2");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ReadabilityTableModel::flags(const QModelIndex &index) const
{
    // Every row can be selected; nothing follows from it.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
