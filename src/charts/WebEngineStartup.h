#pragma once

#include <QByteArray>

// How the web engine is set up for the app's chart pages; must run before the
// QApplication exists. Settings the user made in the environment are kept.
// - The chart pages are local pages of one site: one renderer process serves them
//   all instead of one each.
// - The views are composed by Qt Quick's software renderer: small, mostly still
//   charts gain nothing from OpenGL, and a software OpenGL driver (virtual machines,
//   remote desktops, no GPU) costs about 100 MB in the app's process.
// - With that renderer the web engine runs with its GPU off and never draws with OpenGL,
//   yet linking it makes the application create a shared OpenGL context when it starts,
//   which loads the software OpenGL driver (over 100 MB of libraries): a quarter of the
//   start-up's CPU before the first paint. The X11 platform is told to offer no OpenGL.
class WebEngineStartup {
public:
    static void configure();
    // The web engine's flags from those the user set: `sandboxDisabled` when the
    // engine runs without its sandbox, `softwareComposition` when Qt Quick draws in
    // software.
    static QByteArray chromiumFlags(const QByteArray &userFlags, bool sandboxDisabled,
                                    bool softwareComposition);
    // Web pages that follow the system's colour scheme (the content site's articles and
    // templates, the synonyms pages) start in the app's appearance. The web engine reads
    // this once, when the first web view is made, so it must run before that.
    static void followAppearance(bool dark);
};
