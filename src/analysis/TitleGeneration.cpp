/*
 * Requests a generated title for a text and reports the run through started, titleReady and
 * finished, keeping m_generating true in between. The request goes through ServiceClient, and its
 * outcome is decoded by a DecodeLadder.
 */
#include "analysis/TitleGeneration.h"

#include "analysis/AnalysisRequestText.h"
#include "core/SharedValues.h"
#include "service/AITitleApi.h"
#include "service/DecodeLadder.h"
#include "service/GenerateTitleModel.h"
#include "service/ServiceClient.h"

TitleGeneration::TitleGeneration(QObject *parent) : QObject(parent) {}

void TitleGeneration::start(const QString &text)
{
    m_generating = true;
    emit started();
    const auto texts = AnalysisRequestText::prepare(text, AnalysisRequestText::Call::title,
                                                    SharedValues::instance().analysisLanguage);
    DecodeLadder ladder;
    // The reset also goes to send as its last argument, so that path clears m_generating and emits
    // finished too.
    ladder.reset = [this] {
        end();
    };
    ServiceClient::send(
        AITitleApi::title(texts.content, texts.targetContent), this,
        [this, ladder](const ServiceOutcome &outcome) {
            const auto record = ladder.decode<GenerateTitleModel>(outcome);
            // Without a decoded record no title is emitted and end is not called here.
            if (!record)
                return;
            // A record without a title still yields "AI Title"; end comes after titleReady, so
            // listeners see the title before finished.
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
