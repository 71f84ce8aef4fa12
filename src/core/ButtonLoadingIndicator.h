#pragma once

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QTimer;

// A spinner with a text laid over a button while the button's work runs. The
// button is disabled while the indicator shows.
class ButtonLoadingIndicator final : public QWidget {
    Q_OBJECT
public:
    // Clears the button's title, lays an indicator over it and disables it.
    static ButtonLoadingIndicator *show(QAbstractButton *button, const QString &text,
                                        const QColor &textColor);
    // Removes the indicator (if any), sets the title and enables the button.
    static void remove(QAbstractButton *button, const QString &title);
    static ButtonLoadingIndicator *of(QAbstractButton *button);

    QString text() const { return m_text; }
    QColor textColor() const { return m_textColor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ButtonLoadingIndicator(QAbstractButton *button, const QString &text, const QColor &textColor);

    QString m_text;
    QColor m_textColor;
    int m_angle = 0;
    QTimer *m_timer;
};
