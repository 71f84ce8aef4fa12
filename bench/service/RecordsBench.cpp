// Decoding a large English readability answer: the biggest answer the app maps.
// Goal: a 1 MB AIReadListEN answer with thousands of edits decodes in under 10 ms.
#include "service/AIReadListEN.h"
#include "service/JsonTree.h"
#include "service/RecordDecoding.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

// About 1 MB: checked parts of 20 edits each, the shape the service sends.
QByteArray readAnswer(qsizetype targetBytes)
{
    QByteArray json = R"({"code":200,"score":63.5,"wordcout":18000,"spellError":412,"sentence":900,)"
                      R"( "readTime":240.5,"readAloudTime":410.25,"data":[)";
    int part = 0;
    while (json.size() < targetBytes) {
        if (part > 0)
            json += ',';
        json += R"({"success":true,"tracerId":"trace-)" + QByteArray::number(part) +
                R"(","result":{"success":true,)";
        json += R"( "tracerId":"trace-)" + QByteArray::number(part) + R"(","edits":[)";
        for (int e = 0; e < 20; ++e) {
            if (e > 0)
                json += ',';
            json += R"({"src":"recieve","tgt":"receive","pos":)" + QByteArray::number(part * 100 + e) +
                    R"(,"type":"Spelling","confidence":0.87})";
        }
        json += "]}}";
        ++part;
    }
    json += "]}";
    return json;
}

void BM_DecodeReadAnswerEn(benchmark::State &state)
{
    const QByteArray body = readAnswer(qsizetype(state.range(0)));
    const ServiceOutcome outcome = HttpAnswer{200, body};
    qsizetype edits = 0;
    for (auto _ : state) {
        const ServiceResult<AIReadListEN> record = RecordDecoding::decode<AIReadListEN>(outcome);
        edits = 0;
        for (const AIReadDataEn &part : *record->data)
            edits += part.result->edits->size();
        benchmark::DoNotOptimize(edits);
    }
    state.counters["edits"] = double(edits);
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(BM_DecodeReadAnswerEn)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The JSON parse alone, for comparison with the whole decode.
void BM_ParseReadAnswerEn(benchmark::State &state)
{
    const QByteArray body = readAnswer(qsizetype(state.range(0)));
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(body);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_ParseReadAnswerEn)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// An untrusted 16 MB answer of tiny values: refused once the value cap is reached;
// the nodes never take more than tree_bytes_cap.
void BM_RejectTinyValues16MB(benchmark::State &state)
{
    QByteArray body = "[" + QByteArray("0,").repeated(8 * 1024 * 1024);
    body.chop(1);
    body += "]";
    for (auto _ : state) {
        JsonTree tree;
        benchmark::DoNotOptimize(tree.parse(body));
    }
    state.counters["tree_bytes_cap"] = double(JsonTree::maxNodeBytes());
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(BM_RejectTinyValues16MB)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
