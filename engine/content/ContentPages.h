#pragma once

#include "ContentLibrary.h"

#include <string>

namespace quorvane::engine {

// The HTML of the content site's pages: one stylesheet for all, following the desktop's light
// or dark scheme through prefers-color-scheme. Addresses are absolute, built on base.
class ContentPages {
public:
    static std::string articleAddress(const std::string &base, std::string_view language,
                                      std::string_view slug);
    static std::string templateAddress(const std::string &base, std::string_view slug);

    static std::string article(const ContentLibrary &library, const ContentLibrary::Article &article,
                               const std::string &base);
    static std::string templatePage(const ContentLibrary::Template &item, const std::string &base);
    static std::string home(const ContentLibrary &library, const std::string &base);
    static std::string message(int status, std::string_view text);

private:
    static std::string document(std::string_view language, std::string_view title, const std::string &body);
};

} // namespace quorvane::engine
