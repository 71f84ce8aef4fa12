#pragma once

#include "core/Appearance.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class LayerButton;
class ShortcutLineEdit;

// The page of the URL window: the address field, the import button and a spinning
// progress indicator. `urlAction` posts the address as typed (the payload's content)
// and asks the selected workspace to import it ("homeUrlimport" on the analysis tool,
// "urlimport" on the others); the workspace shows and hides the progress with
// "loadInicator" and "hideLoadInicator".
class UrlViewController final : public QWidget {
    Q_OBJECT
public:
    explicit UrlViewController(QWidget *parent = nullptr);
    // The appearance last applied.
    std::optional<OSAppearance> appearance() const { return m_osAppearance; }

public slots:
    void urlAction();
    void loadIndicator();
    void hideLoadIndicator();
    void appleInterfaceThemeChanged();
    void getAppearance();

private:
    void applyAppearance(bool dark);

    ShortcutLineEdit *m_urlTextField = nullptr;
    LayerButton *m_urlButton = nullptr;
    QProgressBar *m_progressView = nullptr;
    QLabel *m_tipsTextView = nullptr;
    std::optional<OSAppearance> m_osAppearance;
};
