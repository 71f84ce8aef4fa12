/*
 * Keeps the app's shared run state in one QObject singleton. Each setter goes through change(), so
 * a signal fires only when the stored value really differs. reset() builds a throwaway instance to
 * read the launch defaults and pushes each one through its public setter. Listeners therefore hear
 * exactly the values that move back, in the order listed.
 */
#include "core/SharedValues.h"

namespace {

// Stores the value and announces it, only when it differs from the stored one.
template <typename Value, typename Signal>
void change(SharedValues *values, Value &slot, const Value &value, Signal announce)
{
    // Writing the same value emits nothing, so a listener that writes an equal value back does not
    // recurse.
    if (slot == value)
        return;
    // The signal is emitted after assignment, so a handler reading the getter sees the new value.
    slot = value;
    (values->*announce)(slot);
}

} // namespace

SharedValues::SharedValues(QObject *parent) : QObject(parent) {}

SharedValues &SharedValues::instance()
{
    // A function-local static, created on first use and shared by all callers of instance().
    static SharedValues values;
    return values;
}

void SharedValues::reset()
{
    // A fresh local instance carries the member-initialiser defaults, so the launch values are not
    // repeated here.
    const SharedValues launch;
    // Using setters rather than assigning fields means each value that differs from its default
    // emits its signal.
    setSelectedPage(launch.selectedPage());
    setImportTargetIsAnalysis(launch.importTargetIsAnalysis());
    setListPanelMode(launch.listPanelMode());
    setCreativeReloadPending(launch.creativeReloadPending());
    setIgnoreNextArticleSelection(launch.ignoreNextArticleSelection());
    setAnalysisLanguage(launch.analysisLanguage());
    setRewriteLanguage(launch.rewriteLanguage());
    setPanelLanguage(launch.panelLanguage());
    setDarkAppearance(launch.isDarkAppearance());
    setSummarizing(launch.isSummarizing());
    setReadabilityFollowsInterface(launch.readabilityFollowsInterface());
    setDuplicateChecking(launch.isDuplicateChecking());
    setDuplicateFailureCount(launch.duplicateFailureCount());
    setCurrentArticleTitle(launch.currentArticleTitle());
    setCurrentArticleUrl(launch.currentArticleUrl());
}

void SharedValues::setSelectedPage(int page)
{
    // The index is stored as given; the header maps 0 to 4 to the tools.
    change(this, m_selectedPage, page, &SharedValues::selectedPageChanged);
}

void SharedValues::setImportTargetIsAnalysis(bool analysis)
{
    change(this, m_importTargetIsAnalysis, analysis, &SharedValues::importTargetIsAnalysisChanged);
}

void SharedValues::setListPanelMode(bool panelMode)
{
    change(this, m_listPanelMode, panelMode, &SharedValues::listPanelModeChanged);
}

void SharedValues::setCreativeReloadPending(bool pending)
{
    change(this, m_creativeReloadPending, pending, &SharedValues::creativeReloadPendingChanged);
}

void SharedValues::setIgnoreNextArticleSelection(bool ignore)
{
    change(this, m_ignoreNextArticleSelection, ignore, &SharedValues::ignoreNextArticleSelectionChanged);
}

void SharedValues::setAnalysisLanguage(const QString &language)
{
    // Plain string equality, so "cn" and "zh_chs" count as different values and a switch between
    // them announces.
    change(this, m_analysisLanguage, language, &SharedValues::analysisLanguageChanged);
}

void SharedValues::setRewriteLanguage(const QString &language)
{
    change(this, m_rewriteLanguage, language, &SharedValues::rewriteLanguageChanged);
}

void SharedValues::setPanelLanguage(const QString &language)
{
    change(this, m_panelLanguage, language, &SharedValues::panelLanguageChanged);
}

void SharedValues::setDarkAppearance(bool dark)
{
    change(this, m_darkAppearance, dark, &SharedValues::darkAppearanceChanged);
}

void SharedValues::setSummarizing(bool summarizing)
{
    change(this, m_summarizing, summarizing, &SharedValues::summarizingChanged);
}

void SharedValues::setReadabilityFollowsInterface(bool follows)
{
    change(this, m_readabilityFollowsInterface, follows, &SharedValues::readabilityFollowsInterfaceChanged);
}

void SharedValues::setDuplicateChecking(bool checking)
{
    change(this, m_duplicateChecking, checking, &SharedValues::duplicateCheckingChanged);
}

void SharedValues::setDuplicateFailureCount(qint64 count)
{
    // Counts upward from 0 at launch; reset() returns it to 0.
    change(this, m_duplicateFailureCount, count, &SharedValues::duplicateFailureCountChanged);
}

void SharedValues::setCurrentArticleTitle(const QString &title)
{
    change(this, m_currentArticleTitle, title, &SharedValues::currentArticleTitleChanged);
}

void SharedValues::setCurrentArticleUrl(const QString &address)
{
    // Title and URL have separate setters, so a listener may see one change before the other.
    change(this, m_currentArticleUrl, address, &SharedValues::currentArticleUrlChanged);
}
