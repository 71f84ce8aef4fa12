#pragma once

#include <QString>
#include <Qt>

// The editing shortcuts that every text field and text view answers with the
// Control key (the platform's command key).
namespace EditingShortcuts {

enum class Action { None, SelectAll, Copy, Paste, Cut, Undo, Redo };

// The characters of a key press as if no modifier but Shift were held: "a", "A", "z", "Z".
QString charactersIgnoringModifiers(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// Single-line fields: any modifier set that includes Control; "a" "c" "v" "x" "z" "Z".
Action forTextField(Qt::KeyboardModifiers modifiers, const QString &charactersIgnoringModifiers);
// Text views: exactly Control for "x" "c" "v" "z" "a", exactly Control+Shift for "Z".
Action forTextView(bool isKeyDown, Qt::KeyboardModifiers modifiers, const QString &charactersIgnoringModifiers);

} // namespace EditingShortcuts
