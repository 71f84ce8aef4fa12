#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvane::engine {

// Regular English inflection, checked against a dictionary: a substitute takes the form of the
// word it replaces ("boosts" -> "increases", "helped" -> "assisted"), and a form the dictionary
// does not know is never written.
class EnglishInflector {
public:
    enum class Form { Base, Plural, ThirdPerson, Past, Gerund, Unknown };
    using Dictionary = std::function<bool(const std::string &)>;

    explicit EnglishInflector(Dictionary isWord) : m_isWord(std::move(isWord)) {}

    // The form of a lower-case word given its base form and part of speech ("n", "v", "a", "d").
    static Form formOf(std::string_view word, std::string_view base, char pos);
    // The base word in that form, or empty when no regular spelling is a known word.
    std::string inflect(const std::string &base, Form form) const;

private:
    Dictionary m_isWord;
};

} // namespace quorvane::engine
