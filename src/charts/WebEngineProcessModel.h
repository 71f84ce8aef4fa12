#pragma once

// How the web engine spreads the app's pages over processes. The chart pages are
// local pages of one site: one renderer process serves them all instead of one each.
// Must run before the QApplication exists; flags the user set are kept.
class WebEngineProcessModel {
public:
    static void apply();
};
