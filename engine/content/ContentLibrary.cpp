/*
 * Reads one folder into a read-only ContentLibrary. Articles are Markdown files with front matter
 * under articles/<language>. Templates are subfolders of templates holding a template.json.
 * Pictures and res files are memory-mapped and kept under their relative path. A broken entry is
 * skipped with a stderr line instead of failing the load, and file() only returns paths that
 * mapFile registered.
 */
#include "ContentLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorvane::engine {

namespace fs = std::filesystem;

namespace {
// A slug is 1 to 80 characters of a-z, 0-9 and '-', such as "q3-launch". Uppercase letters, '_'
// and '.' are rejected.
bool isSlug(std::string_view s)
{
    return !s.empty() && s.size() <= 80 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// A file that cannot be opened gives an empty string, which then fails the callers' front-matter
// or JSON checks.
std::string readWhole(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string_view trim(std::string_view s)
{
    // Newlines are not trimmed because callers have already split at '\n'. This strips spaces,
    // tabs and the '\r' of CRLF lines.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

void warn(const fs::path &path, const char *why)
{
    std::fprintf(stderr, "quorvane-engine: library: %s left out: %s\n", path.c_str(), why);
}
} // namespace

std::size_t ContentLibrary::parseFrontMatter(std::string_view source,
                                             std::map<std::string, std::string> &fields)
{
    // A leading byte order mark is skipped, and its length is added back so the result indexes the
    // caller's source. Example: "---\ntitle: Hi\n---\nBody" reads the title at byte 4, meets the
    // closing line at 14 and returns 18, where "Body" starts.
    const std::size_t bom = source.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    source.remove_prefix(bom);
    if (source.substr(0, 4) != "---\n" && source.substr(0, 5) != "---\r\n")
        return std::string_view::npos;
    std::size_t pos = source.find('\n') + 1;
    while (pos < source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos)
            end = source.size();
        const std::string_view line = trim(source.substr(pos, end - pos));
        // The clamp lets a last line without '\n' end the loop. A closing "---" there returns the
        // source size, which gives an empty body.
        pos = std::min(end + 1, source.size());
        if (line == "---")
            return bom + pos;
        // Lines without a colon are ignored. The split is at the first colon, so "title: A: B"
        // gives "A: B", and a repeated key keeps its last value.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        fields[std::string(trim(line.substr(0, colon)))] = std::string(trim(line.substr(colon + 1)));
    }
    return std::string_view::npos; // never closed
}

std::shared_ptr<const ContentLibrary> ContentLibrary::load(const std::string &directory)
{
    auto library = std::shared_ptr<ContentLibrary>(new ContentLibrary);
    library->m_directory = directory;
    std::error_code error;
    // A missing folder is not an error: an empty library is returned.
    if (!fs::is_directory(directory, error)) {
        std::fprintf(stderr, "quorvane-engine: library folder %s not found: no articles or templates\n",
                     directory.c_str());
        return library;
    }
    // Articles and templates map their own pictures while they load. The default picture and each
    // non-hidden regular file in res follow. A missing res folder only sets ignored, and the loop
    // then has no entries.
    library->loadArticles();
    library->loadTemplates();
    library->mapFile(std::string(kDefaultPicture));
    std::error_code ignored;
    for (const auto &entry : fs::directory_iterator(fs::path(directory) / "res", ignored)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.empty() && name[0] != '.')
            library->mapFile("res/" + name);
    }
    return library;
}

void ContentLibrary::loadArticles()
{
    for (const std::string_view language : kLanguages) {
        const fs::path folder = fs::path(m_directory) / "articles" / language;
        std::error_code error;
        std::vector<Article> found;
        for (const auto &entry : fs::directory_iterator(folder, error)) {
            const fs::path &path = entry.path();
            if (!entry.is_regular_file() || path.extension() != ".md")
                continue;
            Article article;
            article.language = language;
            article.slug = path.stem().string();
            if (!isSlug(article.slug)) {
                warn(path, "the name is not a slug (a-z, 0-9, -)");
                continue;
            }
            const std::string source = readWhole(path);
            std::map<std::string, std::string> fields;
            const std::size_t body = parseFrontMatter(source, fields);
            // fields["title"] inserts an empty value when the key is absent, so a missing title is
            // rejected together with unclosed front matter.
            if (body == std::string_view::npos || fields["title"].empty()) {
                warn(path, "no front matter with a title");
                continue;
            }
            // atoi turns a missing or non-numeric id into 0, so such articles sort first. Sorting
            // is per language, and languages are appended in kLanguages order.
            article.id = std::atoi(fields["id"].c_str());
            article.title = fields["title"];
            article.summary = fields["summary"];
            article.markdown = source.substr(body);
            mapFile("articles/" + article.language + "/" + article.slug + ".png");
            found.push_back(std::move(article));
        }
        std::sort(found.begin(), found.end(), [](const Article &a, const Article &b) {
            return a.id != b.id ? a.id < b.id : a.slug < b.slug;
        });
        for (auto &a : found)
            m_articles.push_back(std::move(a));
    }
}

void ContentLibrary::loadTemplates()
{
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(fs::path(m_directory) / "templates", error)) {
        const std::string slug = entry.path().filename().string();
        const fs::path description = entry.path() / "template.json";
        if (!entry.is_directory() || !fs::is_regular_file(description, error))
            continue;
        if (!isSlug(slug)) {
            warn(entry.path(), "the name is not a slug (a-z, 0-9, -)");
            continue;
        }
        Template item;
        item.slug = slug;
        // parse throws on malformed JSON, and value throws when a key holds the wrong type. Both
        // are caught below, so a bad template.json costs only that template.
        try {
            const auto json = nlohmann::json::parse(readWhole(description));
            item.id = json.value("id", 0);
            item.title = json.value("title", "");
            item.purpose = json.value("purpose", "");
            item.audience = json.value("audience", "");
            for (const auto &slide : json.value("slides", nlohmann::json::array()))
                item.slides.push_back({slide.value("title", ""), slide.value("hint", "")});
            item.res = json.value("res", "");
        } catch (const nlohmann::json::exception &e) {
            warn(description, e.what());
            continue;
        }
        if (item.title.empty()) {
            warn(description, "no title");
            continue;
        }
        mapFile("templates/" + slug + "/picture.png");
        mapFile("templates/" + slug + "/tile.png");
        m_templates.push_back(std::move(item));
    }
    std::sort(m_templates.begin(), m_templates.end(), [](const Template &a, const Template &b) {
        return a.id != b.id ? a.id < b.id : a.slug < b.slug;
    });
}

void ContentLibrary::mapFile(const std::string &relativePath)
{
    const fs::path path = fs::path(m_directory) / relativePath;
    std::error_code error;
    // A path that is not a regular file is skipped silently; only a failed mapping is logged.
    // emplace keeps the first entry if a path is mapped twice.
    if (!fs::is_regular_file(path, error))
        return;
    try {
        m_files.emplace(relativePath, std::make_unique<MappedFile>(path.string(), MappedFile::Use::Lookups));
    } catch (const std::exception &e) {
        warn(path, e.what());
    }
}

const ContentLibrary::Article *ContentLibrary::article(std::string_view language, std::string_view slug) const
{
    for (const Article &a : m_articles)
        if (a.language == language && a.slug == slug)
            return &a;
    return nullptr;
}

const ContentLibrary::Template *ContentLibrary::findTemplate(std::string_view slug) const
{
    for (const Template &t : m_templates)
        if (t.slug == slug)
            return &t;
    return nullptr;
}

const MappedFile *ContentLibrary::file(const std::string &relativePath) const
{
    const auto it = m_files.find(relativePath);
    return it == m_files.end() ? nullptr : it->second.get();
}

} // namespace quorvane::engine
