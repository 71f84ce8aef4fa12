/*
 * Draws one sidebar row: an icon above a title, both inside an inner view. The row's item index
 * picks an icon name from menuIcon and a title from menuTitle by position. Unselected rows use the
 * plain or "_white" icon with black or white text, depending on the appearance; selected rows use
 * the "_sel" icon with the sidebar accent colour. The cell ignores the mouse, so the list beneath
 * it does the selecting.
 */
#include "shell/SidebarCellView.h"

#include "core/AppImages.h"
#include "core/Appearance.h"
#include "core/Identification.h"
#include "core/Localisation.h"
#include "core/SharedValues.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kIconSide = 28;

// Titles in row order; their five entries line up with menuIcon's five icon names by index.
QStringList localisedTitles()
{
    return {L("Analyze"), L("AI"), L("Summary"), L("Duplicate"), L("Creative")};
}
} // namespace

SidebarCellView::SidebarCellView(QWidget *parent)
    : QWidget(parent), menuIcon{QStringLiteral("洞察分析"), QStringLiteral("智能改写"),
                                QStringLiteral("提取摘要"), QStringLiteral("文章查重"),
                                QStringLiteral("创意素材")},
      menuTitle(localisedTitles()), m_menuView(new QWidget(this)), m_iconImage(new QLabel(m_menuView)),
      m_menuButton(new QLabel(m_menuView))
{
    identify(this, QStringLiteral("SidebarCellView"));
    identify(m_menuView, QStringLiteral("menuView"));
    identify(m_iconImage, QStringLiteral("iconImage"));
    identify(m_menuButton, QStringLiteral("menuButton"));
    setFixedHeight(kRowHeight);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_menuView);

    auto *layout = new QVBoxLayout(m_menuView);
    layout->setContentsMargins(2, 14, 2, 14);
    layout->setSpacing(6);
    m_iconImage->setFixedSize(kIconSide, kIconSide);
    m_iconImage->setScaledContents(true);
    m_menuButton->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_menuButton->setWordWrap(true);
    QFont titleFont = m_menuButton->font();
    titleFont.setPixelSize(12);
    m_menuButton->setFont(titleFont);
    layout->addWidget(m_iconImage, 0, Qt::AlignHCenter);
    layout->addWidget(m_menuButton, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents); // the list handles the clicks
}

QString SidebarCellView::title() const
{
    return m_menuButton->text();
}

void SidebarCellView::setObjectValue(int item)
{
    // Stored before styling, so objectValue reports the item even when the index is out of range
    // and nothing is shown.
    m_item = item;
    applyUnselectedStyle(item);
}

void SidebarCellView::applyUnselectedStyle(int item)
{
    const bool dark = SharedValues::instance().isDarkAppearance();
    show(item, dark ? menuIcon.value(item) + QStringLiteral("_white") : menuIcon.value(item),
         dark ? QColor(Qt::white) : QColor(Qt::black));
}

void SidebarCellView::applySelectedStyle(int item)
{
    show(item, menuIcon.value(item) + QStringLiteral("_sel"), AppColors::accentSidebar());
}

void SidebarCellView::show(int item, const QString &iconName, const QColor &titleColor)
{
    // An index outside menuIcon leaves the icon, title, recorded name and colour as they were;
    // menuTitle has the same five entries, so an index valid for one is valid for both.
    if (item < 0 || item >= menuIcon.size())
        return;
    m_iconName = iconName;
    m_titleColor = titleColor;
    m_iconImage->setPixmap(AppImages::pixmap(iconName, QSize(kIconSide, kIconSide), devicePixelRatioF()));
    m_menuButton->setText(menuTitle.value(item));
    // A style sheet, because the list's style sheet takes over the palettes of its cells.
    m_menuButton->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(titleColor.name()));
}
