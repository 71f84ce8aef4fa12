#include "rewrite/RewriteEditorView.h"

#include "charts/ChartWebPage.h"
#include "core/Appearance.h"
#include "core/InterfaceLanguage.h"
#include "core/SharedValues.h"
#include "rewrite/EditorScripts.h"
#include "service/ServiceConfig.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPalette>
#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineSettings>

#include <cstdio>

Q_LOGGING_CATEGORY(editorViewLog, "quorvane.rewrite.editor")

QString RewriteEditorView::defaultPageResource()
{
    return QStringLiteral(":/pages/index.html");
}

RewriteEditorView::RewriteEditorView(QWidget *parent, const QString &pageResource) : QWebEngineView(parent)
{
    // The chart page's rules serve here too: alerts answered at once, every navigation allowed.
    setPage(new ChartWebPage(this));
    setContextMenuPolicy(Qt::NoContextMenu);
    // The page asks the rewrite service on loopback or the configured host.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    page()->setBackgroundColor(Qt::transparent);
    connect(this, &QWebEngineView::loadFinished, this, &RewriteEditorView::pageLoaded);
    // The page retitles itself whenever its marked text changes (a rewrite arrives,
    // a change is accepted or undone), so the rating follows the text it shows.
    connect(this, &QWebEngineView::titleChanged, this, [this] {
        if (m_isLoadFinished)
            readMarkedText(true);
    });

    if (QFile::exists(pageResource))
        load(pageUrl(pageResource, ServiceConfig::baseUrl(ServiceConfig::Endpoint::Rewrite)));
    else
        qCWarning(editorViewLog) << "editor page missing:" << pageResource;
    connect(&Appearance::instance(), &Appearance::themeChanged, this,
            &RewriteEditorView::appleInterfaceThemeChanged);
    setAppearance(Appearance::instance().recordLaunchCheck());
}

QUrl RewriteEditorView::pageUrl(const QString &pageResource, const QUrl &service)
{
    QUrl url(QStringLiteral("qrc") + pageResource);
    QUrlQuery query;
    // Fully encoded so that the page reads back exactly the address.
    query.addQueryItem(QStringLiteral("service"),
                       QString::fromLatin1(QUrl::toPercentEncoding(service.toString(QUrl::FullyEncoded))));
    url.setQuery(query);
    return url;
}

void RewriteEditorView::evaluate(const QString &call, ScriptEvaluation::Completion completion)
{
    // The engine may still answer while the view is being torn down.
    QPointer<RewriteEditorView> self(this);
    ScriptEvaluation::run(page(), call,
                          [self, call, completion = std::move(completion)](const ScriptResult &result) {
                              if (!self)
                                  return;
                              if (completion)
                                  completion(result);
                              emit self->scriptFinished(call, result);
                          });
}

void RewriteEditorView::handOver(const QString &text, const QString &call)
{
    m_contentText = text;
    emit handedOver(call);
    if (m_isLoadFinished)
        evaluateWithCompletion(call);
    else
        m_pendingHandOff = call;
}

void RewriteEditorView::evaluateWithCompletion(const QString &call)
{
    evaluate(call, [this, call](const ScriptResult &result) { scriptCompletion(call, result); });
}

void RewriteEditorView::scriptCompletion(const QString &call, const ScriptResult &result)
{
    if (!result.ok) {
        std::printf("js=== %s\nerror=== %s\n", qPrintable(call), qPrintable(result.error));
        std::fflush(stdout);
        return;
    }
    readMarkedText(false);
}

void RewriteEditorView::readMarkedText(bool onlyWhenChanged)
{
    evaluate(EditorScripts::markWordsRead(), [this, onlyWhenChanged](const ScriptResult &marked) {
        if (!marked.ok)
            return; // a page without the element rates nothing
        const QString text =
            marked.value.typeId() == QMetaType::QString ? marked.value.toString() : QString();
        if (onlyWhenChanged && text == m_lastMarkedText)
            return;
        m_lastMarkedText = text;
        if (text.isEmpty())
            emit readabilityWaitEnded();
        else
            emit readabilityRequested(text);
    });
}

void RewriteEditorView::pageLoaded(bool ok)
{
    if (!ok)
        return;
    evaluate(EditorScripts::suppressContextMenu());
    m_isLoadFinished = true;
    // A waiting hand-off carries the appearance too; it replaces the appearance call.
    if (m_pendingHandOff)
        evaluateWithCompletion(*std::exchange(m_pendingHandOff, std::nullopt));
    else if (m_htmlCall)
        evaluateWithCompletion(*m_htmlCall);
}

void RewriteEditorView::appleInterfaceThemeChanged()
{
    setAppearance(Appearance::instance().recordSettingsCheck());
}

void RewriteEditorView::setAppearance(bool dark)
{
    m_isDarkMode = dark;
    applyAppearance(dark);
}

void RewriteEditorView::applyAppearance(bool dark)
{
    const QString call = EditorScripts::appearance(dark, m_contentText, interfaceLanguageIndex());
    if (dark) {
        // The light step leaves the dark background behind, as the page paints its own.
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::black);
        setPalette(colours);
        setAutoFillBackground(true);
    }
    m_htmlCall = call;
    if (m_isLoadFinished)
        evaluateWithCompletion(call);
}
