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

    QLabel *iconView = nullptr;
    QLabel *tipsText = nullptr;
    OutlineButton *fileButton = nullptr;
    std::optional<OSAppearance> osAppearance;

public slots:
    void fileAction();
    void appleInterfaceThemeChanged();

private:
    void applyAppearance(bool dark);
};
