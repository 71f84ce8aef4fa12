#pragma once

#include <QLineEdit>

// Single-line entry field answering the editing shortcuts with Control held together
// with any other modifiers (select all, copy, paste, cut, undo, redo).
class ShortcutLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ShortcutLineEdit(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
