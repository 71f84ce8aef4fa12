/*
 * A line edit that maps keys to editing actions through EditingShortcuts and performs those
 * actions itself. The same actionFor decides both steps: a ShortcutOverride for a mapped key is
 * accepted so that the key arrives as a key press.
 */
#include "app/NSTextField_KeyWord.h"

#include "app/EditActionDispatch.h"
#include "app/EditingShortcuts.h"

#include <QKeyEvent>

namespace {
EditingShortcuts::Action actionFor(const QKeyEvent *event)
{
    const QString characters =
        EditingShortcuts::charactersIgnoringModifiers(event->key(), event->modifiers(), event->text());
    return EditingShortcuts::forTextField(event->modifiers(), characters);
}
} // namespace

NSTextField_KeyWord::NSTextField_KeyWord(QWidget *parent) : QLineEdit(parent) {}

bool NSTextField_KeyWord::event(QEvent *event)
{
    // Claim our shortcuts before any window shortcut can take them.
    if (event->type() == QEvent::ShortcutOverride &&
        actionFor(static_cast<QKeyEvent *>(event)) != EditingShortcuts::Action::None) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void NSTextField_KeyWord::keyPressEvent(QKeyEvent *event)
{
    // When performEditAction reports false, the key gets the line edit's normal handling.
    if (!performEditAction(this, actionFor(event))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}
