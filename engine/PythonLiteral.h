#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// A value of the Python literal subset that jieba's model files are written in:
// dicts, tuples, strings (with \u escapes), numbers.
struct PythonLiteral {
    enum class Kind { Number, String, Tuple, Dict };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text; // UTF-8
    std::vector<PythonLiteral> items;
    std::vector<PythonLiteral> keys; // a dict's keys, and its values at the same indices
    std::vector<PythonLiteral> values;

    // Parses the expression assigned by the first "P=" in a module's source; throws std::runtime_error.
    static PythonLiteral parseAssignment(std::string_view source);
    static PythonLiteral parse(std::string_view expression);
};

} // namespace quorvane::engine
