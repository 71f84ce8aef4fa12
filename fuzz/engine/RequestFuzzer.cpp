// Request bodies straight into the service: parsing, then the analysers of the chosen path.
#include "DataPaths.h"
#include "EngineResources.h"
#include "NlpService.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quorvane::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The resources and the service are built once per process and shared by every input.
    static const auto resources = EngineResources::load(DataPaths::fromEnvironment());
    static const NlpService service([] { return resources; });
    static constexpr std::string_view kPaths[] = {
        "/detectLang", "/sentimentCn",     "/sentimentEn",         "/keyPhraseCn", "/read",
        "/summaryCn",  "/summarizationEn", NlpService::kTitlePath, "/elsewhere"};
    if (size == 0)
        return 0;
    // The first byte picks the path, for example byte 10 gives 10 % 9 = 1, "/sentimentCn".
    // "/elsewhere" sends requests down the unknown-path answer.
    const std::string_view path = kPaths[data[0] % std::size(kPaths)];
    const std::string_view body(reinterpret_cast<const char *>(data + 1), size - 1);
    const auto answer = service.handle(path, body);
    // Any answer must carry a body and one of the four listed statuses.
    if (answer.body.empty() ||
        (answer.status != 200 && answer.status != 400 && answer.status != 404 && answer.status != 413))
        __builtin_trap();
    return 0;
}
