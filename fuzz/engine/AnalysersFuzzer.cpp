// Arbitrary text through every analyser, as the service would run them.
#include "DataPaths.h"
#include "EngineResources.h"
#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace quorvane::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const auto r = EngineResources::load(DataPaths::fromEnvironment());
    // The service only passes valid UTF-8 on; make the input so (bad bytes become U+FFFD).
    const std::string text =
        utf8::encode(utf8::decode(std::string_view(reinterpret_cast<const char *>(data), size)));
    const auto tokens = r->tokenizer->tokenize(text);
    for (const auto &t : tokens)
        if (t.byteOffset + t.byteLength > text.size() ||
            text.compare(t.byteOffset, t.byteLength, t.text) != 0)
            __builtin_trap();
    (void)r->languageDetector->detect(text);
    (void)r->chineseSentiment->analyse(tokens);
    const auto en = r->englishSentiment->analyse(text);
    if (en.positive < 0 || en.negative < 0 || en.neutral < 0)
        __builtin_trap();
    (void)r->keywords->extract(tokens, 20);
    (void)r->readability->chinese(text, tokens);
    if (size < 2000) // Hunspell's suggestions are slow; keep executions fast
        (void)r->readability->english(text, tokens);
    const std::string summary = r->summarizer.summarize(text, tokens);
    if (!utf8::isValid(summary))
        __builtin_trap();
    (void)r->titles->generate(text, tokens);
    return 0;
}
