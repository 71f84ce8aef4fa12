/*
 * Maps key presses to editing actions. charactersIgnoringModifiers reduces a press to one
 * character, and the two classifiers match that character against the modifiers: text fields
 * loosely, text views strictly.
 */
#include "core/EditingShortcuts.h"

namespace EditingShortcuts {

namespace {
// Keypad and group-switch bits say where a key is, not which modifier is held.
Qt::KeyboardModifiers heldModifiers(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
} // namespace

QString charactersIgnoringModifiers(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Letter keys are rebuilt from the key code, so Control+A gives "a" and Control+Shift+Z gives
    // "Z" whatever control character the press carried.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(u'a' + (key - Qt::Key_A));
        return (modifiers & Qt::ShiftModifier) ? QString(letter.toUpper()) : QString(letter);
    }
    // With Control held the text is a control character; without a letter key the
    // text is all we have.
    if (text.size() == 1 && text.at(0).isPrint())
        return text;
    return {};
}

Action forTextField(Qt::KeyboardModifiers modifiers, const QString &characters)
{
    // Extra modifiers do not matter here, so Control+Alt+C still copies.
    if (!(modifiers & Qt::ControlModifier))
        return Action::None;
    if (characters == QLatin1String("a"))
        return Action::SelectAll;
    if (characters == QLatin1String("c"))
        return Action::Copy;
    if (characters == QLatin1String("v"))
        return Action::Paste;
    if (characters == QLatin1String("x"))
        return Action::Cut;
    if (characters == QLatin1String("z"))
        return Action::Undo;
    // Redo is the capital Z, that is Control+Shift+Z, while Control+Z without Shift undoes.
    if (characters == QLatin1String("Z"))
        return Action::Redo;
    return Action::None;
}

Action forTextView(bool isKeyDown, Qt::KeyboardModifiers modifiers, const QString &characters)
{
    // Key releases never act.
    if (!isKeyDown)
        return Action::None;
    const Qt::KeyboardModifiers held = heldModifiers(modifiers);
    // Comparing with == demands exactly Control, so Control+Alt+C returns None here, unlike in
    // text fields.
    if (held == Qt::ControlModifier) {
        if (characters == QLatin1String("x"))
            return Action::Cut;
        if (characters == QLatin1String("c"))
            return Action::Copy;
        if (characters == QLatin1String("v"))
            return Action::Paste;
        if (characters == QLatin1String("z"))
            return Action::Undo;
        if (characters == QLatin1String("a"))
            return Action::SelectAll;
    }
    // Control+Shift+Z comes through as "Z", so redo matches only with both modifiers held and
    // nothing else.
    if (held == (Qt::ControlModifier | Qt::ShiftModifier) && characters == QLatin1String("Z"))
        return Action::Redo;
    return Action::None;
}

} // namespace EditingShortcuts
