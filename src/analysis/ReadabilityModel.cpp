/*
 * Presents optional readability figures as a fixed table of five rows and two columns. setFigures
 * swaps the figures in under a model reset, and data answers each cell from the row names or from
 * valueText. Views find columns and cells by the strings returned under IdentifierRole. Until
 * figures are set, every value cell reads "-".
 */
#include "analysis/ReadabilityModel.h"

#include "core/Localisation.h"
#include "core/ReadabilityNames.h"

ReadabilityModel::ReadabilityModel(QObject *parent)
    : QAbstractTableModel(parent), m_readnameArray{L("spell"), L("wordcount"), L("sentence"),
                                                   L("Readingtime"), L("Readingduration")}
{
}

void ReadabilityModel::setFigures(const std::optional<ReadabilityFigures> &figures)
{
    beginResetModel();
    m_figures = figures;
    endResetModel();
}

QString ReadabilityModel::templateText()
{
    return QStringLiteral("-");
}

int ReadabilityModel::rowCount(const QModelIndex &parent) const
{
    // Five rows whether or not figures are set; the value cells show the template text until then.
    return parent.isValid() ? 0 : 5;
}

int ReadabilityModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QString ReadabilityModel::valueText(int row) const
{
    const std::optional<ReadabilityFigures> &figures = m_figures;
    if (!figures)
        return templateText();
    switch (row) {
    case 0:
        // A missing figure shows as 0, so a count of 12 reads "12+" and a missing one "0+".
        return QString::number(figures->spellError.value_or(0)) + QLatin1Char('+');
    case 1:
        return QString::number(figures->wordcout.value_or(0)) + QLatin1Char('+');
    case 2:
        return QString::number(figures->sentence.value_or(0)) + QLatin1Char('+');
    case 3:
        // Times keep two decimals: 3.456 reads "3.46+".
        return QString::asprintf("%.2f", double(figures->readTime.value_or(0.0f))) + QLatin1Char('+');
    case 4:
        return QString::asprintf("%.2f", double(figures->readAloudTime.value_or(0.0f))) + QLatin1Char('+');
    }
    return {};
}

QVariant ReadabilityModel::data(const QModelIndex &index, int role) const
{
    // Rows past the five names return nothing, which also keeps m_readnameArray.at within range.
    if (!index.isValid() || index.row() >= 5)
        return {};
    if (role == IdentifierRole)
        return index.column() == 0 ? QStringLiteral("readnameCell") : QStringLiteral("readnumCell");
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == 1)
        return valueText(index.row());
    // The second row's name depends on the figures' form; with no figures lengthName gets nullopt.
    if (index.row() == 1) {
        return ReadabilityNames::lengthName(m_figures ? std::optional<bool>(m_figures->chineseForm)
                                                      : std::nullopt);
    }
    return m_readnameArray.at(index.row());
}

QVariant ReadabilityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the two horizontal sections carry identifiers; everything else falls through to the
    // base class.
    if (orientation == Qt::Horizontal && role == IdentifierRole && (section == 0 || section == 1))
        return section == 0 ? QStringLiteral("readnameColumn") : QStringLiteral("readnumColumn");
    return QAbstractTableModel::headerData(section, orientation, role);
}
