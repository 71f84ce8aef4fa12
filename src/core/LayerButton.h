#pragma once

#include <QColor>
#include <QPushButton>

class QShortcut;

// A push button drawn from a few layer properties (background, border, corner
// radius), clipped to its rounded bounds. Every setter repaints only when the value
// changes, so the button never asks for another display from its own drawing.
class LayerButton : public QPushButton {
    Q_OBJECT
public:
    explicit LayerButton(QWidget *parent = nullptr);

    void setLayerBackgroundColor(const QColor &color);
    QColor layerBackgroundColor() const { return m_background; }
    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderWidth(qreal width);
    qreal borderWidth() const { return m_borderWidth; }
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    // The title colour; invalid (the default) picks black or white against the background.
    void setTitleColor(const QColor &color);
    QColor effectiveTitleColor() const;
    // Alt+key clicks the button while it shows; the title marks the key's letter, or ends in
    // "(K)" when it has none (Chinese titles).
    void setMnemonic(QChar key);
    QChar mnemonic() const { return m_mnemonic; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The title as drawn with Qt::TextShowMnemonic.
    QString shownTitle() const;

    QColor m_background;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
    QColor m_titleColor;
    QChar m_mnemonic;
    QShortcut *m_mnemonicShortcut = nullptr;
};
