/*
 * Sends a fixed set of requests through a temporary NlpService whose resource source always
 * returns the given resources. Seven paths each get an English and a Chinese body, then the title
 * path gets both. The answers are discarded.
 */
#include "WarmUp.h"

#include "NlpService.h"

#include <string>

namespace quorvane::engine {

void warmUp(const std::shared_ptr<const EngineResources> &resources)
{
    const NlpService service([resources] { return resources; }, {}, std::chrono::milliseconds(0));
    const char *bodies[] = {
        R"({"content":"Clear copy sells. Our team writes short headlines that readers remember.","lang":1,)"
        R"("targetContent":"Clear copy sells. Our team writes short headlines that readers remember."})",
        R"({"content":"清晰的文案更有说服力。我们的团队写出读者记得住的简短标题。","lang":0,)"
        R"("targetContent":"清晰的文案更有说服力。我们的团队写出读者记得住的简短标题。"})"};
    for (const char *path : {"/detectLang", "/sentimentCn", "/sentimentEn", "/keyPhraseCn", "/read",
                             "/summaryCn", "/summarizationEn"})
        for (const char *body : bodies)
            service.handle(path, body);
    for (const char *body : bodies)
        service.handle(NlpService::kTitlePath, body);
}

} // namespace quorvane::engine
