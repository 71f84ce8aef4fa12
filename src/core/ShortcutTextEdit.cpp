/*
 * Sends key combinations that EditingShortcuts maps to an edit action to performEditAction in a
 * plain-text, multi-line view. The view claims such presses during ShortcutOverride, so they reach
 * keyPressEvent and do not fire an application shortcut.
 */
#include "core/ShortcutTextEdit.h"

#include "core/EditActionDispatch.h"
#include "core/EditingShortcuts.h"

#include <QKeyEvent>

namespace {
EditingShortcuts::Action actionFor(const QKeyEvent *event)
{
    const QString characters =
        EditingShortcuts::charactersIgnoringModifiers(event->key(), event->modifiers(), event->text());
    return EditingShortcuts::forTextView(true, event->modifiers(), characters);
}
} // namespace

ShortcutTextEdit::ShortcutTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

bool ShortcutTextEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        actionFor(static_cast<QKeyEvent *>(event)) != EditingShortcuts::Action::None) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void ShortcutTextEdit::keyPressEvent(QKeyEvent *event)
{
    // A false result leaves the key to QTextEdit's usual editing.
    if (!performEditAction(this, actionFor(event))) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}
