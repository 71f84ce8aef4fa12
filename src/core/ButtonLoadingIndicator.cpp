/*
 * Lays a spinning arc and a text over a button as a child widget. show and remove pair up: show
 * swaps the title for the indicator and disables the button, and remove swaps it back and enables
 * the button. A timer turns the arc, and an event filter on the button keeps the overlay the
 * button's size.
 */
#include "core/ButtonLoadingIndicator.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QTimer>

ButtonLoadingIndicator::ButtonLoadingIndicator(QAbstractButton *button, const QString &text,
                                               const QColor &textColor)
    : QWidget(button), m_text(text), m_textColor(textColor), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("loadingIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(button->rect());
    button->installEventFilter(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Every 80 ms the arc steps 30 degrees, so one full turn takes 12 steps, 960 ms.
        m_angle = (m_angle + 30) % 360;
        update();
    });
    m_timer->start();
}

ButtonLoadingIndicator *ButtonLoadingIndicator::of(QAbstractButton *button)
{
    return button ? button->findChild<ButtonLoadingIndicator *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

ButtonLoadingIndicator *ButtonLoadingIndicator::show(QAbstractButton *button, const QString &text,
                                                     const QColor &textColor)
{
    // Deleting any previous indicator first keeps at most one per button; deleting null does
    // nothing.
    delete of(button);
    button->setText(QString());
    button->setEnabled(false);
    auto *indicator = new ButtonLoadingIndicator(button, text, textColor);
    // Qualified because the static show hides QWidget::show.
    indicator->QWidget::show();
    return indicator;
}

void ButtonLoadingIndicator::remove(QAbstractButton *button, const QString &title)
{
    delete of(button);
    button->setText(title);
    button->setEnabled(true);
}

bool ButtonLoadingIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget *>(watched)->rect());
    return QWidget::eventFilter(watched, event);
}

void ButtonLoadingIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    // The spinner is 14 px at most and always 8 px shorter than the widget. Spinner, a 6 px gap
    // and the text are centred as one block: width 120, spinner 14 and text 60 give x = (120 - 80)
    // / 2 = 20.
    const int spinner = qMin(height() - 8, 14);
    const int textWidth = metrics.horizontalAdvance(m_text);
    const int total = spinner + 6 + textWidth;
    const int x = (width() - total) / 2;
    const QRect spinnerRect(x, (height() - spinner) / 2, spinner, spinner);
    QPen pen(m_textColor, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Angles are in sixteenths of a degree; a 270-degree arc starting at -m_angle moves clockwise
    // as m_angle grows.
    painter.drawArc(spinnerRect, -m_angle * 16, 270 * 16);
    painter.drawText(QRect(x + spinner + 6, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     m_text);
}
