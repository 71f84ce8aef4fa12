/*
 * Builds one fixed-height row of the duplicate list: a level button hidden until set, a one-line
 * elided passage and a link button. setTextAndLink fills the passage and keeps the found address.
 * setLevel picks the level icon and label from the similarity and shows the button. showAsBlank
 * hides the link for an empty answer. The link opens addressToOpen, and applyAppearance recolours
 * the text and level icon.
 */
#include "panels/DuplicateTableCellView.h"

#include "core/AppImages.h"
#include "core/Appearance.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "panels/ElidedLabel.h"
#include "service/ServiceConfig.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

DuplicateTableCellView::DuplicateTableCellView(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("duplicateCell"));
    // rowHeight is also the table's fixed section size, so the widget fills its row exactly.
    setFixedHeight(rowHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(10);

    m_levelButton = new QPushButton(this);
    identify(m_levelButton, QStringLiteral("levelButton"));
    m_levelButton->setFlat(true);
    m_levelButton->setIconSize(QSize(16, 16));
    m_levelButton->setFocusPolicy(Qt::NoFocus);
    m_levelButton->setFixedWidth(84);
    m_levelButton->hide(); // shown with a level; an unfilled row shows no mark

    m_textLabel = new ElidedLabel(this);
    identify(m_textLabel, QStringLiteral("textLabel"));
    m_textLabel->setWordWrap(false);
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setMinimumWidth(40);
    // An Ignored horizontal policy lets the label shrink below its text width so the link button
    // keeps its place.
    m_textLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_urlButton = new QPushButton(L("panelOpenLink"), this);
    identify(m_urlButton, QStringLiteral("urlButton"), L("panelOpenLink"));
    m_urlButton->setCursor(Qt::PointingHandCursor);
    m_urlButton->setStyleSheet(QStringLiteral("QPushButton { background: white; color: rgb(66, 81, 245); "
                                              "border: 0.5px solid rgb(66, 81, 245); padding: 3px 10px; }"));
    connect(m_urlButton, &QPushButton::clicked, this, &DuplicateTableCellView::openUrlAction);

    layout->addWidget(m_levelButton);
    layout->addWidget(m_textLabel, 1);
    layout->addWidget(m_urlButton);
}

void DuplicateTableCellView::setTextAndLink(const SimilarityDataModel &record)
{
    const QString content = record.content.value_or(QString());
    // Passages can be long or span lines; the row shows one line of them.
    const QString line = content.simplified();
    // simplified() turns runs of spaces and line breaks into single spaces and trims the ends; a
    // passage left empty shows the "Norelevant" text.
    m_textLabel->setText(line.isEmpty() ? L("Norelevant") : line);
    // The tooltip carries at most the first 2000 characters of the one-line passage.
    m_textLabel->setToolTip(line.left(2000));
    m_urlString = record.url;
}

void DuplicateTableCellView::setLevel(const SimilarityDataModel &record)
{
    m_levelImage = levelImageName(record.similarity);
    m_levelButton->setText(L(levelKey(record.similarity)));
    m_levelButton->show();
    // Recolours at once with the shared theme flag, so the icon appears without waiting for a
    // theme change.
    applyAppearance(SharedValues::instance().isDarkAppearance());
}

QString DuplicateTableCellView::levelImageName(std::optional<float> similarity)
{
    if (!similarity)
        return QStringLiteral("low");
    const float value = *similarity;
    if (value < 0.5f)
        return QStringLiteral("low");
    // Only exactly 0.5 reads as mid: 0.49 gives low, 0.51 gives hight.
    if (value == 0.5f)
        return QStringLiteral("mid");
    return QStringLiteral("hight"); // above one half, or not a number
}

QString DuplicateTableCellView::levelKey(std::optional<float> similarity)
{
    // Derives the key from the image name, so label and icon always agree.
    const QString image = levelImageName(similarity);
    if (image == QLatin1String("low"))
        return QStringLiteral("Low");
    if (image == QLatin1String("mid"))
        return QStringLiteral("Middle");
    return QStringLiteral("High");
}

QString DuplicateTableCellView::accessibleText() const
{
    // A blank row has no level, so only its text is read.
    if (m_levelButton->isHidden())
        return m_textLabel->text();
    return m_levelButton->text() + QStringLiteral(": ") + m_textLabel->text();
}

QUrl DuplicateTableCellView::addressToOpen() const
{
    if (m_urlString) {
        const QUrl address(*m_urlString, QUrl::StrictMode);
        const QString scheme = address.scheme().toLower();
        if (address.isValid() && !address.host().isEmpty() &&
            (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            return address;
    }
    QUrl site = ServiceConfig::baseUrl(ServiceConfig::Endpoint::Site);
    // Without a configured site the result is an empty URL, which openUrlAction skips because it
    // is invalid.
    if (site.isEmpty())
        return {};
    site.setPath(QStringLiteral("/indexen/"));
    return site;
}

void DuplicateTableCellView::openUrlAction()
{
    const QUrl address = addressToOpen();
    if (address.isValid())
        QDesktopServices::openUrl(address);
}

void DuplicateTableCellView::applyAppearance(bool dark)
{
    if (!m_levelImage.isEmpty())
        m_levelButton->setIcon(AppImages::icon(AppColors::imageName(m_levelImage, dark)));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, AppColors::textColor(dark));
    // Inside the table's viewport a label draws with the Text role.
    colours.setColor(QPalette::Text, AppColors::textColor(dark));
    colours.setColor(QPalette::ButtonText, AppColors::textColor(dark));
    m_textLabel->setPalette(colours);
    m_levelButton->setPalette(colours);
}

void DuplicateTableCellView::showAsBlank()
{
    m_urlButton->hide();
}
