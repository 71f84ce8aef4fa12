#pragma once

#include <QSplitterHandle>

// A divider that cannot be dragged: it has no dragging area and draws a hairline.
class FixedSplitterHandle final : public QSplitterHandle {
    Q_OBJECT
public:
    FixedSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
