#pragma once

#include <QTextEdit>

// Multi-line text view answering the editing shortcuts with exactly Control held
// (exactly Control and Shift for redo); other combinations keep the default handling.
class ShortcutTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit ShortcutTextEdit(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
