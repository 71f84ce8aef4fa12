#pragma once

// Loads the local pages (editor, synonyms) from the application's resources into a
// real web view, with the settings the native side gives them, and drives them.
#include "charts/ScriptLiteral.h"

#include <QDir>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtTest>

#include <memory>
#include <optional>

// A quoted script string that reads back as `text`.
inline QString literal(const QString &text)
{
    return QLatin1Char('\'') + ScriptLiteral::escaped(text) + QLatin1Char('\'');
}

inline const QString kMarkWords = QStringLiteral("document.getElementById('markWords').innerText");
inline const QString kSourcePane = QStringLiteral("document.getElementById('source').textContent");
inline const QString kResultPane = QStringLiteral("document.getElementById('result').textContent");
inline const QString kMessageKind = QStringLiteral("document.getElementById('message').hidden ? '' : "
                                                   "document.getElementById('message').dataset.kind");

// A page loaded into the test's one web view: loading the next page into the same
// view reuses its renderer, which keeps the run short.
class Page {
public:
    Page(const QString &name, const QString &service, QSize size = {760, 520}) : view(sharedView())
    {
        QUrl url(QStringLiteral("qrc:/pages/") + name + QStringLiteral(".html"));
        if (!service.isNull())
            url.setQuery(QStringLiteral("service=") + QString::fromLatin1(QUrl::toPercentEncoding(service)));
        view.resize(size);
        QSignalSpy finished(&view, &QWebEngineView::loadFinished);
        view.load(url);
        loaded = finished.wait(20000) && finished.first().first().toBool();
        view.activateWindow();
        view.setFocus();
    }

    // The settings the native side gives the pages' views.
    static QWebEngineView &sharedView()
    {
        if (!s_view) {
            s_view = std::make_unique<QWebEngineView>();
            s_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
            s_view->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
            s_view->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
            s_view->show();
        }
        return *s_view;
    }
    static void closeSharedView() { s_view.reset(); }

    // Evaluates `script` in the page and waits for its value.
    QVariant run(const QString &script)
    {
        std::optional<QVariant> result;
        view.page()->runJavaScript(script, [&result](const QVariant &value) { result = value; });
        (void)QTest::qWaitFor([&result] { return result.has_value(); }, 10000);
        return result.value_or(QVariant(QStringLiteral("<no answer>")));
    }
    QString text(const QString &expression) { return run(expression).toString(); }
    bool truth(const QString &expression)
    {
        return run(QStringLiteral("!!(") + expression + QLatin1Char(')')).toBool();
    }
    int number(const QString &expression) { return run(expression).toInt(); }
    bool idle() { return text(QStringLiteral("document.getElementById('status').dataset.busy")) == "false"; }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(view.focusProxy(), key, modifiers);
    }
    // A real mouse click in the middle of the first element matching `selector`.
    bool click(const QString &selector)
    {
        const QVariantList box =
            run(QStringLiteral("(function(){var r=document.querySelector(%1)"
                               ".getBoundingClientRect();return [r.x+r.width/2,r.y+r.height/2];})()")
                    .arg(literal(selector)))
                .toList();
        if (box.size() != 2)
            return false;
        QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
        return true;
    }

    void screenshot(const QString &name)
    {
        QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QTest::qWait(300); // let the compositor show the last frame
        const QString path = QStringLiteral(QUORVANE_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
        QVERIFY2(view.grab().save(path), qPrintable(path));
    }

    QWebEngineView &view;
    bool loaded = false;

private:
    static inline std::unique_ptr<QWebEngineView> s_view;
};
