/*
 * Refuses a run for too short a text before checking for a busy panel: a summary run with 49
 * characters gets "contentLess" even while summarizing.
 */
#include "rewrite/RunCheck.h"

std::optional<QString> RunCheck::refusal(int selectedPage, qsizetype characters, bool isDuplicateChecking,
                                         bool isSummarizing)
{
    const bool panelTool = selectedPage == 2 || selectedPage == 3;
    if ((panelTool && characters < panelMinimum) || (selectedPage == 1 && characters < rewriteMinimum))
        return QStringLiteral("contentLess");
    if ((selectedPage == 3 && isDuplicateChecking) || (selectedPage == 2 && isSummarizing))
        return QStringLiteral("The network is requesting, please try again!");
    return std::nullopt;
}
