#pragma once

#include <QString>

// The text of an imported document or page, or why there is none.
struct TextResult {
    QString text;
    QString error; // empty on success

    bool ok() const { return error.isEmpty(); }
    static TextResult success(QString text) { return {std::move(text), {}}; }
    static TextResult failure(QString error) { return {{}, std::move(error)}; }
};
