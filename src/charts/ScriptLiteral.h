#pragma once

#include <QString>

// Text written into a script string literal of a chart call.
class ScriptLiteral final {
public:
    ScriptLiteral() = delete;

    // The contents of a quoted script string (without the quotes) that reads back as
    // `text`: quotes, backslashes, control characters, U+2028/U+2029 escaped, and
    // "</" written as "<\/" so that no text can close a surrounding script element.
    static QString escaped(const QString &text);
};
