#pragma once

#include <QString>

#include <optional>

// The checks before a run of the list page: enough text, and no panel still busy
// with the last one.
class RunCheck final {
public:
    RunCheck() = delete;

    static constexpr qsizetype rewriteMinimum = 10; // characters, rewrite tool
    static constexpr qsizetype panelMinimum = 50;   // characters, summary and duplicate tools

    // The informative key of the refusal alert (its message is "TipsTitle"), or
    // nothing when the run may start. `characters` counts user-perceived characters
    // of the input text of the tool's layout.
    static std::optional<QString> refusal(int selectedPage, qsizetype characters, bool isDuplicateChecking,
                                          bool isSummarizing);
};
