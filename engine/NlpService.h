#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorvane::engine {

class EngineResources;

// Answers the engine's paths: checks the body, runs the analysers and writes the answer record.
class NlpService {
public:
    struct Response {
        int status = 200;
        std::string body; // JSON
    };

    // The resources are asked for on each request, so requests wait for loading to finish.
    using ResourceSource = std::function<std::shared_ptr<const EngineResources>()>;

    explicit NlpService(ResourceSource resources);

    static bool isNlpPath(std::string_view path);
    static constexpr std::string_view kTitlePath = "/api/nlp/v1/text2title";

    Response handle(std::string_view path, std::string_view body) const;
    static Response error(int status, const std::string &message);

private:
    ResourceSource m_resources;
};

} // namespace quorvane::engine
