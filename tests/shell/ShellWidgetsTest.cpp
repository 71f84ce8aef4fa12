/*
 * Checks how the shell's text fields answer Control shortcuts, how the outline and blue buttons
 * repaint and pick a title colour, and how message box alerts show localised, fitted text. The two
 * shortcut tests share pressOn. It adds a window action for the exact key combination and brings
 * the field to "hello world" with "world" selected. It then presses the key and works out the
 * outcome from the text, the selection and the clipboard. init resets the localisation to English
 * before every test, so a test that overrides it affects no other test.
 */
#include "core/Appearance.h"
#include "core/BlueButton.h"
#include "core/InterfaceLanguage.h"
#include "core/Localisation.h"
#include "core/OutlineButton.h"
#include "core/SharedValues.h"
#include "core/ShortcutLineEdit.h"
#include "core/ShortcutTextEdit.h"
#include "shell/MessageBoxAlerts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    // Filtering starts at construction, so only paints delivered after this point are counted.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every event, paints included, go on to the widget; the filter only
        // observes.
        return false;
    }
};

// What a shortcut did to a field holding "hello world" with "world" selected.
enum class Effect { None, SelectAll, Copy, Paste, Cut, Undo, SetupFailed };

// The state each pressOn run starts from; "world" is the five characters from position 6, the
// range selectWorld selects.
const QString kText = QStringLiteral("hello world");
// Put on the clipboard before each press, so a paste over the selected "world" gives "hello CLIP"
// and copy or cut are the only ways the clipboard can hold "world".
const QString kClip = QStringLiteral("CLIP");
} // namespace
// Registers Effect with the meta-type system so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(Effect)

class ShellWidgetsTest : public QObject {
    Q_OBJECT

private:
    // A window with a shortcut of its own for every combination, so a shortcut the
    // widget does not claim would reach the window instead.
    struct Host {
        // Parent of the field under test and of every catch-all action pressOn adds, which are
        // freed with it.
        QWidget window;
        // Counts catch-all triggers; pressOn zeroes it just before the press under test, so the
        // undo and redo presses of the setup are not counted.
        int windowShortcuts = 0;
    };

    // Presses one key combination on a prepared field and reports its Effect. Outcomes are tested
    // in a fixed order: select-all, then copy or cut, then paste, then undo, else None.
    // SetupFailed means undo then redo did not bring back "hello world", so no later check would
    // mean anything.
    template <typename Field>
    Effect pressOn(Field *field, Host &host, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // One action per call, for exactly the combination about to be pressed; if the field does
        // not claim the key, this action fires instead.
        auto *catchAll = new QAction(&host.window);
        catchAll->setShortcut(QKeySequence(modifiers | key));
        catchAll->setShortcutContext(Qt::WindowShortcut);
        host.window.addAction(catchAll);
        // Captures host by reference; the Host outlives the action, which it owns.
        connect(catchAll, &QAction::triggered, &host.window, [&host] { ++host.windowShortcuts; });

        // Text with an undo step and a redo step available.
        QApplication::clipboard()->setText(kClip);
        // Typing " world" rather than setting it makes it an undo step, so an undo press removes
        // it and leaves "hello".
        setText(field, QStringLiteral("hello"));
        typeText(field, QStringLiteral(" world"));
        field->setFocus();
        // Undoing and redoing here proves both work on this field before the press under test, and
        // leaves " world" as the step an undo press removes.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);                     // undo " world"
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo
        // No data row expects SetupFailed, so the comparison in the test fails with the text
        // printed here.
        if (text(field) != kText) {
            qWarning() << "setup left" << text(field);
            return Effect::SetupFailed;
        }
        // Selection must come after the undo and redo, which move the cursor.
        selectWorld(field);
        host.windowShortcuts = 0;

        // The press under test; every check below reads state this single press produced.
        QTest::keyClick(field, key, modifiers);

        // Select-all is recognised by the whole, unchanged text being selected.
        if (text(field) == kText && selected(field) == kText)
            return Effect::SelectAll;
        // Cut also removes the selection, leaving "hello ", so an unchanged text means copy.
        if (QApplication::clipboard()->text() == QStringLiteral("world"))
            return text(field) == kText ? Effect::Copy : Effect::Cut;
        if (text(field) == QStringLiteral("hello CLIP"))
            return Effect::Paste;
        if (text(field) == QStringLiteral("hello"))
            return Effect::Undo;
        // Covers both nothing happening and the key being typed over the selection, as with
        // Ctrl+Shift+A giving a capital A.
        return Effect::None;
    }

    // Each helper is overloaded for both field types, so pressOn calls the same names and overload
    // resolution picks by Field.
    static void setText(ShortcutLineEdit *field, const QString &value) { field->setText(value); }
    static void setText(ShortcutTextEdit *view, const QString &value)
    {
        view->setPlainText(value);
        // setPlainText leaves the cursor at the start; moving it to the end makes the keys typed
        // next append after "hello".
        view->moveCursor(QTextCursor::End);
    }
    static void typeText(QWidget *field, const QString &value) { QTest::keyClicks(field, value); }
    static QString text(ShortcutLineEdit *field) { return field->text(); }
    static QString text(ShortcutTextEdit *view) { return view->toPlainText(); }
    static QString selected(ShortcutLineEdit *field) { return field->selectedText(); }
    static QString selected(ShortcutTextEdit *view) { return view->textCursor().selectedText(); }
    static void selectWorld(ShortcutLineEdit *field) { field->setSelection(6, 5); }
    static void selectWorld(ShortcutTextEdit *view)
    {
        QTextCursor cursor = view->textCursor();
        // The anchor at 6 and the position at 11 give the same five characters as the line edit's
        // setSelection(6, 5).
        cursor.setPosition(6);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }

    // key and modifiers are stored as int and cast back to Qt::Key and Qt::KeyboardModifiers in
    // the tests.
    static void shortcutColumns()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Effect>("effect");
    }

private slots:
    void init() { InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("en")); }

    // The line edit treats Control with Alt or Meta as plain Control, but Shift changes the
    // meaning and Alt alone claims nothing.
    void textField_answersControlWithAnyOtherModifiers_data()
    {
        shortcutColumns();
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << Effect::SelectAll;
        QTest::newRow("Ctrl+Alt+A") << int(Qt::Key_A) << (ctrl | int(Qt::AltModifier)) << Effect::SelectAll;
        QTest::newRow("Ctrl+Shift+A is a capital A")
            << int(Qt::Key_A) << (ctrl | int(Qt::ShiftModifier)) << Effect::None;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << Effect::Copy;
        QTest::newRow("Ctrl+Meta+C") << int(Qt::Key_C) << (ctrl | int(Qt::MetaModifier)) << Effect::Copy;
        QTest::newRow("Ctrl+Alt+V") << int(Qt::Key_V) << (ctrl | int(Qt::AltModifier)) << Effect::Paste;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << Effect::Cut;
        QTest::newRow("Ctrl+Alt+Z") << int(Qt::Key_Z) << (ctrl | int(Qt::AltModifier)) << Effect::Undo;
        QTest::newRow("Alt+A without Control") << int(Qt::Key_A) << int(Qt::AltModifier) << Effect::None;
    }
    void textField_answersControlWithAnyOtherModifiers()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Effect, effect);
        Host host;
        // Owned by host.window, so it is destroyed with the Host at the end of each row.
        auto *field = new ShortcutLineEdit(&host.window);
        host.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        // The window is exposed first so the key clicks reach a shown, focusable field.
        QCOMPARE(pressOn(field, host, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), effect);
        // A shortcut the field claims never reaches the window.
        if (effect != Effect::None)
            QCOMPARE(host.windowShortcuts, 0);
    }

    // Unlike the line edit, the text view answers only plain Control; adding Alt or Meta gives
    // None.
    void textView_answersExactlyControl_data()
    {
        shortcutColumns();
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << Effect::SelectAll;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << Effect::Copy;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << Effect::Paste;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << Effect::Cut;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << Effect::Undo;
        QTest::newRow("Ctrl+Alt+C") << int(Qt::Key_C) << (ctrl | int(Qt::AltModifier)) << Effect::None;
        QTest::newRow("Ctrl+Alt+A") << int(Qt::Key_A) << (ctrl | int(Qt::AltModifier)) << Effect::None;
        QTest::newRow("Ctrl+Meta+V") << int(Qt::Key_V) << (ctrl | int(Qt::MetaModifier)) << Effect::None;
        QTest::newRow("Ctrl+Alt+Z") << int(Qt::Key_Z) << (ctrl | int(Qt::AltModifier)) << Effect::None;
    }
    void textView_answersExactlyControl()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Effect, effect);
        Host host;
        auto *view = new ShortcutTextEdit(&host.window);
        host.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QCOMPARE(pressOn(view, host, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), effect);
        if (effect != Effect::None)
            QCOMPARE(host.windowShortcuts, 0);
    }

    // Each pass uses a fresh view, so the redo of the first pass leaves nothing behind for the
    // second.
    void textView_redoNeedsExactlyControlAndShift()
    {
        for (const auto &[modifiers, redone] :
             {std::pair{Qt::ControlModifier | Qt::ShiftModifier, true},
              std::pair{Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, false}}) {
            ShortcutTextEdit view;
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QTest::keyClicks(&view, QStringLiteral("abc"));
            QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
            // One Ctrl+Z removes all three typed letters, so the whole typed run is one undo step.
            QCOMPARE(view.toPlainText(), QString());
            QTest::keyClick(&view, Qt::Key_Z, modifiers);
            // Without redo the default handling runs (which may type the letter).
            QCOMPARE(view.toPlainText().contains(QStringLiteral("abc")), redone);
        }
    }

    void buttons_outlineAndRepaintOnlyOnChange()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *outlined = new OutlineButton(&window);
        outlined->setText(QStringLiteral("Run"));
        auto *blue = new BlueButton(&window);
        blue->setText(QStringLiteral("Copy"));
        layout->addWidget(outlined);
        layout->addWidget(blue);
        // Outlining also sets a border of 2 and a corner radius of 4.
        outlined->outlineWithColor(Qt::blue);
        QCOMPARE(outlined->borderWidth(), 2.0);
        QCOMPARE(outlined->cornerRadius(), 4.0);
        QCOMPARE(outlined->borderColor(), QColor(Qt::blue));

        // Counting starts before show, so the first paint is included.
        PaintCounter counter(outlined);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(counter.paints > 0);
        // Drawing asks for nothing more; the same values again change nothing.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // Baseline taken once the event loop has drained, so later paints come only from the calls
        // below.
        const int settled = counter.paints;
        outlined->outlineWithColor(Qt::blue);
        outlined->setLayerBackgroundColor(outlined->layerBackgroundColor());
        QCoreApplication::processEvents();
        // Reapplying the same colour and background must schedule no paint.
        QCOMPARE(counter.paints, settled);
        outlined->outlineWithColor(Qt::red);
        // QTRY_VERIFY waits for the repaint a new colour schedules.
        QTRY_VERIFY(counter.paints > settled);

        // The title stays readable on dark and light backgrounds.
        blue->setLayerBackgroundColor(QColor(41, 42, 47));
        // A dark background gives a white title and a white background gives a black one.
        QCOMPARE(blue->effectiveTitleColor(), QColor(Qt::white));
        blue->setLayerBackgroundColor(Qt::white);
        QCOMPARE(blue->effectiveTitleColor(), QColor(Qt::black));
    }

    void messageBoxAlerts_showTheLocalisedTextsWithOneOkButton()
    {
        // A localisation other than English makes the box's texts differ from their keys, checked
        // at the end.
        InterfaceLanguage::setPreferredLocalisationOverride(QStringLiteral("zh-Hans"));
        QString text, informative;
        QStringList buttons;
        // The zero timer fires inside the modal loop showAlert runs. It reads the box there,
        // because the box is gone once showAlert returns. If no modal box is active, the strings
        // stay empty and the comparisons fail.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            informative = box->informativeText();
            for (QAbstractButton *button : box->buttons())
                buttons.append(button->text());
            // Clicking the only button ends the modal loop, so showAlert returns.
            box->buttons().constFirst()->click();
        });
        MessageBoxAlerts alerts;
        alerts.showAlert(QStringLiteral("Networkerror"), QStringLiteral("NetworkerrorString"));
        QCOMPARE(text,
                 Localisation::instance().text(QStringLiteral("Networkerror"), QStringLiteral("zh-Hans")));
        QCOMPARE(informative, Localisation::instance().text(QStringLiteral("NetworkerrorString"),
                                                            QStringLiteral("zh-Hans")));
        QCOMPARE(buttons,
                 QStringList{Localisation::instance().text(QStringLiteral("OK"), QStringLiteral("zh-Hans"))});
        // Guards against the localisation handing back the key itself.
        QVERIFY(text != QStringLiteral("Networkerror"));
    }

    // Rows cover short and long texts, three localisations and both appearances.
    void messageBoxAlerts_fitTheirTextAndFollowTheAppearance_data()
    {
        QTest::addColumn<QString>("localisation");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("messageKey");
        QTest::addColumn<QString>("informativeKey");
        QTest::newRow("short, light") << "en" << false << "TipsTitle"
                                      << "nomore";
        QTest::newRow("short, dark") << "en" << true << "Pastesuccessfully"
                                     << "contentsuccessfully";
        QTest::newRow("long, dark") << "en" << true << "Requestexception"
                                    << "lengthformaterror";
        QTest::newRow("zh-Hant, dark") << "zh-Hant" << true << "Networkerror"
                                       << "NetworkerrorString";
        QTest::newRow("zh-Hans, light") << "zh-Hans" << false << "Networktimedout"
                                        << "NetworktimedoutString";
    }
    void messageBoxAlerts_fitTheirTextAndFollowTheAppearance()
    {
        QFETCH(QString, localisation);
        QFETCH(bool, dark);
        QFETCH(QString, messageKey);
        QFETCH(QString, informativeKey);
        InterfaceLanguage::setPreferredLocalisationOverride(localisation);
        SharedValues::instance().setDarkAppearance(dark);
        QMessageBox box;
        MessageBoxAlerts::prepare(box, messageKey, informativeKey);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Resetting to light after the box is shown makes the checks below show that the box keeps
        // the colours it was prepared with; it also leaves the flag light for later tests.
        SharedValues::instance().setDarkAppearance(false);

        QCOMPARE(box.palette().color(QPalette::Window), dark ? AppColors::surface(true) : QColor(Qt::white));
        for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            auto *label = box.findChild<QLabel *>(QLatin1String(name));
            QVERIFY(label);
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     dark ? QColor(Qt::white) : QColor(Qt::black));
            // A text that fits the line width takes one line; a longer one wraps at it,
            // never into a narrow column.
            const QFontMetrics metrics(label->font());
            // The text's width laid out on a single line.
            const int width = metrics.horizontalAdvance(label->text());
            // Lines beyond the first add a line spacing each to the one-line height.
            const int oneLine = label->heightForWidth(QWIDGETSIZE_MAX);
            // For example, with a one-line height of 20, a line spacing of 18 and a height of 56
            // at the label's width, lines = 1 + 36 / 18 = 3.
            const int lines = 1 + (label->heightForWidth(label->width()) - oneLine) / metrics.lineSpacing();
            const QString what = QStringLiteral("%1: %2 lines for %3 px of text in %4 px")
                                     .arg(label->text())
                                     .arg(lines)
                                     .arg(width)
                                     .arg(label->width());
            // The label must be at least as wide as its text, up to maxLineWidth.
            QVERIFY2(label->width() >= qMin(width, MessageBoxAlerts::maxLineWidth), qPrintable(what));
            if (width <= MessageBoxAlerts::maxLineWidth)
                QVERIFY2(lines == 1, qPrintable(what));
            else
                QVERIFY2(lines <= 1 + width / (label->width() * 3 / 4), qPrintable(what));
        }
    }
};

// Creates the application object and runs every private slot in turn.
QTEST_MAIN(ShellWidgetsTest)
#include "ShellWidgetsTest.moc"
