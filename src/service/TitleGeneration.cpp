/*
 * Runs one title request per start() and reports it by signals: started, titleReady on success,
 * finished in every case, then failed when no record came.
 */
#include "service/TitleGeneration.h"

#include "core/StringExtension.h"
#include "service/AITitleApi.h"
#include "service/GenerateTitleModel.h"
#include "service/ServiceClient.h"

TitleGeneration::TitleGeneration(QObject *parent) : QObject(parent) {}

void TitleGeneration::start(const QString &text)
{
    m_generating = true;
    emit started();
    const QString cleaned = cleanText(text);
    // A prefix of at most 3000 characters and the full cleaned text both go to AITitleApi::title;
    // with this as context, the reply is skipped once the object is destroyed.
    ServiceClient::request<GenerateTitleModel>(
        AITitleApi::title(prefix(cleaned, maxContentCharacters), cleaned), this,
        [this](const ServiceResult<GenerateTitleModel> &record) {
            if (!record) {
                end();
                emit failed(record.failure());
                return;
            }
            emit titleReady(record->title.value_or(QStringLiteral("AI Title")));
            end();
        });
}

void TitleGeneration::end()
{
    m_generating = false;
    emit finished();
}
