#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::engine {

// Checks an untrusted request body: at most kMaxBodyBytes, well-formed UTF-8, a JSON object
// holding the text as a string under the expected key. "lang", when present, must be 0 or 1.
class RequestParser {
public:
    static constexpr std::size_t kMaxBodyBytes = 10 * 1024 * 1024;

    struct Result {
        int status = 200; // 200, 400 or 413
        std::string error;
        std::string text;
        std::optional<int> lang;
    };

    static Result parse(std::string_view body, std::string_view textKey);

    // The same checks up to the object, for paths that read several fields.
    struct ObjectResult {
        int status = 200;
        std::string error;
        nlohmann::json object;
    };
    static ObjectResult parseObject(std::string_view body);
};

} // namespace quorvane::engine
