#pragma once

#include "core/Appearance.h"

#include <QWidget>

#include <optional>

class QLabel;
class OutlineButton;

// The page of the file import window: an icon, a hint and the button that asks the
// selected workspace to import a file ("homeFileImport" on the analysis tool,
// "fileimport" on the others). The workspace does the import.
class FileViewController final : public QWidget {
    Q_OBJECT
public:
    explicit FileViewController(QWidget *parent = nullptr);
    // The appearance last applied.
    std::optional<OSAppearance> appearance() const { return m_osAppearance; }

public slots:
    void fileAction();
    void appleInterfaceThemeChanged();

private:
    void applyAppearance(bool dark);

    QLabel *m_iconView = nullptr;
    QLabel *m_tipsText = nullptr;
    OutlineButton *m_fileButton = nullptr;
    std::optional<OSAppearance> m_osAppearance;
};
