/*
 * A splitter handle that fills itself with the palette's Mid colour, keeps the arrow cursor and
 * ignores mouse presses, moves and releases, so a drag never starts.
 */
#include "shell/FixedSplitterHandle.h"

#include <QMouseEvent>
#include <QPainter>

FixedSplitterHandle::FixedSplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
    setCursor(Qt::ArrowCursor);
}

void FixedSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
}

void FixedSplitterHandle::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
}

void FixedSplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

void FixedSplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
}
