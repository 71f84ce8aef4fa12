/*
 * Checks how WebEngineStartup prepares the process before any QApplication exists. configure()
 * reads and rewrites the Quick backend, the xcb OpenGL integration and the Chromium flag
 * variables. chromiumFlags() is tested on its own as a function of the user's flags, the sandbox
 * state and the renderer. One test builds a real QApplication after configure() and checks both
 * the loaded libraries and that a web view still draws. The test main is appless so that test can
 * create the application itself, after the environment is set.
 */
#include "charts/WebEngineStartup.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {
// The variables configure() reads and writes; tests clear them first so no value from the shell or
// an earlier test decides the outcome.
const char *const kVariables[] = {"QT_QUICK_BACKEND", "QT_XCB_GL_INTEGRATION", "QTWEBENGINE_CHROMIUM_FLAGS"};

// Filled by capture(), which keeps only the message text and ignores type and context, so a test
// can compare exactly which warnings were passed on to it.
QStringList capturedMessages;
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages << message;
}

// A null QByteArray stands for "absent", so test rows can ask for a variable to be removed rather
// than set to an empty value.
void setOrClear(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// Mapped shared objects of this process whose file name contains one of `parts`.
QStringList mappedLibraries(const QStringList &parts)
{
    // Reads this process's memory map, so this only works on Linux; when the file cannot be opened
    // a marker entry is returned, so an empty-list comparison fails instead of passing.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<maps unreadable>")};
    QStringList found;
    // A library mapped in several segments shows up on several lines; the contains check below
    // lists each path once, and lines with no '/' (anonymous mappings) are skipped.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        for (const QString &part : parts)
            if (line.contains('/') && path.contains(part) && !found.contains(path))
                found << path;
    }
    return found;
}
} // namespace

class WebEngineStartupTest : public QObject {
    Q_OBJECT
private slots:
    void applicationStartsWithoutOpenGLAndWebViewsStillDraw();
    void environmentChoices_data();
    void environmentChoices();
    void onlyTheMissingContextNoteIsSilenced();
    void flags_data();
    void flags();
};

void WebEngineStartupTest::applicationStartsWithoutOpenGLAndWebViewsStillDraw()
{
    // Starts from a clean environment with only --no-sandbox as the user's flag, so configure()
    // takes its software-rendering choices.
    for (const char *name : kVariables)
        qunsetenv(name);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    // Must come before the QApplication is constructed, so the variables it sets are in place when
    // the platform starts.
    WebEngineStartup::configure();
    // QApplication keeps a reference to argc, so argc and argv must outlive it, which holding them
    // in this scope ensures.
    int argc = 1;
    char name[] = "WebEngineStartupTest";
    char *argv[] = {name, nullptr};
    // Declared before the view, so the view is destroyed first and the application still exists
    // while it tears down.
    auto application = std::make_unique<QApplication>(argc, argv);
    // Linking the web engine asks for a shared OpenGL context at start; none is made, so no
    // OpenGL driver is loaded.
    QCOMPARE(mappedLibraries({QStringLiteral("_dri.so"), QStringLiteral("libGLX_mesa"),
                              QStringLiteral("libEGL_mesa"), QStringLiteral("libLLVM")}),
             QStringList());

    QWebEngineView view;
    view.resize(320, 200);
    view.show();
    // The spy is attached before setHtml so that a fast load cannot finish unseen.
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(QStringLiteral("<body style='margin:0;background:#ff0000'></body>"));
    // The long timeout leaves room for the renderer process to start on a slow machine.
    QVERIFY(loaded.wait(60000));
    // loadFinished carries an ok flag; false would mean the page failed to load.
    QCOMPARE(loaded.first().first().toBool(), true);
    // The page's colour reaches the widget: the view draws without OpenGL.
    QTRY_VERIFY_WITH_TIMEOUT(view.grab().toImage().pixelColor(160, 100) == QColor(255, 0, 0), 30000);
}

void WebEngineStartupTest::environmentChoices_data()
{
    QTest::addColumn<QByteArray>("quickBackend");
    QTest::addColumn<QByteArray>("glIntegration");
    QTest::addColumn<QByteArray>("expectedQuickBackend");
    QTest::addColumn<QByteArray>("expectedGlIntegration");
    // A default-constructed QByteArray is null: as an input setOrClear removes the variable, and
    // as an expectation it means the variable must stay absent.
    const QByteArray unset;
    QTest::newRow("nothing chosen") << unset << unset << QByteArray("software") << QByteArray("none");
    QTest::newRow("software chosen") << QByteArray("software") << unset << QByteArray("software")
                                     << QByteArray("none");
    // Any backend other than software leaves the OpenGL integration alone and also leaves
    // --disable-gpu out of the flags.
    QTest::newRow("a GPU renderer chosen keeps OpenGL")
        << QByteArray("rhi") << unset << QByteArray("rhi") << unset;
    QTest::newRow("the user's OpenGL integration is kept")
        << unset << QByteArray("xcb_egl") << QByteArray("software") << QByteArray("xcb_egl");
}

void WebEngineStartupTest::environmentChoices()
{
    QFETCH(QByteArray, quickBackend);
    QFETCH(QByteArray, glIntegration);
    QFETCH(QByteArray, expectedQuickBackend);
    QFETCH(QByteArray, expectedGlIntegration);
    setOrClear("QT_QUICK_BACKEND", quickBackend);
    setOrClear("QT_XCB_GL_INTEGRATION", glIntegration);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");

    WebEngineStartup::configure();
    WebEngineStartup::configure(); // twice changes nothing more

    // Presence is checked apart from the value, because qgetenv returns an empty array both for an
    // unset variable and for an empty one.
    QCOMPARE(qgetenv("QT_QUICK_BACKEND"), expectedQuickBackend);
    QCOMPARE(qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"), !expectedGlIntegration.isNull());
    if (!expectedGlIntegration.isNull())
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), expectedGlIntegration);
    // The user's flags stay, one renderer process serves the local pages, no zygote
    // without the sandbox, and no GPU compositing under the software renderer.
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
             expectedQuickBackend == "software"
                 ? QByteArray("--no-sandbox --process-per-site --disable-gpu --no-zygote")
                 : QByteArray("--no-sandbox --process-per-site --no-zygote"));
}

void WebEngineStartupTest::onlyTheMissingContextNoteIsSilenced()
{
    for (const char *name : kVariables)
        qunsetenv(name);
    // The previous handler is restored before QCOMPARE, because a failing QCOMPARE returns early
    // and would otherwise leave capture installed for later tests.
    const QtMessageHandler before = qInstallMessageHandler(capture);
    // configure() is called twice, yet the application's own warning still arrives exactly once.
    WebEngineStartup::configure();
    WebEngineStartup::configure();
    // Drops anything logged during configure() itself, so only the two warnings below are judged.
    capturedMessages.clear();
    qWarning("QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled");
    qWarning("a warning of the application");
    // Copied before the handler is restored, so later messages cannot change what is compared.
    const QStringList seen = capturedMessages;
    qInstallMessageHandler(before);
    QCOMPARE(seen, QStringList{QStringLiteral("a warning of the application")});
}

void WebEngineStartupTest::flags_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<bool>("sandboxDisabled");
    QTest::addColumn<bool>("software");
    QTest::addColumn<QByteArray>("expected");

    // The table shows the rules: --process-per-site always, --disable-gpu only for software,
    // --no-zygote only when the sandbox is off.
    QTest::newRow("sandboxed, GPU") << QByteArray() << false << false << QByteArray("--process-per-site");
    QTest::newRow("sandboxed, software")
        << QByteArray() << false << true << QByteArray("--process-per-site --disable-gpu");
    QTest::newRow("no sandbox, software")
        << QByteArray() << true << true << QByteArray("--process-per-site --disable-gpu --no-zygote");
    // The zygote may only go when the sandbox is off, however the user turned it off.
    QTest::newRow("--no-sandbox among the user's flags")
        << QByteArray(" --no-sandbox ") << false << false
        << QByteArray("--no-sandbox --process-per-site --no-zygote");
    // The user's flags come first and are not repeated; here only --no-zygote is new, because the
    // sandbox is off.
    QTest::newRow("the user's flags kept, none twice")
        << QByteArray("--disable-gpu --process-per-site --lang=de") << true << true
        << QByteArray("--disable-gpu --process-per-site --lang=de --no-zygote");
    // Flags are matched whole, so --disable-gpu-compositing does not count as --disable-gpu and
    // --disable-gpu is still appended.
    QTest::newRow("a longer flag is another flag")
        << QByteArray("--disable-gpu-compositing") << false << true
        << QByteArray("--disable-gpu-compositing --process-per-site --disable-gpu");
}

void WebEngineStartupTest::flags()
{
    QFETCH(QByteArray, user);
    QFETCH(bool, sandboxDisabled);
    QFETCH(bool, software);
    QFETCH(QByteArray, expected);
    // chromiumFlags takes everything as arguments, so these rows need no environment setup.
    QCOMPARE(WebEngineStartup::chromiumFlags(user, sandboxDisabled, software), expected);
}

// Appless, because applicationStartsWithoutOpenGLAndWebViewsStillDraw must set the environment
// before it creates its own QApplication.
QTEST_APPLESS_MAIN(WebEngineStartupTest)

#include "WebEngineStartupTest.moc"
