#include "service/TitleGeneration.h"

#include "core/StringExtension.h"
#include "service/AITitleApi.h"
#include "service/DecodeLadder.h"
#include "service/GenerateTitleModel.h"
#include "service/ServiceClient.h"

TitleGeneration::TitleGeneration(QObject *parent) : QObject(parent) {}

void TitleGeneration::start(const QString &text)
{
    m_generating = true;
    emit started();
    const QString cleaned = cleanText(text);
    DecodeLadder ladder;
    ladder.reset = [this] {
        end();
    };
    ServiceClient::send(
        AITitleApi::title(prefix(cleaned, maxContentCharacters), cleaned), this,
        [this, ladder](const ServiceOutcome &outcome) {
            const auto record = ladder.decode<GenerateTitleModel>(outcome);
            if (!record)
                return;
            emit titleReady(record->title.value_or(QStringLiteral("AI Title")));
            end();
        },
        ladder.reset);
}

void TitleGeneration::end()
{
    m_generating = false;
    emit finished();
}
