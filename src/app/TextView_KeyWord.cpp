/*
 * A plain-text editor that handles editing shortcuts like the keyword line edit, passing true to
 * forTextView. A ShortcutOverride for a mapped key is accepted so the key reaches keyPressEvent,
 * which performs the action or hands the key to QTextEdit.
 */
#include "app/TextView_KeyWord.h"

#include "app/EditActionDispatch.h"
#include "app/EditingShortcuts.h"

#include <QKeyEvent>

namespace {
EditingShortcuts::Action actionFor(const QKeyEvent *event)
{
    const QString characters =
        EditingShortcuts::charactersIgnoringModifiers(event->key(), event->modifiers(), event->text());
    return EditingShortcuts::forTextView(true, event->modifiers(), characters);
}
} // namespace

TextView_KeyWord::TextView_KeyWord(QWidget *parent) : QTextEdit(parent)
{
    // Pasted or dropped rich text is inserted as plain text.
    setAcceptRichText(false);
}

bool TextView_KeyWord::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        actionFor(static_cast<QKeyEvent *>(event)) != EditingShortcuts::Action::None) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void TextView_KeyWord::keyPressEvent(QKeyEvent *event)
{
    if (!performEditAction(this, actionFor(event))) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}
