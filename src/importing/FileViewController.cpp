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

    iconView = new QLabel(this);
    identify(iconView, QStringLiteral("iconView"));
    iconView->setAlignment(Qt::AlignCenter);
    iconView->setPixmap(AppImages::pixmap(QStringLiteral("import"), QSize(64, 64), devicePixelRatioF()));

    tipsText = new QLabel(L("fileImportTips"), this);
    identify(tipsText, QStringLiteral("tipsText"));
    tipsText->setAlignment(Qt::AlignCenter);
    tipsText->setWordWrap(true);

    fileButton = new OutlineButton(this);
    identify(fileButton, QStringLiteral("fileButton"), L("fileImportButton"));
    fileButton->setText(L("fileImportButton"));
    fileButton->setMinimumSize(160, 36);
    connect(fileButton, &QPushButton::clicked, this, &FileViewController::fileAction);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    layout->addStretch();
    layout->addWidget(iconView);
    layout->addWidget(tipsText);
    layout->addWidget(fileButton, 0, Qt::AlignHCenter);
    layout->addStretch();

    // The button: a filled accent background outlined in the same colour.
    fileButton->setLayerBackgroundColor(AppColors::accentSidebar());
    fileButton->outlineWithColor(AppColors::accentSidebar());
    fileButton->setTitleColor(Qt::white);
    setBackground(this, Qt::white);

    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &FileViewController::appleInterfaceThemeChanged);
    const bool dark = Appearance::instance().recordLaunchCheck();
    applyAppearance(dark);
}

void FileViewController::fileAction()
{
    EventCenter::instance().post(SharedValues::instance().importTargetIsAnalysis ? AppEvents::homeFileImport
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
    osAppearance = dark ? OSAppearance::dark : OSAppearance::light;
    setBackground(this, AppColors::surface(dark));
    setBackground(tipsText, AppColors::surface(dark));
    QPalette palette = tipsText->palette();
    palette.setColor(QPalette::WindowText, AppColors::textColor(dark));
    tipsText->setPalette(palette);
}
