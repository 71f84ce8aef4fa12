/*
 * Renders library pages as complete HTML strings. document wraps any body in one page shell with
 * the inline stylesheet. article, templatePage and home build bodies from ContentLibrary data and
 * pass library strings through escapeHtml. Every link comes from articleAddress or templateAddress
 * under a base the caller passes, so the pages follow whatever prefix they are served under.
 * message builds the bare page used for errors.
 */
#include "ContentPages.h"

#include "HtmlText.h"
#include "MarkdownRenderer.h"

#include <algorithm>

namespace quorvane::engine {

namespace {
// The dark background is the app's own dark page colour, so an article window matches its frame.
constexpr std::string_view kStyle = R"CSS(
:root { color-scheme: light dark; --bg: #ffffff; --fg: #1d1d1f; --muted: #5f6068; --rule: #e2dddd;
  --link: #1f5fbf; --accent: #3f8fdf; --code: #f3f2f2; --quote: #f7f6f4; }
@media (prefers-color-scheme: dark) {
  :root { --bg: #292a2f; --fg: #e9e9ec; --muted: #a7a8b0; --rule: #45464d; --link: #8cbcff;
    --accent: #6aa9ef; --code: #34353b; --quote: #303137; }
}
* { box-sizing: border-box; }
html { background: var(--bg); color: var(--fg); }
body { margin: 0; font: 17px/1.7 "Noto Sans", "DejaVu Sans", system-ui, sans-serif;
  text-rendering: optimizeLegibility; -webkit-font-smoothing: antialiased; }
:lang(zh-Hans) body, body:lang(zh-Hans) { font-family: "Noto Sans CJK SC", "Noto Sans", sans-serif; line-height: 1.85; }
:lang(zh-Hant) body, body:lang(zh-Hant) { font-family: "Noto Sans CJK TC", "Noto Sans", sans-serif; line-height: 1.85; }
main { max-width: 44rem; margin: 0 auto; padding: 2rem 1.5rem 3rem; }
img { max-width: 100%; height: auto; }
.cover { display: block; width: 100%; border-radius: 10px; margin: 0 0 1.5rem; aspect-ratio: 12 / 5; object-fit: cover; }
h1 { font-size: 2rem; line-height: 1.25; margin: 0 0 .6rem; letter-spacing: -0.01em; }
h2 { font-size: 1.35rem; line-height: 1.35; margin: 2.2rem 0 .6rem; }
h3 { font-size: 1.1rem; margin: 1.6rem 0 .4rem; }
p, ul, ol, blockquote, pre, table { margin: 0 0 1.1rem; }
ul, ol { padding-left: 1.6rem; }
li { margin: .25rem 0; }
a { color: var(--link); text-decoration-thickness: 1px; text-underline-offset: 2px; }
.summary { color: var(--muted); font-size: 1.1rem; margin-bottom: 1.6rem; padding-bottom: 1.2rem;
  border-bottom: 1px solid var(--rule); }
blockquote { margin-left: 0; padding: .6rem 1rem; border-left: 4px solid var(--accent); background: var(--quote); }
code { font-family: "DejaVu Sans Mono", monospace; font-size: .9em; background: var(--code); padding: .1em .3em; border-radius: 4px; }
pre { background: var(--code); padding: .8rem 1rem; overflow-x: auto; border-radius: 6px; }
pre code { background: none; padding: 0; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid var(--rule); padding: .35rem .6rem; text-align: left; }
hr { border: 0; border-top: 1px solid var(--rule); margin: 2rem 0; }
.more { margin-top: 2.5rem; padding-top: 1rem; border-top: 1px solid var(--rule); font-size: .95rem; }
.more h2 { font-size: 1rem; margin-top: 0; color: var(--muted); text-transform: uppercase; letter-spacing: .05em; }
.more ul { list-style: none; padding: 0; columns: 2; column-gap: 2rem; }
.picture { display: block; width: 100%; border-radius: 10px; border: 1px solid var(--rule); margin: 0 0 1.5rem; }
.facts { color: var(--muted); }
.slides li::marker { color: var(--accent); font-weight: 600; }
.file { display: inline-block; margin-top: .5rem; padding: .4rem .8rem; border-radius: 6px; background: var(--code); }
.home section { margin-bottom: 2rem; }
)CSS";

// Any language other than the two Chinese scripts gets the English label.
std::string_view moreArticlesLabel(std::string_view language)
{
    if (language == "zh-Hans")
        return "更多文章";
    if (language == "zh-Hant")
        return "更多文章";
    return "More articles";
}
} // namespace

std::string ContentPages::articleAddress(const std::string &base, std::string_view language,
                                         std::string_view slug)
{
    // Language and slug are appended without URL encoding; slugs and languages in the library hold
    // only letters, digits and '-'. Example: base "/lib", "en", "intro" ->
    // "/lib/article?lang=en&slug=intro".
    return base + "/article?lang=" + std::string(language) + "&slug=" + std::string(slug);
}

std::string ContentPages::templateAddress(const std::string &base, std::string_view slug)
{
    return base + "/template?slug=" + std::string(slug);
}

std::string ContentPages::document(std::string_view language, std::string_view title, const std::string &body)
{
    std::string out;
    // The reserve covers the body, the stylesheet and the fixed markup, so the appends usually
    // allocate once. Language and title are escaped here, but body is inserted as given, so
    // callers pass finished HTML.
    out.reserve(body.size() + kStyle.size() + 512);
    out += "<!DOCTYPE html>\n<html lang=\"";
    out += escapeHtml(language);
    out += "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, "
           "initial-scale=1\"><meta name=\"color-scheme\" content=\"light dark\"><title>";
    out += escapeHtml(title);
    out += "</title><style>";
    // The stylesheet is inlined, so a page needs no second request.
    out += kStyle;
    out += "</style></head>\n<body>";
    out += body;
    out += "</body></html>\n";
    return out;
}

std::string ContentPages::article(const ContentLibrary &library, const ContentLibrary::Article &article,
                                  const std::string &base)
{
    // Links to another article of the library ("other-slug.md", optionally with a fragment)
    // become its page address in the same language; links to missing articles stay as written.
    const auto rewrite = [&](std::string_view url) -> std::string {
        // An empty result leaves the link as written. Example: in an English article,
        // "intro.md#setup" splits at '#', loses ".md" to give slug "intro" and, if that article
        // exists, becomes base + "/article?lang=en&slug=intro#setup". A bare ".md" is too short to
        // name a slug.
        const std::size_t hash = url.find('#');
        const std::string_view file = url.substr(0, hash);
        if (file.size() <= 3 || file.substr(file.size() - 3) != ".md")
            return {};
        const std::string_view slug = file.substr(0, file.size() - 3);
        if (!library.article(article.language, slug))
            return {};
        std::string address = articleAddress(base, article.language, slug);
        if (hash != std::string_view::npos)
            address += url.substr(hash);
        return address;
    };
    std::string body = "<main class=\"article\">";
    // The cover tag is written only when load mapped the picture.
    if (library.file("articles/" + article.language + "/" + article.slug + ".png"))
        body += "<img class=\"cover\" src=\"" + escapeHtml(base) + "/pictures/articles/" + article.language +
                "/" + article.slug + ".png\" alt=\"\">";
    body += "<h1>" + escapeHtml(article.title) + "</h1>";
    if (!article.summary.empty())
        body += "<p class=\"summary\">" + escapeHtml(article.summary) + "</p>";
    body += MarkdownRenderer::toHtml(article.markdown, rewrite);
    std::string more;
    // The other articles of the same language are listed in the library's id order. The nav is
    // left out when there are none.
    for (const auto &other : library.articles())
        if (other.language == article.language && other.slug != article.slug)
            more += "<li><a href=\"" + escapeHtml(articleAddress(base, other.language, other.slug)) + "\">" +
                    escapeHtml(other.title) + "</a></li>";
    if (!more.empty())
        body += "<nav class=\"more\"><h2>" + std::string(moreArticlesLabel(article.language)) + "</h2><ul>" +
                more + "</ul></nav>";
    body += "</main>";
    return document(article.language, article.title, body);
}

std::string ContentPages::templatePage(const ContentLibrary::Template &item, const std::string &base)
{
    std::string body = "<main class=\"template\">";
    body += "<h1>" + escapeHtml(item.title) + "</h1>";
    body += "<img class=\"picture\" src=\"" + escapeHtml(base) + "/pictures/templates/" + item.slug +
            "/picture.png\" alt=\"" + escapeHtml(item.title) + "\">";
    // The purpose heading is always written, even for an empty purpose. Audience, slides and the
    // file line appear only when they have content.
    body += "<h2>What it is for</h2><p>" + escapeHtml(item.purpose) + "</p>";
    if (!item.audience.empty())
        body += "<h2>Who it speaks to</h2><p>" + escapeHtml(item.audience) + "</p>";
    if (!item.slides.empty()) {
        body += "<h2>Slides</h2><ol class=\"slides\">";
        for (const auto &slide : item.slides)
            body += "<li><strong>" + escapeHtml(slide.title) + "</strong>" +
                    (slide.hint.empty() ? "" : " — " + escapeHtml(slide.hint)) + "</li>";
        body += "</ol>";
    }
    // Only the file name is shown; the page does not link to the file.
    if (!item.res.empty())
        body += "<p class=\"facts\">Presentation file, opens in LibreOffice Impress and PowerPoint: <span "
                "class=\"file\">" +
                escapeHtml(item.res) + "</span></p>";
    body += "</main>";
    // Template pages are marked English whatever their content.
    return document("en", item.title, body);
}

std::string ContentPages::home(const ContentLibrary &library, const std::string &base)
{
    std::string body = "<main class=\"home\"><h1>Quorvane library</h1>";
    // Sections follow kLanguages order and carry a lang attribute, so the stylesheet's :lang rules
    // give those lists the Chinese fonts. The heading is the language code itself, and a language
    // without articles gets no section.
    for (const std::string_view language : ContentLibrary::kLanguages) {
        std::string items;
        for (const auto &a : library.articles())
            if (a.language == language)
                items += "<li><a href=\"" + escapeHtml(articleAddress(base, a.language, a.slug)) + "\">" +
                         escapeHtml(a.title) + "</a></li>";
        if (!items.empty())
            body += "<section lang=\"" + std::string(language) + "\"><h2>" + std::string(language) +
                    "</h2><ul>" + items + "</ul></section>";
    }
    // Templates are listed in id order. With no templates and no articles, the page shows only the
    // heading.
    std::string templates;
    for (const auto &t : library.templates())
        templates += "<li><a href=\"" + escapeHtml(templateAddress(base, t.slug)) + "\">" +
                     escapeHtml(t.title) + "</a></li>";
    if (!templates.empty())
        body += "<section><h2>Templates</h2><ul>" + templates + "</ul></section>";
    body += "</main>";
    return document("en", "Quorvane library", body);
}

std::string ContentPages::message(int status, std::string_view text)
{
    // Short on purpose: no stylesheet, just the status and the reason.
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" +
           std::to_string(status) + "</title></head><body><p>" + std::to_string(status) + ": " +
           escapeHtml(text) + "</p></body></html>\n";
}

} // namespace quorvane::engine
