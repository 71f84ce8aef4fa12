/*
 * A line edit that maps each key press to an EditingShortcuts action and runs it through
 * performEditAction. Keys without a performed action fall back to QLineEdit.
 */
#include "core/ShortcutLineEdit.h"

#include "core/EditActionDispatch.h"
#include "core/EditingShortcuts.h"

#include <QKeyEvent>

namespace {
EditingShortcuts::Action actionFor(const QKeyEvent *event)
{
    const QString characters =
        EditingShortcuts::charactersIgnoringModifiers(event->key(), event->modifiers(), event->text());
    return EditingShortcuts::forTextField(event->modifiers(), characters);
}
} // namespace

ShortcutLineEdit::ShortcutLineEdit(QWidget *parent) : QLineEdit(parent) {}

bool ShortcutLineEdit::event(QEvent *event)
{
    // Claim our shortcuts before any window shortcut can take them.
    if (event->type() == QEvent::ShortcutOverride &&
        actionFor(static_cast<QKeyEvent *>(event)) != EditingShortcuts::Action::None) {
        // Accepting ShortcutOverride makes Qt deliver the key here as a KeyPress instead of
        // triggering a matching window shortcut.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void ShortcutLineEdit::keyPressEvent(QKeyEvent *event)
{
    // When performEditAction returns false, including for Action::None, QLineEdit handles the key
    // as usual.
    if (!performEditAction(this, actionFor(event))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}
