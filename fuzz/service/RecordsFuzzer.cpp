// Feeds arbitrary answer bodies to the record mapping of every answer type.
#include "service/AIDetectLangApi.h"
#include "service/AIReadCNList.h"
#include "service/AIReadLIstEN.h"
#include "service/AISentmentCNList.h"
#include "service/AISentmentListEn.h"
#include "service/AISummaryListEn.h"
#include "service/AIWrodListCN.h"
#include "service/CreativeArrayModel.h"
#include "service/EmotionModel.h"
#include "service/GenerateTitleModel.h"
#include "service/KeyWordModel.h"
#include "service/PostArraryModel.h"
#include "service/SimiModel.h"
#include "service/SimiModelEn.h"
#include "service/SummaryCnListForPaas.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename Record>
void decode(const QJsonObject &object)
{
    if (std::optional<Record> record = RecordMapping::fromObject<Record>(object)) {
        // Touch the result so the mapping cannot be optimised away.
        volatile bool hasRecord = true;
        (void)hasRecord;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!body.isValidUtf8())
        return 0;
    // The whole path of an answer once, then every record from the same tree.
    (void)RecordMapping::fromJson<AIReadLIstEN>(body);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (!document.isObject())
        return 0;
    const QJsonObject object = document.object();
    decode<AIDetectLangApi>(object);
    decode<GenerateTitleModel>(object);
    decode<SummaryCnListForPaas>(object);
    decode<AISummaryListEn>(object);
    decode<AISentmentCNList>(object);
    decode<AISentmentListEn>(object);
    decode<AIWrodListCN>(object);
    decode<AIReadCNList>(object);
    decode<AIReadLIstEN>(object);
    decode<EmotionModel>(object);
    decode<SimiModelEn>(object);
    decode<KeyWordModel>(object);
    decode<SimiModel>(object);
    decode<PostArraryModel>(object);
    decode<CreativeArrayModel>(object);
    // Records nested one level down, as a fuzzer rarely builds two levels by itself.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isObject()) {
            decode<AIReadresultEN>(it.value().toObject());
            decode<AIReadeditsEN>(it.value().toObject());
            decode<AIDetectLangMode>(it.value().toObject());
        }
    }
    return 0;
}
