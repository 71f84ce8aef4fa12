#pragma once

#include "core/EditingShortcuts.h"

// Performs an editing action on a line edit or a text edit (both offer the same
// slots). Returns false for Action::None, so the caller falls back to the default.
template <typename Editor>
bool performEditAction(Editor *editor, EditingShortcuts::Action action)
{
    using EditingShortcuts::Action;
    switch (action) {
    case Action::SelectAll:
        editor->selectAll();
        return true;
    case Action::Copy:
        editor->copy();
        return true;
    case Action::Paste:
        editor->paste();
        return true;
    case Action::Cut:
        editor->cut();
        return true;
    case Action::Undo:
        editor->undo();
        return true;
    case Action::Redo:
        editor->redo();
        return true;
    case Action::None:
        break;
    }
    return false;
}
