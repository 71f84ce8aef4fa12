/*
 * Parses a search result page's HTML with libxml2's lenient HTML parser and pulls each result's
 * title, URL and snippet out of Bing-style (li.b_algo) or Baidu-style (div.result or
 * div.c-container) entries. extract walks the document depth-first; entryLayout picks each node's
 * layout, and readEntry finds the heading, link and snippet below it with findFirst and textOf.
 * One node budget is shared by every walk of an extract call, so reading stops once
 * kMaxVisitedNodes nodes have been popped. Page size, field length, depth and entry count are
 * capped as well.
 */
#include "similarity/ResultPageExtractor.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

namespace quorvane::engine {

namespace {
using Entry = ResultPageExtractor::Entry;

// This deleter frees the parsed document on every return path of extract.
struct DocFree {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};

bool isElement(const xmlNode *n, const char *name)
{
    return n->type == XML_ELEMENT_NODE && n->name &&
           std::strcmp(reinterpret_cast<const char *>(n->name), name) == 0;
}

// Joins the text children that make up the attribute's value; the result is empty both when the
// attribute is absent and when its value is empty.
std::string attribute(const xmlNode *n, const char *name)
{
    for (const xmlAttr *a = n->properties; a; a = a->next) {
        if (!a->name || std::strcmp(reinterpret_cast<const char *>(a->name), name) != 0)
            continue;
        std::string value;
        for (const xmlNode *c = a->children; c; c = c->next)
            if (c->content)
                value += reinterpret_cast<const char *>(c->content);
        return value;
    }
    return {};
}

// Whether the element's class list holds the class, or (prefix) a class starting with it.
bool hasClass(const xmlNode *n, std::string_view wanted, bool prefix = false)
{
    // Class names are split on spaces, tabs and newlines. For example, class="c-container new"
    // matches "c-container", and with prefix set, "content-right_" matches "content-right_x".
    if (n->type != XML_ELEMENT_NODE)
        return false;
    const std::string classes = attribute(n, "class");
    std::size_t i = 0;
    while (i < classes.size()) {
        while (i < classes.size() && (classes[i] == ' ' || classes[i] == '\t' || classes[i] == '\n'))
            ++i;
        std::size_t j = i;
        while (j < classes.size() && classes[j] != ' ' && classes[j] != '\t' && classes[j] != '\n')
            ++j;
        const std::string_view c = std::string_view(classes).substr(i, j - i);
        if (!c.empty() && (prefix ? c.substr(0, wanted.size()) == wanted : c == wanted))
            return true;
        i = j;
    }
    return false;
}

// Cuts at a UTF-8 character boundary.
void truncate(std::string &s, std::size_t max)
{
    if (s.size() <= max)
        return;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) until the cut lands on a lead byte. For
    // example, with max 4, "abc" followed by a 3-byte character is cut to "abc".
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    s.resize(cut);
}

// Depth-first walk below root (root included) without recursion, at most kMaxDepth levels.
template <typename Visit> // Visit(node, depth) -> true to descend into the node's children
void walk(xmlNode *root, std::size_t &budget, Visit visit)
{
    // Each popped node costs one unit of the shared budget, whether or not it is descended.
    std::vector<std::pair<xmlNode *, std::size_t>> stack{{root, 0}};
    while (!stack.empty() && budget > 0) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        --budget;
        // A node at kMaxDepth is still visited, but its children are not pushed.
        if (!visit(node, depth) || depth >= ResultPageExtractor::kMaxDepth)
            continue;
        // Children pushed in reverse so they are visited in document order.
        xmlNode *last = node->children;
        while (last && last->next)
            last = last->next;
        for (xmlNode *c = last; c; c = c->prev)
            stack.emplace_back(c, depth + 1);
    }
}

// The visible text below a node, whitespace collapsed, scripts and styles left out.
std::string textOf(xmlNode *root, std::size_t &budget)
{
    std::string out;
    walk(root, budget, [&](xmlNode *n, std::size_t) {
        // Stops descending once the text passes the field cap; text already appended can run past
        // it and is cut by truncate below.
        if (out.size() > ResultPageExtractor::kMaxFieldBytes)
            return false;
        if (isElement(n, "script") || isElement(n, "style"))
            return false;
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
            // A run of whitespace becomes one space, and leading whitespace is dropped; the check
            // looks at out's last byte, so runs that span two text nodes collapse too.
            for (const char *p = reinterpret_cast<const char *>(n->content); *p; ++p) {
                const bool space = *p == ' ' || *p == '\n' || *p == '\t' || *p == '\r' || *p == '\f';
                if (space) {
                    if (!out.empty() && out.back() != ' ')
                        out += ' ';
                } else {
                    out += *p;
                }
            }
        }
        // Only elements and the document node are descended into.
        return n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE ||
               n->type == XML_HTML_DOCUMENT_NODE;
    });
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    truncate(out, ResultPageExtractor::kMaxFieldBytes);
    return out;
}

// The first node below root (root excluded) that matches.
template <typename Match> xmlNode *findFirst(xmlNode *root, std::size_t &budget, Match match)
{
    xmlNode *found = nullptr;
    walk(root, budget, [&](xmlNode *n, std::size_t depth) {
        // Once a match is found, every later node returns false; the nodes still on the stack are
        // popped without descending, but they still cost budget.
        if (found)
            return false;
        // depth > 0 excludes root itself, and root is always descended, even when it is not an
        // element.
        if (depth > 0 && match(n)) {
            found = n;
            return false;
        }
        return n->type == XML_ELEMENT_NODE || depth == 0;
    });
    return found;
}

enum class Layout { None, Bing, Baidu };

Layout entryLayout(const xmlNode *n)
{
    if (isElement(n, "li") && hasClass(n, "b_algo"))
        return Layout::Bing;
    if (isElement(n, "div") && (hasClass(n, "result") || hasClass(n, "c-container")))
        return Layout::Baidu;
    return Layout::None;
}

Entry readEntry(xmlNode *node, Layout layout, std::size_t &budget)
{
    Entry e;
    // Bing entries use h2 headings and Baidu entries h3. The title comes from the heading's link,
    // or else from the entry's first link. The heading's own text is used only when the entry has
    // no link at all.
    const char *heading = layout == Layout::Bing ? "h2" : "h3";
    xmlNode *h = findFirst(node, budget, [&](const xmlNode *n) { return isElement(n, heading); });
    xmlNode *link = h ? findFirst(h, budget, [](const xmlNode *n) { return isElement(n, "a"); }) : nullptr;
    if (!link)
        link = findFirst(node, budget, [](const xmlNode *n) { return isElement(n, "a"); });
    if (h || link)
        e.title = textOf(link ? link : h, budget);
    // Baidu entries carry the target in a mu attribute; href is the fallback, and for Bing it is
    // the only source.
    if (layout == Layout::Baidu)
        e.url = attribute(node, "mu");
    if (e.url.empty() && link)
        e.url = attribute(link, "href");
    truncate(e.url, ResultPageExtractor::kMaxFieldBytes);

    xmlNode *snippet = nullptr;
    // The Bing snippet is the first found of: a p inside b_caption, an element with a class
    // starting b_lineclamp, the b_caption element itself, or any p in the entry.
    if (layout == Layout::Bing) {
        xmlNode *caption = findFirst(node, budget, [](const xmlNode *n) { return hasClass(n, "b_caption"); });
        if (caption)
            snippet = findFirst(caption, budget, [](const xmlNode *n) { return isElement(n, "p"); });
        if (!snippet)
            snippet =
                findFirst(node, budget, [](const xmlNode *n) { return hasClass(n, "b_lineclamp", true); });
        if (!snippet)
            snippet = caption;
        if (!snippet)
            snippet = findFirst(node, budget, [](const xmlNode *n) { return isElement(n, "p"); });
    } else {
        snippet = findFirst(node, budget, [](const xmlNode *n) {
            return hasClass(n, "c-abstract") || hasClass(n, "content-right_", true) ||
                   hasClass(n, "c-span-last");
        });
    }
    if (snippet) {
        e.snippet = textOf(snippet, budget);
    } else if (layout == Layout::Baidu) {
        // Without a marked abstract, the entry's text after its title is its snippet.
        std::string all = textOf(node, budget);
        // The title is removed only when the entry's text starts with it exactly; leading spaces
        // are then skipped.
        if (!e.title.empty() && all.compare(0, e.title.size(), e.title) == 0)
            all.erase(0, e.title.size());
        const std::size_t start = all.find_first_not_of(' ');
        e.snippet = start == std::string::npos ? std::string() : all.substr(start);
    }
    return e;
}
} // namespace

std::vector<ResultPageExtractor::Entry> ResultPageExtractor::extract(std::string_view html)
{
    std::vector<Entry> entries;
    if (html.empty())
        return entries;
    static std::once_flag initialised;
    // The parser is initialised once per process, and call_once keeps concurrent first calls from
    // racing.
    std::call_once(initialised, [] { xmlInitParser(); });
    // The page is cut at kMaxPageBytes before parsing. RECOVER keeps parsing past broken markup,
    // NONET blocks network fetches, and the two NO flags silence libxml's error and warning
    // output.
    html = html.substr(0, kMaxPageBytes);
    std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!doc)
        return entries;
    std::size_t budget = kMaxVisitedNodes;
    walk(reinterpret_cast<xmlNode *>(doc.get()), budget, [&](xmlNode *n, std::size_t) {
        // Returning false only stops the descent; the walk keeps popping stacked nodes until the
        // budget or the stack runs out.
        if (entries.size() >= kMaxEntries)
            return false;
        const Layout layout = entryLayout(n);
        if (layout == Layout::None)
            return n->type == XML_ELEMENT_NODE || n->type == XML_HTML_DOCUMENT_NODE ||
                   n->type == XML_DOCUMENT_NODE;
        Entry e = readEntry(n, layout, budget);
        // An entry with neither a title nor a snippet is dropped, but it still ends the descent
        // into that node.
        if (!e.title.empty() || !e.snippet.empty())
            entries.push_back(std::move(e));
        return false; // an entry's own inner containers are not entries of their own
    });
    return entries;
}

} // namespace quorvane::engine
