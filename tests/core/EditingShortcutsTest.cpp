/*
 * Checks how EditingShortcuts maps key presses to edit actions. charactersIgnoringModifiers()
 * turns a key code and modifiers into the character the key types without Control. forTextField()
 * and forTextView() then map modifiers plus that character to an Action. Fields accept extra
 * modifiers; views require exactly Control and react only to key-down. Each table row goes through
 * both functions, so the two mappings can be compared side by side.
 */
#include "core/EditingShortcuts.h"

#include <QtTest>

using EditingShortcuts::Action;
// Registered so Action can serve as a QTest data column type.
Q_DECLARE_METATYPE(EditingShortcuts::Action)

namespace {
// Short aliases keep each table row on one line.
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;
} // namespace

class EditingShortcutsTest : public QObject {
    Q_OBJECT
private slots:
    void shortcuts_data();
    void shortcuts();
    void onlyKeyDownCountsInTextViews();
    void charactersIgnoringModifiers();
};

void EditingShortcutsTest::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Action>("field");
    QTest::addColumn<Action>("view");
    QTest::newRow("ctrl-a") << int(Qt::Key_A) << Ctrl << Action::SelectAll << Action::SelectAll;
    QTest::newRow("ctrl-c") << int(Qt::Key_C) << Ctrl << Action::Copy << Action::Copy;
    QTest::newRow("ctrl-v") << int(Qt::Key_V) << Ctrl << Action::Paste << Action::Paste;
    QTest::newRow("ctrl-x") << int(Qt::Key_X) << Ctrl << Action::Cut << Action::Cut;
    QTest::newRow("ctrl-z") << int(Qt::Key_Z) << Ctrl << Action::Undo << Action::Undo;
    // Shift makes the character "Z", which both map to Redo, unlike "A" in the next row.
    QTest::newRow("ctrl-shift-z") << int(Qt::Key_Z) << (Ctrl | Shift) << Action::Redo << Action::Redo;
    // Shift turns "a" into "A", which neither control maps.
    QTest::newRow("ctrl-shift-a") << int(Qt::Key_A) << (Ctrl | Shift) << Action::None << Action::None;
    // Fields accept extra modifiers; views want exactly Control.
    QTest::newRow("ctrl-alt-c") << int(Qt::Key_C) << (Ctrl | Alt) << Action::Copy << Action::None;
    // With Alt added the field still redoes but the view refuses, since the view wants exactly
    // Control, plus Shift for Redo.
    QTest::newRow("ctrl-alt-shift-z") << int(Qt::Key_Z) << (Ctrl | Alt | Shift) << Action::Redo << Action::None;
    // The keypad flag is ignored by both, so it does not count as an extra modifier for the view.
    QTest::newRow("keypad flag is not a modifier")
        << int(Qt::Key_V) << (Ctrl | Qt::KeypadModifier) << Action::Paste << Action::Paste;
    QTest::newRow("no control") << int(Qt::Key_C) << Qt::KeyboardModifiers() << Action::None << Action::None;
    QTest::newRow("alt only") << int(Qt::Key_C) << Alt << Action::None << Action::None;
    QTest::newRow("other key") << int(Qt::Key_B) << Ctrl << Action::None << Action::None;
}

void EditingShortcutsTest::shortcuts()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Action, field);
    QFETCH(Action, view);
    // An empty text is passed, so the character comes from the key code and Shift alone.
    const QString characters = EditingShortcuts::charactersIgnoringModifiers(key, modifiers, QString());
    QCOMPARE(EditingShortcuts::forTextField(modifiers, characters), field);
    QCOMPARE(EditingShortcuts::forTextView(true, modifiers, characters), view);
}

void EditingShortcutsTest::onlyKeyDownCountsInTextViews()
{
    // The first argument says whether this is a key-down event; false yields None even for
    // Control-C.
    QCOMPARE(EditingShortcuts::forTextView(false, Ctrl, QStringLiteral("c")), Action::None);
}

void EditingShortcutsTest::charactersIgnoringModifiers()
{
    // With Control held a key press carries a control character as its text.
    QCOMPARE(EditingShortcuts::charactersIgnoringModifiers(Qt::Key_C, Ctrl, QStringLiteral("\x03")),
             QStringLiteral("c"));
    // The control character in the text is ignored, and Shift makes the letter upper case.
    QCOMPARE(EditingShortcuts::charactersIgnoringModifiers(Qt::Key_Z, Ctrl | Shift, QStringLiteral("\x1a")),
             QStringLiteral("Z"));
    QCOMPARE(EditingShortcuts::charactersIgnoringModifiers(Qt::Key_Exclam, Shift, QStringLiteral("!")),
             QStringLiteral("!"));
    // A key with no printable character gives an empty string, which maps to no action.
    QCOMPARE(EditingShortcuts::charactersIgnoringModifiers(Qt::Key_F1, Ctrl, QString()), QString());
}

QTEST_GUILESS_MAIN(EditingShortcutsTest)
#include "EditingShortcutsTest.moc"
