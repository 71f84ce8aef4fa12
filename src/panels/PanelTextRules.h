#pragma once

#include <QString>

// The trim the panels apply before a text goes to the service: one pass of spaces
// and tabs (Unicode space separators) off both ends, then one pass of line breaks
// (U+000A..U+000D, U+0085, U+2028, U+2029). A space before a trailing line break stays.
QString trimSpacesThenLineBreaks(const QString &text);
