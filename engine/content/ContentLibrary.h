#pragma once

#include "MappedFile.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::engine {

// One library folder (layout in docs/engine.md): the articles of each language, the templates,
// their pictures and presentation files. Read once at start; served read-only afterwards. Only
// the files found here are ever served, so no request can reach outside the folder.
class ContentLibrary {
public:
    struct Article {
        int id = 0;
        std::string language; // en, zh-Hans, zh-Hant
        std::string slug;
        std::string title;
        std::string summary;
        std::string markdown; // body, front matter removed
    };
    struct Template {
        int id = 0;
        std::string slug;
        std::string title;
        std::string purpose;
        std::string audience;
        struct Slide {
            std::string title;
            std::string hint; // what goes on it
        };
        std::vector<Slide> slides;
        std::string res; // file name under res/, empty when the template has none
    };

    static constexpr std::string_view kLanguages[] = {"en", "zh-Hans", "zh-Hant"};
    static constexpr std::string_view kDefaultPicture = "uploads/default.jpeg";

    // Reads the folder; files that do not parse are left out with one log line each on stderr.
    static std::shared_ptr<const ContentLibrary> load(const std::string &directory);

    const std::vector<Article> &articles() const { return m_articles; }    // by language, then id
    const std::vector<Template> &templates() const { return m_templates; } // by id
    const Article *article(std::string_view language, std::string_view slug) const;
    const Template *findTemplate(std::string_view slug) const;

    // A file of the library by its path relative to the folder ("res/x.pptx",
    // "templates/launch/tile.png"), or null when the folder has no such file.
    const MappedFile *file(const std::string &relativePath) const;
    const std::string &directory() const { return m_directory; }

    // Parses "---\nkey: value\n...\n---\n" at the start of a Markdown source into fields;
    // returns the offset of the body, or npos when the source has no front matter.
    static std::size_t parseFrontMatter(std::string_view source, std::map<std::string, std::string> &fields);

private:
    void loadArticles();
    void loadTemplates();
    void mapFile(const std::string &relativePath);

    std::string m_directory;
    std::vector<Article> m_articles;
    std::vector<Template> m_templates;
    std::map<std::string, std::unique_ptr<MappedFile>, std::less<>> m_files;
};

} // namespace quorvane::engine
