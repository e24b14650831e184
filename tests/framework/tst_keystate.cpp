#include "framework/KeyState.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

class TestKeyState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { KeyState::clear(); }

    void keysFollowPressAndRelease_data();
    void keysFollowPressAndRelease();
    void modifiersFollowTheKeyboard_data();
    void modifiersFollowTheKeyboard();
    void autoRepeatKeepsTheKeyDown();
    void mouseEventsCarryModifiers();
    void leavingTheApplicationForgetsKeys();
    void testsSetTheStateDirectly();

private:
    std::unique_ptr<QLineEdit> m_field;
};

void TestKeyState::initTestCase()
{
    KeyState::install();
    KeyState::install(); // a second install changes nothing
    m_field = std::make_unique<QLineEdit>();
    m_field->show();
    m_field->activateWindow();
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
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 5;
}

void TestKeyState::keysFollowPressAndRelease()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, which);
    auto states = [] {
        return QList<bool>{KeyState::deleteDown(), KeyState::forwardDeleteDown(), KeyState::f1Down(),
                           KeyState::helpDown(),   KeyState::returnDown(),        KeyState::enterDown()};
    };
    QList<bool> expected(6, false);
    QCOMPARE(states(), expected);
    QTest::keyPress(m_field.get(), Qt::Key(key), modifiers);
    expected[which] = true;
    QCOMPARE(states(), expected);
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
    QCOMPARE(KeyState::modifiers(), Qt::KeyboardModifiers());
}

void TestKeyState::autoRepeatKeepsTheKeyDown()
{
    QTest::keyPress(m_field.get(), Qt::Key_Delete);
    // The window system repeats a held key as release and press pairs marked as repeats.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(m_field.get(), &release);
    QVERIFY(KeyState::forwardDeleteDown());
    QTest::keyRelease(m_field.get(), Qt::Key_Delete);
    QVERIFY(!KeyState::forwardDeleteDown());
}

void TestKeyState::mouseEventsCarryModifiers()
{
    QTest::mouseClick(m_field.get(), Qt::LeftButton, Qt::AltModifier | Qt::ControlModifier);
    QVERIFY(KeyState::optionDown());
    QVERIFY(KeyState::commandDown());
    QTest::mouseClick(m_field.get(), Qt::LeftButton);
    QVERIFY(!KeyState::optionDown());
}

void TestKeyState::leavingTheApplicationForgetsKeys()
{
    QTest::keyPress(m_field.get(), Qt::Key_F1);
    QVERIFY(KeyState::f1Down());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    QVERIFY(!KeyState::f1Down());
}

void TestKeyState::testsSetTheStateDirectly()
{
    KeyState::setDown(Qt::Key_F1, true);
    QVERIFY(KeyState::f1Down());
    KeyState::setDown(Qt::Key_Control, true);
    QVERIFY(KeyState::commandDown());
    KeyState::setModifiers(Qt::ShiftModifier);
    QVERIFY(KeyState::shiftDown());
    QVERIFY(!KeyState::commandDown());
    KeyState::clear();
    QVERIFY(!KeyState::f1Down());
    QVERIFY(!KeyState::shiftDown());
}

QTEST_MAIN(TestKeyState)
#include "tst_keystate.moc"
