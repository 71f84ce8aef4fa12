/*
 * Builds the URL-import page: a line edit and a button on one row, a hidden busy bar and a wrapped
 * hint, centred vertically by two stretches. The button posts homeUrlimport or urlimport with the
 * field's text as content and the page as sender; the page does no loading itself. It shows and
 * hides the busy bar on the loadIndicator and hideLoadIndicator events it observes. It recolours
 * itself at construction from the launch check and on each themeChanged signal from the settings
 * check.
 */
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
// Auto-fill is turned on so the widget paints its Window colour; without it a plain child QWidget
// would not show the palette change.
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

    m_urlTextField = new ShortcutLineEdit(this);
    identify(m_urlTextField, QStringLiteral("urlTextField"), L("urlImportField"));
    m_urlTextField->setPlaceholderText(L("urlImportPlaceholder"));

    m_urlButton = new LayerButton(this);
    identify(m_urlButton, QStringLiteral("urlButton"), L("urlImportButton"));
    m_urlButton->setText(L("urlImportButton"));
    m_urlButton->setMinimumSize(96, 32);
    connect(m_urlButton, &QPushButton::clicked, this, &UrlViewController::urlAction);

    // A busy bar: the spinning indicator of the download.
    m_progressView = new QProgressBar(this);
    identify(m_progressView, QStringLiteral("progressView"), L("urlImportProgress"));
    // A range of 0 to 0 makes QProgressBar show a busy animation with no percentage.
    m_progressView->setRange(0, 0);
    m_progressView->setTextVisible(false);
    m_progressView->setMaximumHeight(6);
    // The bar starts hidden and appears only when a loadIndicator event arrives.
    m_progressView->hide();

    m_tipsTextView = new QLabel(L("urlImportTips"), this);
    identify(m_tipsTextView, QStringLiteral("tipsTextView"));
    m_tipsTextView->setWordWrap(true);

    auto *entry = new QHBoxLayout;
    entry->setSpacing(8);
    // Stretch factor 1 gives the field all the spare width, while the button keeps its minimum
    // size.
    entry->addWidget(m_urlTextField, 1);
    entry->addWidget(m_urlButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addLayout(entry);
    layout->addWidget(m_progressView);
    layout->addWidget(m_tipsTextView);
    layout->addStretch();

    // No border, a filled accent background.
    m_urlButton->setBorderWidth(0);
    m_urlButton->setLayerBackgroundColor(AppColors::accentSidebar());
    m_urlButton->setTitleColor(Qt::white);

    // Each loadIndicator post shows the bar and each hideLoadIndicator post hides it; repeated
    // posts of either leave it as it is.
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
    EventCenter::instance().post(SharedValues::instance().importTargetIsAnalysis() ? AppEvents::homeUrlimport
                                                                                   : AppEvents::urlimport,
                                 this, contentPayload(m_urlTextField->text()));
}

void UrlViewController::loadIndicator()
{
    m_progressView->show();
}

void UrlViewController::hideLoadIndicator()
{
    m_progressView->hide();
}

void UrlViewController::appleInterfaceThemeChanged()
{
    // Theme changes use the settings check, while the constructor's getAppearance uses the launch
    // check; both end in applyAppearance.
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
    // Set on every apply, including the constructor's, so it holds a value from construction on.
    m_osAppearance = dark ? OSAppearance::dark : OSAppearance::light;
    setBackground(this, AppColors::surface(dark));
    setBackground(m_tipsTextView, AppColors::surface(dark));
    QPalette palette = m_tipsTextView->palette();
    palette.setColor(QPalette::WindowText, AppColors::textColor(dark));
    m_tipsTextView->setPalette(palette);
}
