#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvane::engine {

// CommonMark through Debian's libcmark. Raw HTML in the source is dropped (cmark's safe mode),
// so an article cannot bring scripts into the page.
class MarkdownRenderer {
public:
    // Given a link target, returns its replacement, or an empty string to keep it.
    using LinkRewriter = std::function<std::string(std::string_view url)>;

    static std::string toHtml(std::string_view markdown, const LinkRewriter &rewriteLink = {});
    // The words of the text without markup: blocks end with a newline, inlines are joined.
    static std::string plainText(std::string_view markdown);
};

} // namespace quorvane::engine
