/*
 * Paints a QPushButton itself: a rounded path, inset by half the border width, clips a background
 * fill, a hover or press tint, and a centred icon and mnemonic-marked title. The border is then
 * drawn unclipped on top, followed by the focus ring. Setters store values through assignIfChanged
 * and repaint only on a real change. setMnemonic also creates an Alt+key QShortcut on first use
 * and asks for new geometry. sizeHint and paintEvent measure the same shown title, so the width a
 * layout grants matches what is drawn.
 */
#include "core/LayerButton.h"

#include "core/FocusRing.h"
#include "core/Mnemonic.h"
#include "core/SharedValues.h"

#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStyleOptionButton>

namespace {
constexpr int kHorizontalPadding = 14;
constexpr int kIconTextSpacing = 6;
// Floor for the height; a taller font or icon raises it to its own height plus 12.
constexpr int kMinimumHeight = 32;

// Reports whether the value differed, so each setter calls update() only on a real change. For
// qreal fields this is an exact == comparison.
template <typename T> bool assignIfChanged(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

LayerButton::LayerButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // WA_Hover makes the widget repaint when the mouse enters and leaves, so the underMouse() tint
    // appears and clears.
    setAttribute(Qt::WA_Hover);
}

void LayerButton::setLayerBackgroundColor(const QColor &color)
{
    if (assignIfChanged(m_background, color))
        update();
}

void LayerButton::setBorderColor(const QColor &color)
{
    if (assignIfChanged(m_borderColor, color))
        update();
}

void LayerButton::setBorderWidth(qreal width)
{
    if (assignIfChanged(m_borderWidth, width))
        update();
}

void LayerButton::setCornerRadius(qreal radius)
{
    if (assignIfChanged(m_cornerRadius, radius))
        update();
}

void LayerButton::setTitleColor(const QColor &color)
{
    if (assignIfChanged(m_titleColor, color))
        update();
}

void LayerButton::setMnemonic(QChar key)
{
    // Setting the same key again returns early and leaves the existing shortcut untouched.
    if (!assignIfChanged(m_mnemonic, key))
        return;
    // A shortcut of its own: setText() would drop the button's, and the titles change at run
    // time. It fires only while the button shows and is enabled.
    if (!m_mnemonicShortcut) {
        // Created once and parented to the button, so it is deleted with it; later calls only
        // rebind its key.
        m_mnemonicShortcut = new QShortcut(this);
        connect(m_mnemonicShortcut, &QShortcut::activated, this, [this] {
            setFocus(Qt::ShortcutFocusReason);
            // Focus comes first so the button shows as the target, then animateClick visibly
            // presses, releases and emits clicked.
            animateClick();
        });
    }
    // The key is upper-cased because Qt::Key values for Latin letters equal their upper-case code
    // points, so 's' binds Alt+S.
    m_mnemonicShortcut->setKey(
        QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode()))));
    // The title may now end in "(K)", so the size hint can grow.
    updateGeometry();
    update();
}

QString LayerButton::shownTitle() const
{
    // Without a mnemonic, every literal '&' is doubled so that TextShowMnemonic draws it rather
    // than underlining the next character. For example, "Q&A" becomes "Q&&A" and is shown as
    // "Q&A".
    if (m_mnemonic.isNull())
        return QString(text()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return Mnemonic::label(text(), m_mnemonic);
}

QColor LayerButton::effectiveTitleColor() const
{
    if (m_titleColor.isValid())
        return m_titleColor;
    // An invalid or fully transparent background falls back to the palette's button text colour.
    if (!m_background.isValid() || m_background.alpha() == 0)
        return palette().color(QPalette::ButtonText);
    // Relative luminance decides between black and white titles.
    const double luminance =
        0.2126 * m_background.redF() + 0.7152 * m_background.greenF() + 0.0722 * m_background.blueF();
    // Example: pure blue gives 0.0722 and so a white title; yellow gives 0.9338 and so a black
    // one.
    return luminance < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

QSize LayerButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Measures the text with its marks stripped, because the '&' markers are not drawn; adds 14 of
    // padding on each side.
    int width = 2 * kHorizontalPadding + metrics.horizontalAdvance(Mnemonic::shown(shownTitle()));
    if (!icon().isNull())
        width += iconSize().width() + (text().isEmpty() ? 0 : kIconTextSpacing);
    // Example: font height 17 and icon height 16 give max(32, 29, 28) = 32.
    const int height = std::max({kMinimumHeight, metrics.height() + 12, iconSize().height() + 12});
    return {width, height};
}

QSize LayerButton::minimumSizeHint() const
{
    // Layouts that respect the minimum keep the full title width.
    return sizeHint();
}

void LayerButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke centred on the path stays inside the widget this way; for example, border width 2
    // moves each edge in by 1.
    const qreal inset = m_borderWidth / 2.0;
    const QRectF bounds = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    painter.setClipPath(shape);

    if (m_background.isValid())
        painter.fillPath(shape, m_background);
    // Pressed uses alpha 40 and hover uses 18, tinted in the title colour so the tint contrasts
    // with the background.
    if (isDown() || (underMouse() && isEnabled())) {
        const QColor tint = effectiveTitleColor();
        painter.fillPath(shape, QColor(tint.red(), tint.green(), tint.blue(), isDown() ? 40 : 18));
    }

    // Disabled content is drawn at 45% opacity; opacity goes back to 1.0 before the border is
    // drawn.
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QFontMetrics metrics = fontMetrics();
    const QString title = shownTitle();
    const int textWidth = metrics.horizontalAdvance(Mnemonic::shown(title));
    const bool hasIcon = !icon().isNull();
    const int contentWidth =
        textWidth + (hasIcon ? iconSize().width() + (text().isEmpty() ? 0 : kIconTextSpacing) : 0);
    // The icon and title are centred as one block, and the title starts right after the icon.
    int x = (width() - contentWidth) / 2;
    if (hasIcon) {
        const QRect iconRect(x, (height() - iconSize().height()) / 2, iconSize().width(),
                             iconSize().height());
        icon().paint(&painter, iconRect);
        x += iconSize().width() + kIconTextSpacing;
    }
    if (!text().isEmpty()) {
        painter.setPen(effectiveTitleColor());
        // Elides to the space right of x with TextShowMnemonic, so the '&' marks take no width and
        // the underline survives elision.
        painter.drawText(QRect(x, 0, width() - x, height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
                         metrics.elidedText(title, Qt::ElideRight, width() - x, Qt::TextShowMnemonic));
    }

    painter.setOpacity(1.0);
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // Under the clip path, the outer half of the centred stroke would be cut off.
        painter.setClipping(false);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    }
    // The ring radius is at least 4, so square buttons still get a rounded ring.
    if (FocusRing::shows(this))
        FocusRing::paint(painter, rect(), std::max<qreal>(m_cornerRadius, 4),
                         SharedValues::instance().isDarkAppearance());
}
