#pragma once

#include <QPointer>
#include <QWidget>

// A secondary window showing one content page, created by the page factory from the
// content's identifier. The opening page owns the window.
class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    SecondaryWindow(const QString &identifier, const QString &contentIdentifier, QWidget *parent = nullptr);

    QWidget *contentViewController() const { return m_content; }

private:
    QPointer<QWidget> m_content;
};
