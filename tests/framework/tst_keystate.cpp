/*
 * Tests a static key tracker, KeyState, that follows the key and modifier events reaching a shown
 * line edit. initTestCase installs the tracker and shows the one field that the tests type into.
 * init clears the state before each test, so a key left held by one test does not leak into the
 * next. Tests drive events through QTest or send hand-built QKeyEvents through deliver, where
 * m_clock gives each event a fresh, rising timestamp. Several tests take the keyboard away from
 * the field and check three things: held keys then read as up, repeats delivered afterwards change
 * neither count, and the next fresh press counts again.
 */
#include "framework/DialogPrompts.h"
#include "framework/KeyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

class TestKeyState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QTest runs init before each test function and before each data row, so every row starts with
    // all keys up and no modifiers.
    void init() { KeyState::clear(); }

    void keysFollowPressAndRelease_data();
    void keysFollowPressAndRelease();
    void modifiersFollowTheKeyboard_data();
    void modifiersFollowTheKeyboard();
    void autoRepeatKeepsTheKeyDown();
    void mouseEventsCarryModifiers();
    void leavingTheApplicationForgetsKeys();
    void keysComeUpWithTheKeyboard_data();
    void keysComeUpWithTheKeyboard();
    void keyComesUpWhenItsWindowCloses();
    void heldKeyDoesNotAnswerAnAlert_data();
    void heldKeyDoesNotAnswerAnAlert();
    void testsSetTheStateDirectly();

private:
    // Sends a key event to a window as the window system delivers it, with its timestamp.
    static void deliver(QWindow *window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                        bool repeat, quint64 timestamp);

    // Owned by the test object, so the one field and its window live through every test function.
    std::unique_ptr<QLineEdit> m_field;
    // Pre-incremented before each use, so hand-delivered events carry times from 1001 upwards that
    // never come back across tests; both events of one repeat pair share a single value.
    quint64 m_clock = 1000;
};

void TestKeyState::initTestCase()
{
    KeyState::install();
    KeyState::install(); // a second install changes nothing
    m_field = std::make_unique<QLineEdit>();
    m_field->show();
    m_field->activateWindow();
    // The field's window must be active before it takes focus, or the key events sent to it would
    // not reach a focused widget.
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    m_field->setFocus();
}

void TestKeyState::keysFollowPressAndRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("which"); // 0 Delete, 1 forward Delete, 2 F1, 3 Help, 4 Return, 5 Enter
    QTest::newRow("Backspace is Delete") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << 0;
    QTest::newRow("Delete is forward Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers() << 2;
    QTest::newRow("Help") << int(Qt::Key_Help) << Qt::KeyboardModifiers() << 3;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 4;
    // Keypad Enter carries KeypadModifier on both press and release, matching how the alert test
    // later sends it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 5;
}

void TestKeyState::keysFollowPressAndRelease()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, which);
    // Reads the six getters in the order of the which column, so expected[which] names the one
    // getter the row's key should turn on.
    auto states = [] {
        return QList<bool>{KeyState::deleteDown(), KeyState::forwardDeleteDown(), KeyState::f1Down(),
                           KeyState::helpDown(),   KeyState::returnDown(),        KeyState::enterDown()};
    };
    // All six start false because init cleared the state before this row.
    QList<bool> expected(6, false);
    QCOMPARE(states(), expected);
    QTest::keyPress(m_field.get(), Qt::Key(key), modifiers);
    expected[which] = true;
    QCOMPARE(states(), expected);
    // The generic lookup by Qt key code must agree with the named getter.
    QVERIFY(KeyState::isDown(key));
    QTest::keyRelease(m_field.get(), Qt::Key(key), modifiers);
    expected[which] = false;
    QCOMPARE(states(), expected);
}

void TestKeyState::modifiersFollowTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("command");
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("control");
    // Per these rows, Ctrl reads as both Command and Control, while Meta reads only as Control.
    QTest::newRow("Ctrl is Command and Control") << int(Qt::Key_Control) << true << false << false << true;
    QTest::newRow("Alt is Option") << int(Qt::Key_Alt) << false << true << false << false;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false << false << true << false;
    QTest::newRow("Meta is Control") << int(Qt::Key_Meta) << false << false << false << true;
}

void TestKeyState::modifiersFollowTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, command);
    QFETCH(bool, option);
    QFETCH(bool, shift);
    QFETCH(bool, control);
    QTest::keyPress(m_field.get(), Qt::Key(key));
    QCOMPARE(KeyState::commandDown(), command);
    QCOMPARE(KeyState::optionDown(), option);
    QCOMPARE(KeyState::shiftDown(), shift);
    QCOMPARE(KeyState::controlDown(), control);
    QTest::keyRelease(m_field.get(), Qt::Key(key));
    // A release must also take the modifier out, leaving no modifiers set.
    QCOMPARE(KeyState::modifiers(), Qt::KeyboardModifiers());
}

void TestKeyState::autoRepeatKeepsTheKeyDown()
{
    QTest::keyPress(m_field.get(), Qt::Key_Delete);
    // The window system repeats a held key as release and press pairs marked as repeats.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    // This release is marked as auto-repeat, so the key must still read as down after it.
    QApplication::sendEvent(m_field.get(), &release);
    QVERIFY(KeyState::forwardDeleteDown());
    // QTest's release is unmarked, and only that one lifts the key.
    QTest::keyRelease(m_field.get(), Qt::Key_Delete);
    QVERIFY(!KeyState::forwardDeleteDown());
}

void TestKeyState::mouseEventsCarryModifiers()
{
    // The click carries Alt and Ctrl, so the tracker must take modifiers from mouse events as well
    // as key events.
    QTest::mouseClick(m_field.get(), Qt::LeftButton, Qt::AltModifier | Qt::ControlModifier);
    QVERIFY(KeyState::optionDown());
    QVERIFY(KeyState::commandDown());
    // A plain click then clears Option: the modifiers of the latest mouse event replace the
    // earlier ones.
    QTest::mouseClick(m_field.get(), Qt::LeftButton);
    QVERIFY(!KeyState::optionDown());
}

void TestKeyState::leavingTheApplicationForgetsKeys()
{
    QTest::keyPress(m_field.get(), Qt::Key_F1);
    QVERIFY(KeyState::f1Down());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // Sending ApplicationDeactivate to the application itself stands for losing the keyboard to
    // another program.
    QApplication::sendEvent(qApp, &deactivate);
    QVERIFY(!KeyState::f1Down());
}

void TestKeyState::deliver(QWindow *window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                           bool repeat, quint64 timestamp)
{
    QKeyEvent event(type, key, modifiers, QString(), repeat);
    // A set timestamp lets a release and press pair arrive with the same time, as a desktop's
    // repeat does.
    event.setTimestamp(timestamp);
    QApplication::sendEvent(window, &event);
}

void TestKeyState::keysComeUpWithTheKeyboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("another window takes the keyboard") << "window";
    QTest::newRow("a modal window blocks the window") << "modal";
    QTest::newRow("a window-modal sheet blocks the window") << "sheet";
    QTest::newRow("the application loses the keyboard") << "application";
}

// A key down in the field's window comes up where that window no longer hears it: in another window or
// application, or in the window itself while a modal one blocks it, where Qt drops the release. The key
// counts as up as soon as the window loses the keyboard; still held, the desktop's repeats of it count
// for nothing, and the next fresh press counts.
void TestKeyState::keysComeUpWithTheKeyboard()
{
    QFETCH(QString, how);
    m_field->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    QWindow *window = m_field->windowHandle();
    QTest::keyPress(m_field.get(), Qt::Key_Return);
    QVERIFY(KeyState::returnDown());
    // Counts read while Return is still down, so the later comparisons show that nothing after the
    // keyboard left added to them.
    const quint64 presses = KeyState::presses(Qt::Key_Return);
    const quint64 repeats = KeyState::repeats(Qt::Key_Return);
    std::unique_ptr<QWidget> other;
    if (how == QLatin1String("window")) {
        other = std::make_unique<QWidget>();
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
    } else if (how == QLatin1String("application")) {
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QApplication::sendEvent(qApp, &deactivate);
    } else {
        auto box = std::make_unique<QMessageBox>(m_field.get());
        // The "sheet" row blocks only the field's window; the "modal" row blocks the whole
        // application.
        box->setWindowModality(how == QLatin1String("sheet") ? Qt::WindowModal : Qt::ApplicationModal);
        box->show();
        // The release reaches the window before the box has the keyboard: Qt drops it.
        QTest::keyRelease(window, Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        // Moved into other so the box stays open until other.reset() below.
        other = std::move(box);
    }
    QVERIFY(!KeyState::returnDown());
    // Falls back to the field's own window when no window has focus, so the repeats still land
    // somewhere.
    QWindow *keyboard = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : window;
    // One pair marked as a repeat and one unmarked, so neither form brings the key back down.
    for (const bool marked : {true, false}) {
        const quint64 stamp = ++m_clock;
        deliver(keyboard, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, marked, stamp);
        deliver(keyboard, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, marked, stamp);
    }
    QVERIFY(!KeyState::returnDown());
    QCOMPARE(KeyState::repeats(Qt::Key_Return), repeats);
    QCOMPARE(KeyState::presses(Qt::Key_Return), presses);

    // Closing the other window or box lets the field's window take the keyboard again.
    other.reset();
    m_field->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    QTest::keyPress(m_field.get(), Qt::Key_Return);
    QVERIFY(KeyState::returnDown());
    // Exactly one more press than before: only the fresh press counts, not the repeats delivered
    // while the key was away.
    QCOMPARE(KeyState::presses(Qt::Key_Return), presses + 1);
    QTest::keyRelease(m_field.get(), Qt::Key_Return);
    QVERIFY(!KeyState::returnDown());
}

// An alert closed by a fresh Return goes before that Return comes up; the release goes to whichever
// window the desktop gives the keyboard next, or to none while it has not yet.
void TestKeyState::keyComesUpWhenItsWindowCloses()
{
    auto alert = std::make_unique<QLineEdit>();
    alert->show();
    alert->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(alert.get()));
    QTest::keyPress(alert.get(), Qt::Key_Return);
    QVERIFY(KeyState::returnDown());
    const quint64 presses = KeyState::presses(Qt::Key_Return);
    // Destroying the alert while Return is still held means no release ever reaches it.
    alert.reset();
    m_field->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    // Return reads as up once the field is active again, though no release was delivered.
    QVERIFY(!KeyState::returnDown());
    QTest::keyPress(m_field.get(), Qt::Key_Return);
    QCOMPARE(KeyState::presses(Qt::Key_Return), presses + 1);
    QTest::keyRelease(m_field.get(), Qt::Key_Return);
}

void TestKeyState::heldKeyDoesNotAnswerAnAlert_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("marked");
    QTest::newRow("Return, repeats marked") << int(Qt::Key_Return) << true;
    QTest::newRow("Return, repeats unmarked") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Space, which clicks the focused button") << int(Qt::Key_Space) << false;
}

// A key held in the field when an alert opens (a Return held past the desktop's delay shows the
// empty-word alert): the desktop repeats it to the alert and then lets it go there. Neither answers the
// alert, which waits for a fresh press of the key.
void TestKeyState::heldKeyDoesNotAnswerAnAlert()
{
    QFETCH(int, key);
    QFETCH(bool, marked);
    // Keypad Enter needs KeypadModifier on every event of the key, as in the first test.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    m_field->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    // The key goes down in the field and is never released there before the alert opens.
    QTest::keyPress(m_field.get(), Qt::Key(key), modifiers);
    QString closedBy;
    // The alert call below blocks, so this queued handler runs from inside it and plays the
    // desktop's part.
    QTimer::singleShot(0, this, [&] {
        QMessageBox *box = nullptr;
        // If no message box takes the keyboard in time, the reason is recorded and the final
        // QCOMPARE fails with it.
        if (!QTest::qWaitFor([&] {
                box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                return box && box->isActiveWindow();
            })) {
            closedBy = QStringLiteral("no alert had the keyboard");
            return;
        }
        QWindow *window = box->windowHandle();
        // Up to five repeat pairs, stopping once the box closes; closedBy names the repeat that
        // closed it.
        for (int i = 0; i < 5 && box->isVisible(); ++i) {
            const quint64 stamp = ++m_clock;
            deliver(window, QEvent::KeyRelease, key, modifiers, marked, stamp);
            deliver(window, QEvent::KeyPress, key, modifiers, marked, stamp);
            QCoreApplication::processEvents();
            if (!box->isVisible())
                closedBy = QStringLiteral("repeat %1").arg(i + 1);
        }
        // Next comes the unmarked release with which the desktop lets the held key go.
        if (box->isVisible()) {
            deliver(window, QEvent::KeyRelease, key, modifiers, false, ++m_clock);
            QCoreApplication::processEvents();
            if (!box->isVisible())
                closedBy = QStringLiteral("the release");
        }
        // Only this fresh press and release should close the box, giving "a fresh press".
        if (box->isVisible()) {
            deliver(window, QEvent::KeyPress, key, modifiers, false, ++m_clock);
            deliver(window, QEvent::KeyRelease, key, modifiers, false, ++m_clock);
            QCoreApplication::processEvents();
            closedBy = box->isVisible() ? QStringLiteral("nothing") : QStringLiteral("a fresh press");
        }
        // Closes a box still left open so the alert call returns and the test cannot hang.
        if (box->isVisible())
            box->done(0);
    });
    DialogPrompts().alert(m_field.get(), QStringLiteral("No word to add to the theme dictionary"),
                          QStringLiteral("There is nothing in the edit field to add to the theme dictionary"),
                          Prompts::NoteIcon);
    QCOMPARE(closedBy, QStringLiteral("a fresh press"));
    // The key ends up, whichever event closed the box.
    QVERIFY(!KeyState::isDown(key));
}

void TestKeyState::testsSetTheStateDirectly()
{
    // setDown changes the state without any event; a Control key set down also reads as Command.
    KeyState::setDown(Qt::Key_F1, true);
    QVERIFY(KeyState::f1Down());
    KeyState::setDown(Qt::Key_Control, true);
    QVERIFY(KeyState::commandDown());
    // setModifiers replaces the modifier state, so Command is off after it, although Control was
    // set down.
    KeyState::setModifiers(Qt::ShiftModifier);
    QVERIFY(KeyState::shiftDown());
    QVERIFY(!KeyState::commandDown());
    // clear resets both the keys and the modifiers.
    KeyState::clear();
    QVERIFY(!KeyState::f1Down());
    QVERIFY(!KeyState::shiftDown());
}

QTEST_MAIN(TestKeyState)
#include "tst_keystate.moc"
