#include "core/AfterFirstPaint.h"
#include "core/AppImages.h"
#include "core/Appearance.h"
#include "shell/AppDelegate.h"
#include "shell/ApplicationCommandLine.h"
#ifdef QUORVANE_HAS_ENGINE
#include "shell/EmbeddedEngine.h"
#endif
#include "charts/WebEngineStartup.h"
#include "shell/FirstPaintProbe.h"
#include "shell/MainWindowController.h"
#include "shell/MessageBoxAlerts.h"
#include "shell/PageFactory.h"

#include <QAction>
#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // Before any window: --help and --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto command = ApplicationCommandLine::parse(arguments);
    if (command.action != ApplicationCommandLine::Action::Run) {
        const bool failed = command.action == ApplicationCommandLine::Action::Fail;
        std::fputs(command.text.toLocal8Bit().constData(), failed ? stderr : stdout);
        return failed ? 2 : 0;
    }

    WebEngineStartup::configure();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVANE_APP_ID));

    MessageBoxAlerts alerts;
    Alerts::install(&alerts);
    Appearance::instance().watchDesktop();
    WebEngineStartup::followAppearance(Appearance::instance().launchCheckIsDark());
    AppDelegate delegate;

#ifdef QUORVANE_HAS_ENGINE
    // Listening before the first page exists, so no page can send to nowhere.
    EmbeddedEngine engine;
    engine.startIfNeeded();
#endif

    // Web views and what else can wait are made once the window has painted.
    AfterFirstPaint::hold();
    std::unique_ptr<QWidget> window(PageFactory::instantiate(QStringLiteral("MainWindow")));
    if (!window)
        return 1;
    delegate.window = window.get();
    if (auto *mainWindow = qobject_cast<MainWindowController *>(window.get()))
        QObject::connect(mainWindow->helpMenuAction(), &QAction::triggered, &delegate,
                         &AppDelegate::helpAction);
    window->setWindowTitle(QStringLiteral("Quorvane"));
    window->setWindowIcon(AppImages::icon(QStringLiteral("智能改写_sel")));
    window->resize(MainWindowController::defaultSize());
    AfterFirstPaint::releaseWhenPainted(window.get());
    // Watching after the release, it sees the paint first: the held work is not in its figure.
    if (command.exitAfterFirstPaint)
        FirstPaintProbe::watch(window.get());
    window->show();
    delegate.applicationDidFinishLaunching();

    const int status = QApplication::exec();
    delegate.applicationWillTerminate();
    Alerts::install(nullptr);
    return status;
}
