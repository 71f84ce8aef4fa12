// Feeds arbitrary answer bodies to the record mapping of every answer type.
#include "service/AIDetectLangApi.h"
#include "service/AIReadCNList.h"
#include "service/AIReadListEN.h"
#include "service/AISentimentCNList.h"
#include "service/AISentimentListEn.h"
#include "service/AISummaryListEn.h"
#include "service/AIWordListCN.h"
#include "service/CreativeArrayModel.h"
#include "service/EmotionModel.h"
#include "service/GenerateTitleModel.h"
#include "service/KeyWordModel.h"
#include "service/PostArrayModel.h"
#include "service/SimilarityModel.h"
#include "service/SimilarityModelEn.h"
#include "service/SummaryCnListForPaas.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename Record> void decode(const JsonTree::Ref &object)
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
    (void)RecordMapping::fromJson<AIReadListEN>(body);
    JsonTree tree;
    if (!tree.parse(body) || !tree.root().isObject())
        return 0;
    const JsonTree::Ref object = tree.root();
    decode<AIDetectLangApi>(object);
    decode<GenerateTitleModel>(object);
    decode<SummaryCnListForPaas>(object);
    decode<AISummaryListEn>(object);
    decode<AISentimentCNList>(object);
    decode<AISentimentListEn>(object);
    decode<AIWordListCN>(object);
    decode<AIReadCNList>(object);
    decode<AIReadListEN>(object);
    decode<EmotionModel>(object);
    decode<SimilarityModelEn>(object);
    decode<KeyWordModel>(object);
    decode<SimilarityModel>(object);
    decode<PostArrayModel>(object);
    decode<CreativeArrayModel>(object);
    // Records nested one level down, as a fuzzer rarely builds two levels by itself;
    // and the conversion the Chinese readability passages use.
    for (JsonTree::Ref member = object.firstChild(); member.isValid(); member = member.next()) {
        decode<AIReadresultEN>(member);
        decode<AIReadeditsEN>(member);
        decode<AIDetectLangMode>(member);
        (void)member.toJsonValue();
    }
    return 0;
}
