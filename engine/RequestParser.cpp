/*
 * Checks a request body in a fixed order: size, then UTF-8, then depth-limited JSON, then object
 * shape. parse builds on parseObject and adds the text field and the optional lang. Each failure
 * returns early with an HTTP status and a message, leaving the other result fields at their
 * defaults.
 */
#include "RequestParser.h"

#include "Utf8.h"

#include <nlohmann/json.hpp>

namespace quorvane::engine {

RequestParser::ObjectResult RequestParser::parseObject(std::string_view body)
{
    ObjectResult r;
    auto fail = [&r](int status, std::string why) {
        r.status = status;
        r.error = std::move(why);
        return r;
    };
    // Size is checked first, so an oversized body is never scanned or parsed.
    if (body.size() > kMaxBodyBytes)
        return fail(413, "request body too large");
    if (!utf8::isValid(body))
        return fail(400, "request body is not UTF-8");
    // Depth-limited parse: nothing a request needs is nested more than a few levels.
    bool tooDeep = false;
    // Once depth passes 64, the callback returns false for the rest of the parse, and the flag
    // turns the outcome into a 400 whatever the parser returns.
    auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json &) {
        if (depth > 64)
            tooDeep = true;
        return !tooDeep;
    };
    // allow_exceptions is false, so malformed JSON yields a discarded value instead of throwing.
    r.object = nlohmann::json::parse(body.begin(), body.end(), limit, false);
    if (tooDeep || r.object.is_discarded())
        return fail(400, "request body is not JSON");
    if (!r.object.is_object())
        return fail(400, "request body is not a JSON object");
    return r;
}

RequestParser::Result RequestParser::parse(std::string_view body, std::string_view textKey)
{
    Result r;
    auto fail = [&r](int status, std::string why) {
        r.status = status;
        r.error = std::move(why);
        return r;
    };
    ObjectResult parsed = parseObject(body);
    if (parsed.status != 200)
        return fail(parsed.status, std::move(parsed.error));
    const nlohmann::json &doc = parsed.object;
    const auto it = doc.find(std::string(textKey));
    if (it == doc.end())
        return fail(400, "missing \"" + std::string(textKey) + "\"");
    if (!it->is_string())
        return fail(400, "\"" + std::string(textKey) + "\" is not a string");
    r.text = it->get<std::string>();
    // A null lang counts as absent and leaves r.lang empty; 2 or 1.5 gives a 400.
    if (const auto lang = doc.find("lang"); lang != doc.end() && !lang->is_null()) {
        if (!lang->is_number_integer() || (lang->get<long long>() != 0 && lang->get<long long>() != 1))
            return fail(400, "\"lang\" must be 0 or 1");
        r.lang = static_cast<int>(lang->get<long long>());
    }
    return r;
}

} // namespace quorvane::engine
