#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::engine {

// Writes JSON straight into one string, byte for byte as nlohmann's compact dump with
// ensure_ascii off and invalid UTF-8 replaced, for answers too large to build as a json tree
// first. The caller writes object keys in byte order, as the tree's sorted map would.
class JsonWriter {
public:
    explicit JsonWriter(std::size_t reserveBytes = 0);

    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(std::string_view name);
    JsonWriter &string(std::string_view value);
    JsonWriter &integer(std::int64_t value);

    const std::string &text() const { return m_out; }
    std::string take() { return std::move(m_out); }

    // The quoted, escaped form of value appended to out.
    static void appendString(std::string &out, std::string_view value);

private:
    void beforeValue();

    std::string m_out;
    bool m_needsComma = false;
};

} // namespace quorvane::engine
