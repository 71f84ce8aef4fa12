#pragma once

#include <functional>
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

    // Reads an assignment "P={outer: {inner: number, ...}, ...}" without building the tree (the
    // emission model has 35,000 numbers), calling f(outer.text, inner.text, number) for each
    // number in order; throws std::runtime_error as parseAssignment does.
    using NestedNumber = std::function<void(std::string_view outer, std::string_view inner, double number)>;
    static void forEachNestedNumber(std::string_view source, const NestedNumber &f);
};

} // namespace quorvane::engine
