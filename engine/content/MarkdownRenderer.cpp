/*
 * Parses Markdown with libcmark into a node tree that unique_ptr deleters free. toHtml can rewrite
 * link targets before it renders HTML. plainText walks the same kind of tree and keeps only the
 * words, and its output feeds the search index.
 */
#include "MarkdownRenderer.h"

#include <cmark.h>

#include <cstdlib>
#include <memory>

namespace quorvane::engine {

namespace {
// Parsing and rendering share these options. SMART turns straight quotes and dashes typographic,
// and VALIDATE_UTF8 replaces invalid byte sequences.
constexpr int kOptions = CMARK_OPT_DEFAULT | CMARK_OPT_SMART | CMARK_OPT_VALIDATE_UTF8;

struct NodeDeleter {
    void operator()(cmark_node *node) const { cmark_node_free(node); }
};
struct IterDeleter {
    void operator()(cmark_iter *iter) const { cmark_iter_free(iter); }
};
using NodePtr = std::unique_ptr<cmark_node, NodeDeleter>;
using IterPtr = std::unique_ptr<cmark_iter, IterDeleter>;

NodePtr parse(std::string_view markdown)
{
    return NodePtr(cmark_parse_document(markdown.data(), markdown.size(), kOptions));
}

bool isBlock(cmark_node_type type)
{
    return type >= CMARK_NODE_FIRST_BLOCK && type <= CMARK_NODE_LAST_BLOCK;
}
} // namespace

std::string MarkdownRenderer::toHtml(std::string_view markdown, const LinkRewriter &rewriteLink)
{
    NodePtr root = parse(markdown);
    if (rewriteLink) {
        IterPtr iter(cmark_iter_new(root.get()));
        cmark_event_type event;
        while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
            cmark_node *node = cmark_iter_get_node(iter.get());
            // Only link nodes on entry are rewritten; image nodes keep their URLs.
            if (event != CMARK_EVENT_ENTER || cmark_node_get_type(node) != CMARK_NODE_LINK)
                continue;
            const char *url = cmark_node_get_url(node);
            const std::string replacement = rewriteLink(url ? url : "");
            if (!replacement.empty())
                cmark_node_set_url(node, replacement.c_str());
        }
    }
    // cmark returns a malloc'd buffer, which is copied and then released with free.
    char *html = cmark_render_html(root.get(), kOptions);
    std::string out(html);
    std::free(html);
    return out;
}

std::string MarkdownRenderer::plainText(std::string_view markdown)
{
    NodePtr root = parse(markdown);
    std::string out;
    IterPtr iter(cmark_iter_new(root.get()));
    cmark_event_type event;
    while ((event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE) {
        cmark_node *node = cmark_iter_get_node(iter.get());
        const cmark_node_type type = cmark_node_get_type(node);
        // A newline is added on leaving any block unless one is already there, so "# A\n\nB"
        // yields "A\nB\n".
        if (event == CMARK_EVENT_EXIT && isBlock(type) && !out.empty() && out.back() != '\n')
            out += '\n';
        if (event != CMARK_EVENT_ENTER)
            continue;
        if (type == CMARK_NODE_TEXT || type == CMARK_NODE_CODE || type == CMARK_NODE_CODE_BLOCK) {
            if (const char *literal = cmark_node_get_literal(node))
                out += literal;
        } else if (type == CMARK_NODE_SOFTBREAK || type == CMARK_NODE_LINEBREAK) {
            // A break inside a paragraph becomes a space, so "a\nb" yields "a b".
            out += ' ';
        }
    }
    return out;
}

} // namespace quorvane::engine
