#include "importing/UrlViewController.h"

#include "core/AppEvents.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/LayerButton.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "core/ShortcutLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
void setBackground(QWidget *widget, const QColor &colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
} // namespace

UrlViewController::UrlViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("urlViewController"));

    urlTextField = new ShortcutLineEdit(this);
    identify(urlTextField, QStringLiteral("urlTextField"), L("urlImportField"));
    urlTextField->setPlaceholderText(L("urlImportPlaceholder"));

    urlButton = new LayerButton(this);
    identify(urlButton, QStringLiteral("urlButton"), L("urlImportButton"));
    urlButton->setText(L("urlImportButton"));
    urlButton->setMinimumSize(96, 32);
    connect(urlButton, &QPushButton::clicked, this, &UrlViewController::urlAction);

    // A busy bar: the spinning indicator of the download.
    progressView = new QProgressBar(this);
    identify(progressView, QStringLiteral("progressView"), L("urlImportProgress"));
    progressView->setRange(0, 0);
    progressView->setTextVisible(false);
    progressView->setMaximumHeight(6);
    progressView->hide();

    tipsTextView = new QLabel(L("urlImportTips"), this);
    identify(tipsTextView, QStringLiteral("tipsTextView"));
    tipsTextView->setWordWrap(true);

    auto *entry = new QHBoxLayout;
    entry->setSpacing(8);
    entry->addWidget(urlTextField, 1);
    entry->addWidget(urlButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addLayout(entry);
    layout->addWidget(progressView);
    layout->addWidget(tipsTextView);
    layout->addStretch();

    // No border, a filled accent background.
    urlButton->setBorderWidth(0);
    urlButton->setLayerBackgroundColor(AppColors::accentSidebar());
    urlButton->setTitleColor(Qt::white);

    EventCenter::instance().observe(AppEvents::loadIndicator, this,
                                    [this](const AppEvent &) { loadIndicator(); });
    EventCenter::instance().observe(AppEvents::hideLoadIndicator, this,
                                    [this](const AppEvent &) { hideLoadIndicator(); });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &UrlViewController::appleInterfaceThemeChanged);
    getAppearance();
}

void UrlViewController::urlAction()
{
    // As typed: the import routine decides whether it is an address.
    EventCenter::instance().post(SharedValues::instance().importTargetIsAnalysis ? AppEvents::homeUrlimport
                                                                                 : AppEvents::urlimport,
                                 this, contentPayload(urlTextField->text()));
}

void UrlViewController::loadIndicator()
{
    progressView->show();
}

void UrlViewController::hideLoadIndicator()
{
    progressView->hide();
}

void UrlViewController::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

void UrlViewController::getAppearance()
{
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
}

void UrlViewController::applyAppearance(bool dark)
{
    osAppearance = dark ? OSAppearance::dark : OSAppearance::light;
    setBackground(this, AppColors::surface(dark));
    setBackground(tipsTextView, AppColors::surface(dark));
    QPalette palette = tipsTextView->palette();
    palette.setColor(QPalette::WindowText, AppColors::textColor(dark));
    tipsTextView->setPalette(palette);
}
