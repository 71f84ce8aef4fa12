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

    PythonLiteral value()
    {
        // The model files nest three levels deep; a bound keeps malformed input off the stack.
        if (++m_depth > kMaxDepth)
            fail("nested too deeply");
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
        return number();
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
        while (m_i < m_s.size() && (std::isdigit(static_cast<unsigned char>(m_s[m_i])) || m_s[m_i] == '-' ||
                                    m_s[m_i] == '+' || m_s[m_i] == '.' || m_s[m_i] == 'e' || m_s[m_i] == 'E'))
            ++m_i;
        if (start == m_i)
            fail("unexpected token");
        PythonLiteral v;
        // strtod handles "-3.14e+100" the way Python's float literal does.
        v.number = std::strtod(std::string(m_s.substr(start, m_i - start)).c_str(), nullptr);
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

PythonLiteral PythonLiteral::parseAssignment(std::string_view source)
{
    const auto at = source.find("P=");
    if (at == std::string_view::npos)
        throw std::runtime_error("python literal: no assignment to P");
    return parse(source.substr(at + 2));
}

} // namespace quorvane::engine
