#pragma once

#include "service/ServiceFailure.h"

#include <QObject>
#include <QString>

#include <functional>

// Asks the service for one title of a page's text (the analysis page and the list
// page): the cleaned text, cut for `content`. Independent of any run.
class TitleGeneration final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxContentCharacters = 3000;

    explicit TitleGeneration(QObject *parent = nullptr);

    void start(const QString &text);
    bool isGenerating() const { return m_generating; }

signals:
    void started();
    // The title, or "AI Title" when the answer has none.
    void titleReady(const QString &title);
    // Success or failure: the title button is restored.
    void finished();
    // After finished(): the call gave no title; the page shows the alert.
    void failed(const ServiceFailure &failure);

private:
    void end();

    bool m_generating = false;
};
