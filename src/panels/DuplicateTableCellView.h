#pragma once

#include "service/SimilarityModel.h"

#include <QUrl>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

// One row of the duplicate check: the passage, its similarity level and a link to
// the page where it was found.
class DuplicateTableCellView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 48;

    explicit DuplicateTableCellView(QWidget *parent = nullptr);

    void setTextAndLink(const SimilarityDataModel &record);
    void setLevel(const SimilarityDataModel &record);
    // The blank row of an empty answer: nothing to open.
    void showAsBlank();

    // "low", "mid" or "hight": below, exactly at or above one half. An unknown
    // similarity reads as low: a row must not claim a copy it cannot show.
    static QString levelImageName(std::optional<float> similarity);
    static QString levelKey(std::optional<float> similarity);

    // What assistive technology reads for the row: its level and its passage.
    QString accessibleText() const;

    // What openUrlAction opens: an http or https address, else the maker's page.
    QUrl addressToOpen() const;

public slots:
    void openUrlAction();
    void applyAppearance(bool dark);

private:
    QString m_levelImage; // empty until a level is set: the blank row draws no icon

    QPushButton *m_urlButton = nullptr;
    QPushButton *m_levelButton = nullptr;
    QLabel *m_textLabel = nullptr;
    std::optional<QString> m_urlString;
};
