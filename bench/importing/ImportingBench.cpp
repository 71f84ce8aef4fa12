// Reading imported documents and extracting the text of downloaded pages: the file
// import reads on the main thread, so a document's read time is a pause the user
// sees; page extraction runs on a worker, bounded by the 20 MB page cap.
#include "importing/DocumentReader.h"
#include "importing/HtmlTextExtractor.h"
#include "importing/PlainTextDecoder.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(QUORVANE_IMPORTING_FIXTURES "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A news-like page: headings, paragraphs with inline markup and code, navigation noise.
QByteArray page(qsizetype bytes)
{
    const QByteArray block = "<div class=\"nav\"><a href=\"/a\">Home</a> <span>Products</span></div>"
                             "<h2>Spring launch 春季新品</h2><p>Meet the <b>spring collection</b>: light "
                             "jackets, bright colours and "
                             "prices that make sense. 周五之前下单即可享受免费配送。</p><p>Run <code>make "
                             "install</code> to try it.</p>"
                             "<p></p><script>var x = 1;</script>\n";
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>";
    while (html.size() < bytes)
        html += block;
    return html + "</body></html>";
}
} // namespace

static void BM_htmlExtract(benchmark::State &state)
{
    const QByteArray html = page(state.range(0) - 4096); // within the page cap
    for (auto _ : state) {
        const TextResult result = HtmlTextExtractor::extract(html);
        if (!result.ok())
            state.SkipWithError("extraction failed");
        benchmark::DoNotOptimize(result.text.size());
    }
    state.SetBytesProcessed(state.iterations() * html.size());
}
BENCHMARK(BM_htmlExtract)->Arg(100 << 10)->Arg(1 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond);

static void BM_readDocument(benchmark::State &state, const char *name, DocumentReader::Type type)
{
    const QByteArray bytes = fixture(name);
    for (auto _ : state) {
        const TextResult result = DocumentReader::readData(bytes, type);
        if (!result.ok())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(result.text.size());
    }
}
BENCHMARK_CAPTURE(BM_readDocument, docx, "sample-zh-Hans.docx", DocumentReader::Type::Docx)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_readDocument, doc, "sample-zh-Hans.doc", DocumentReader::Type::Doc)
    ->Unit(benchmark::kMicrosecond);

// Refusing the 80 MB zip bomb must cost no more than reading its directory.
static void BM_refuseZipBomb(benchmark::State &state)
{
    const QByteArray bytes = fixture("bomb.docx");
    for (auto _ : state) {
        const TextResult result = DocumentReader::readData(bytes, DocumentReader::Type::Docx);
        if (result.ok())
            state.SkipWithError("zip bomb accepted");
        benchmark::DoNotOptimize(result.error.size());
    }
}
BENCHMARK(BM_refuseZipBomb)->Unit(benchmark::kMicrosecond);

// Legacy-encoded text: uchardet detection plus ICU conversion, 4 MB of GBK.
static void BM_decodeGbk(benchmark::State &state)
{
    const QByteArray unit = fixture("plain-gbk.txt");
    QByteArray bytes;
    while (bytes.size() < (4 << 20))
        bytes += unit;
    for (auto _ : state) {
        const TextResult result = PlainTextDecoder::decode(bytes);
        if (!result.ok())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(result.text.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_decodeGbk)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
