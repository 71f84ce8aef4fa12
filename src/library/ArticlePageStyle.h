#pragma once

#include <QString>

class QProgressBar;
class QUrl;
class QWidget;
class QWebEngineView;

// What the library's web pages share: their background, their busy bar and which
// addresses they load.
namespace ArticlePageStyle {
// Calibrated 0.16/0.165/0.186 when dark, white when light; a web view's page too.
void applyBackground(QWidget *widget, bool dark);
// A thin busy bar, hidden until a load starts.
QProgressBar *makeProgress(QWidget *parent, const QString &label);
// Only http and https addresses are loaded.
bool isWebAddress(const QUrl &url);
} // namespace ArticlePageStyle
