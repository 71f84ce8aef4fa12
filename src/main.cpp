#include "shell/AppDelegate.h"
#include "core/AppImages.h"
#include "core/Appearance.h"
#ifdef QUORVANE_HAS_ENGINE
#include "shell/EmbeddedEngine.h"
#endif
#include "shell/MainWindowController.h"
#include "shell/MessageBoxAlerts.h"
#include "shell/PageFactory.h"
#include "charts/WebEngineStartup.h"

#include <QAction>
#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    WebEngineStartup::configure();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));

    MessageBoxAlerts alerts;
    Alerts::install(&alerts);
    Appearance::instance().watchDesktop();
    AppDelegate delegate;

#ifdef QUORVANE_HAS_ENGINE
    // Listening before the first page exists, so no page can send to nowhere.
    EmbeddedEngine engine;
    engine.startIfNeeded();
#endif

    std::unique_ptr<QWidget> window(PageFactory::instantiate(QStringLiteral("MainWindow")));
    if (!window)
        return 1;
    delegate.window = window.get();
    if (auto *mainWindow = qobject_cast<MainWindowController *>(window.get()))
        QObject::connect(mainWindow->helpMenuAction(), &QAction::triggered, &delegate,
                         &AppDelegate::helpAction);
    window->setWindowTitle(QStringLiteral("Quorvane"));
    window->setWindowIcon(AppImages::icon(QStringLiteral("智能改写_sel")));
    window->resize(1280, 820);
    window->show();
    delegate.applicationDidFinishLaunching();

    const int status = QApplication::exec();
    delegate.applicationWillTerminate();
    Alerts::install(nullptr);
    return status;
}
