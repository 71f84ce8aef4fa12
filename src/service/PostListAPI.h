#pragma once

#include "service/RequestTarget.h"

// Lists of the content site, page by page: the article list and the template gallery.
class PostListAPI final {
public:
    PostListAPI() = delete;

    // GET <content>/my-api/marketingapi/maclist.php?category=<category>&pageIndex=<pageIndex>
    static RequestTarget list(int category, int pageIndex);
};
