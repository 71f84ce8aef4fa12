/*
 * Builds the file-import page: a centred icon, a wrapped hint and an accent button, stacked
 * between two stretches so the group sits in the middle of the page. Clicking the button posts
 * homeFileImport or fileimport with the page as sender, and the page reads no file itself. The
 * appearance is applied once at construction from the launch check and again on each themeChanged
 * signal from the settings check. Both paths go through applyAppearance, which records the
 * appearance and recolours the page and its hint.
 */
#include "importing/FileViewController.h"

#include "core/AppEvents.h"
#include "core/AppImages.h"
#include "core/EventCenter.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"

#include <QLabel>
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

FileViewController::FileViewController(QWidget *parent) : QWidget(parent)
{
    identify(this, QStringLiteral("FileViewController"));

    m_iconView = new QLabel(this);
    identify(m_iconView, QStringLiteral("iconView"));
    m_iconView->setAlignment(Qt::AlignCenter);
    m_iconView->setPixmap(AppImages::pixmap(QStringLiteral("import"), QSize(64, 64), devicePixelRatioF()));

    m_tipsText = new QLabel(L("fileImportTips"), this);
    identify(m_tipsText, QStringLiteral("tipsText"));
    m_tipsText->setAlignment(Qt::AlignCenter);
    m_tipsText->setWordWrap(true);

    m_fileButton = new OutlineButton(this);
    identify(m_fileButton, QStringLiteral("fileButton"), L("fileImportButton"));
    m_fileButton->setText(L("fileImportButton"));
    m_fileButton->setMinimumSize(160, 36);
    connect(m_fileButton, &QPushButton::clicked, this, &FileViewController::fileAction);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    // The stretches before and after the three widgets share the spare height equally, which keeps
    // the group vertically centred.
    layout->addStretch();
    layout->addWidget(m_iconView);
    layout->addWidget(m_tipsText);
    layout->addWidget(m_fileButton, 0, Qt::AlignHCenter);
    layout->addStretch();

    // The button: a filled accent background outlined in the same colour.
    m_fileButton->setLayerBackgroundColor(AppColors::accentSidebar());
    m_fileButton->outlineWithColor(AppColors::accentSidebar());
    m_fileButton->setTitleColor(Qt::white);
    // This white is replaced by the surface colour when applyAppearance runs a few lines below.
    setBackground(this, Qt::white);

    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &FileViewController::appleInterfaceThemeChanged);
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
}

void FileViewController::fileAction()
{
    // The import target is read at click time, so a change to it between clicks takes effect on
    // the next click.
    EventCenter::instance().post(SharedValues::instance().importTargetIsAnalysis() ? AppEvents::homeFileImport
                                                                                   : AppEvents::fileimport,
                                 this);
}

void FileViewController::appleInterfaceThemeChanged()
{
    const bool dark = Appearance::instance().recordSettingsCheck();
    applyAppearance(dark);
}

void FileViewController::applyAppearance(bool dark)
{
    // Set on every apply, including the constructor's call, so appearance() holds a value from
    // construction on.
    m_osAppearance = dark ? OSAppearance::dark : OSAppearance::light;
    setBackground(this, AppColors::surface(dark));
    setBackground(m_tipsText, AppColors::surface(dark));
    QPalette palette = m_tipsText->palette();
    palette.setColor(QPalette::WindowText, AppColors::textColor(dark));
    m_tipsText->setPalette(palette);
}
