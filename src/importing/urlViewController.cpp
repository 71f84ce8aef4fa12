/*
 * Builds the URL import page and connects it to the app-wide event centre. The button sends the
 * field's text as an import event. Show and hide events from elsewhere toggle the busy bar. The
 * page reads dark or light once at construction through the launch check and again on each theme
 * change through the settings check. Both paths store the result in the shared values and repaint
 * the page and its tips label.
 */
#include "importing/urlViewController.h"

#include "app/AppEvents.h"
#include "app/EventCenter.h"
#include "app/Identification.h"
#include "app/LayerButton.h"
#include "app/Localisation.h"
#include "app/NSTextField_KeyWord.h"
#include "app/SharedValues.h"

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

urlViewController::urlViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("urlViewController"));

    urlTextField = new NSTextField_KeyWord(this);
    identify(urlTextField, QStringLiteral("urlTextField"), L("urlImportField"));
    urlTextField->setPlaceholderText(L("urlImportPlaceholder"));

    urlButton = new LayerButton(this);
    identify(urlButton, QStringLiteral("urlButton"), L("urlImportButton"));
    urlButton->setText(L("urlImportButton"));
    urlButton->setMinimumSize(96, 32);
    connect(urlButton, &QPushButton::clicked, this, &urlViewController::urlAction);

    // A busy bar: the spinning indicator of the download.
    progressView = new QProgressBar(this);
    identify(progressView, QStringLiteral("progressView"), L("urlImportProgress"));
    // A 0 to 0 range makes `QProgressBar` run as a busy indicator instead of showing a percentage;
    // it stays hidden until the show event arrives.
    progressView->setRange(0, 0);
    progressView->setTextVisible(false);
    progressView->setMaximumHeight(6);
    progressView->hide();

    tipsTextView = new QLabel(L("urlImportTips"), this);
    identify(tipsTextView, QStringLiteral("tipsTextView"));
    tipsTextView->setWordWrap(true);

    auto *entry = new QHBoxLayout;
    entry->setSpacing(8);
    // Stretch factor 1 gives the field all the spare width, so the button keeps its own size.
    entry->addWidget(urlTextField, 1);
    entry->addWidget(urlButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    // The stretches above and below the content keep it vertically centred in the page.
    layout->addStretch();
    layout->addLayout(entry);
    layout->addWidget(progressView);
    layout->addWidget(tipsTextView);
    layout->addStretch();

    // No border, a filled accent background.
    urlButton->setBorderWidth(0);
    urlButton->setLayerBackgroundColor(AppColors::accentSidebar());
    urlButton->setTitleColor(Qt::white);

    // The bar is shown and hidden only through these two events; no other code here touches it.
    EventCenter::instance().observe(AppEvents::loadInicator, this,
                                    [this](const AppEvent &) { loadInicator(); });
    EventCenter::instance().observe(AppEvents::hideLoadInicator, this,
                                    [this](const AppEvent &) { hideLoadInicator(); });
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &urlViewController::appleInterfaceThemeChanged);
    getAppearance();
}

void urlViewController::urlAction()
{
    // As typed: the import routine decides whether it is an address.
    SharedValues::instance().importUrlString = urlTextField->text();
    // The shared target flag chooses which workspace's import event is posted, with this page as
    // the sender.
    EventCenter::instance().post(SharedValues::instance().importTargetIsAnalysis ? AppEvents::homeUrlimport
                                                                                 : AppEvents::urlimport,
                                 this);
}

void urlViewController::loadInicator()
{
    progressView->show();
}

void urlViewController::hideLoadInicator()
{
    progressView->hide();
}

void urlViewController::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().settingsCheckIsDark();
    // Also written to the shared values, so that other code reading `isDarkAppearance` follows the
    // settings check.
    SharedValues::instance().isDarkAppearance = dark;
    applyAppearance(dark);
}

void urlViewController::getAppearance()
{
    const bool dark = Appearance::instance().launchCheckIsDark();
    SharedValues::instance().isDarkAppearance = dark;
    applyAppearance(dark);
}

void urlViewController::applyAppearance(bool dark)
{
    // Kept for the `appearance()` accessor.
    osAppearance = dark ? OSAppearance::dark : OSAppearance::light;
    setBackground(this, AppColors::surface(dark));
    // The label gets its own filled background and text colour, so its palette matches the page in
    // both modes.
    setBackground(tipsTextView, AppColors::surface(dark));
    QPalette palette = tipsTextView->palette();
    palette.setColor(QPalette::WindowText, AppColors::textColor(dark));
    tipsTextView->setPalette(palette);
}
