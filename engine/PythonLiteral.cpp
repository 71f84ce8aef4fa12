/*
 * Parses jieba's Python literal subset by recursive descent over a string_view, advancing one byte
 * position and tracking nesting depth. value() chooses dict, tuple, string or number from the
 * first non-space character, and the dict and tuple readers call value() again for each element.
 * Every failure throws std::runtime_error naming the byte position reached. parse and
 * parseAssignment build the whole tree, while forEachNestedNumber walks a two-level dict and hands
 * each number to a callback without keeping it.
 */
#include "PythonLiteral.h"

#include "Utf8.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace quorvane::engine {

namespace {
class Parser {
public:
    explicit Parser(std::string_view s) : m_s(s) {}

    // Each call adds one level, so the 33rd nested opening bracket fails before any recursion
    // deeper than kMaxDepth.
    PythonLiteral value()
    {
        // The model files nest three levels deep; a bound keeps malformed input off the stack.
        if (++m_depth > kMaxDepth)
            fail("nested too deeply");
        // The destructor lowers the depth on every exit, including when fail throws, so m_depth
        // counts only the values still open.
        struct Leave {
            int &depth;
            ~Leave() { --depth; }
        } leave{m_depth};
        skipSpace();
        if (m_i >= m_s.size())
            fail("unexpected end");
        const char c = m_s[m_i];
        if (c == '{')
            return dict();
        if (c == '(')
            return tuple();
        if (c == '\'' || c == '"')
            return string();
        // Anything that starts with none of these goes to number(), which throws if it cannot take
        // even one character.
        return number();
    }

    // {outer: {inner: value, ...}, ...}, each inner value passed on as it is read.
    void nestedDict(const PythonLiteral::NestedNumber &f)
    {
        expect('{');
        while (!accept('}')) {
            // Keys go through value() and only their text is passed on, so a number key reaches f
            // as an empty view.
            const PythonLiteral outer = value();
            expect(':');
            expect('{');
            while (!accept('}')) {
                const PythonLiteral inner = value();
                expect(':');
                // The views given to f point into outer and inner, which live only for this pass
                // of the outer loop, so f must copy any key it keeps.
                f(outer.text, inner.text, value().number);
                // After a comma the loop's accept('}') closes the dict, so a trailing comma is
                // allowed; without a comma the closing brace is required.
                if (!accept(',')) {
                    expect('}');
                    break;
                }
            }
            if (!accept(',')) {
                expect('}');
                break;
            }
        }
    }

    void skipSpace()
    {
        while (m_i < m_s.size() &&
               (m_s[m_i] == ' ' || m_s[m_i] == '\n' || m_s[m_i] == '\r' || m_s[m_i] == '\t'))
            ++m_i;
    }

private:
    [[noreturn]] void fail(const char *what) const
    {
        throw std::runtime_error(std::string("python literal: ") + what + " at " + std::to_string(m_i));
    }

    void expect(char c)
    {
        skipSpace();
        if (m_i >= m_s.size() || m_s[m_i] != c)
            fail("unexpected character");
        ++m_i;
    }

    bool accept(char c)
    {
        skipSpace();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }

    PythonLiteral dict()
    {
        PythonLiteral v;
        v.kind = PythonLiteral::Kind::Dict;
        expect('{');
        while (!accept('}')) {
            PythonLiteral key = value();
            expect(':');
            PythonLiteral val = value();
            v.keys.push_back(std::move(key));
            v.values.push_back(std::move(val));
            // Same comma rule as nestedDict: "{1:2,}" and "{1:2}" both give one key and one value,
            // while "{1:2 3:4}" throws.
            if (!accept(',')) {
                expect('}');
                break;
            }
        }
        return v;
    }

    PythonLiteral tuple()
    {
        PythonLiteral v;
        v.kind = PythonLiteral::Kind::Tuple;
        expect('(');
        while (!accept(')')) {
            v.items.push_back(value());
            if (!accept(',')) {
                expect(')');
                break;
            }
        }
        return v;
    }

    unsigned hex(std::size_t digits)
    {
        if (m_i + digits > m_s.size())
            fail("short escape");
        unsigned out = 0;
        std::from_chars(m_s.data() + m_i, m_s.data() + m_i + digits, out, 16);
        m_i += digits;
        return out;
    }

    PythonLiteral string()
    {
        PythonLiteral v;
        v.kind = PythonLiteral::Kind::String;
        // The opening quote decides which quote closes the string, so the other kind of quote is
        // ordinary text inside it.
        const char quote = m_s[m_i++];
        while (true) {
            if (m_i >= m_s.size())
                fail("unterminated string");
            const char c = m_s[m_i++];
            if (c == quote)
                break;
            if (c != '\\') {
                v.text.push_back(c);
                continue;
            }
            if (m_i >= m_s.size())
                fail("bad escape");
            const char e = m_s[m_i++];
            switch (e) {
            case 'u':
                utf8::append(v.text, hex(4));
                break;
            case 'U':
                utf8::append(v.text, hex(8));
                break;
            case 'x':
                utf8::append(v.text, hex(2));
                break;
            case 'n':
                v.text.push_back('\n');
                break;
            case 't':
                v.text.push_back('\t');
                break;
            case 'r':
                v.text.push_back('\r');
                break;
            default:
                v.text.push_back(e);
            }
        }
        return v;
    }

    PythonLiteral number()
    {
        const std::size_t start = m_i;
        // The scan takes a whole run of digits, signs, points and exponent letters; from_chars
        // then decides what the run means.
        while (m_i < m_s.size() && (std::isdigit(static_cast<unsigned char>(m_s[m_i])) || m_s[m_i] == '-' ||
                                    m_s[m_i] == '+' || m_s[m_i] == '.' || m_s[m_i] == 'e' || m_s[m_i] == 'E'))
            ++m_i;
        if (start == m_i)
            fail("unexpected token");
        PythonLiteral v;
        // from_chars rounds as strtod does, without a string per number (the emission model has
        // 35,000); strtod still takes what from_chars leaves: a leading '+' and overflow.
        const char *first = m_s.data() + start;
        const char *last = m_s.data() + m_i;
        const auto [end, ec] = std::from_chars(first, last, v.number);
        // For "+1.5", from_chars rejects the leading '+' and strtod gives 1.5; for "1e400",
        // from_chars reports out of range and strtod gives HUGE_VAL.
        if (ec != std::errc() && (*first == '+' || ec == std::errc::result_out_of_range))
            v.number = std::strtod(std::string(first, last).c_str(), nullptr);
        return v;
    }

    static constexpr int kMaxDepth = 32;
    std::string_view m_s;
    std::size_t m_i = 0;
    int m_depth = 0;
};
} // namespace

PythonLiteral PythonLiteral::parse(std::string_view expression)
{
    Parser p(expression);
    return p.value();
}

namespace {
std::string_view assignedExpression(std::string_view source)
{
    // The first "P=" anywhere in the source is taken, and the expression starts right after it.
    const auto at = source.find("P=");
    if (at == std::string_view::npos)
        throw std::runtime_error("python literal: no assignment to P");
    return source.substr(at + 2);
}
} // namespace

PythonLiteral PythonLiteral::parseAssignment(std::string_view source)
{
    return parse(assignedExpression(source));
}

void PythonLiteral::forEachNestedNumber(std::string_view source, const NestedNumber &f)
{
    // The parser starts at the expression itself, and nestedDict reads only the top dict, so
    // nothing after its closing brace is read.
    Parser p(assignedExpression(source));
    p.nestedDict(f);
}

} // namespace quorvane::engine
