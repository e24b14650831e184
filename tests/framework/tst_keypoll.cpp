#include "framework/KeyPoll.h"
#include "framework/KeyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

// A key-watch timer's poll of its two keys, fed with key events as the desktop delivers them: each event
// passes the application-wide record on its way to the window and then to the focused control.
class TestKeyPoll : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        m_other.reset();
        KeyState::clear();
    }
    // Runs first, before the record is installed.
    void countsGoOnAcrossInstall();

    void ticksAct_data();
    void ticksAct();
    void modifiersOfThePress();

private:
    void send(QEvent::Type type, int key, bool repeat, quint64 timestamp,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Gives the window the keyboard; false when it did not get it.
    static bool activate(QWidget *window);

    std::unique_ptr<QLineEdit> m_field;
    std::unique_ptr<QWidget> m_other;
    quint64 m_clock = 1000;
};

void TestKeyPoll::initTestCase()
{
    m_field = std::make_unique<QLineEdit>();
    m_field->show();
    m_field->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_field.get()));
    m_field->setFocus();
}

// The record kept before the filter is installed hands its counts on: a poll made before then does
// not take the install for a press.
void TestKeyPoll::countsGoOnAcrossInstall()
{
    KeyState::setDown(Qt::Key_F1, true);
    KeyState::setDown(Qt::Key_F1, false);
    KeyState::repeat(Qt::Key_Help);
    KeyPoll poll(Qt::Key_F1, Qt::Key_Help);
    KeyState::install();
    QVERIFY(!poll.due());
    KeyState::setDown(Qt::Key_Help, true);
    QVERIFY(poll.due());
}

void TestKeyPoll::send(QEvent::Type type, int key, bool repeat, quint64 timestamp,
                       Qt::KeyboardModifiers modifiers)
{
    KeyState::install();
    QKeyEvent event(type, key, modifiers, QString(), repeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(m_field->windowHandle(), &event);
    QApplication::sendEvent(m_field.get(), &event);
}

bool TestKeyPoll::activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void TestKeyPoll::ticksAct_data()
{
    // Steps: P and R press and release Return, E presses keypad Enter, O presses another key, r is one
    // repeat of the desktop's for Return held past its delay (release, shortcut override and press, all
    // marked as a repeat and all with one timestamp), u the same repeat as Qt often delivers it on X11,
    // unmarked, S starts the watch again; T is a tick that acts, t one that does not. The window's
    // keyboard: b a modal alert opens over it and takes the keyboard (no event reaches the blocked window,
    // so a release then is lost), c the alert closes and the window has the keyboard again; f another
    // window takes it, g the field's window gets it back; d the application loses it (S follows each
    // return, as the field's got-focus handler restarts its watch).
    QTest::addColumn<QString>("steps");
    QTest::newRow("a tap between two ticks") << "P R T t";
    QTest::newRow("a press still down at the next ticks") << "P T t t R t";
    QTest::newRow("a press whose release comes during the tick's work") << "P T R t";
    QTest::newRow("presses since the last tick act once") << "P R P R T t";
    QTest::newRow("held past the desktop's delay") << "P T t r T r T t R t";
    QTest::newRow("repeats between two ticks act once") << "P T r r r T t";
    QTest::newRow("a repeat left over once the key came up") << "P T r R t";
    QTest::newRow("repeats that Qt leaves unmarked") << "P T u T u u T t R t";
    QTest::newRow("an unmarked repeat left over once the key came up") << "P T u R t";
    QTest::newRow("the other key of the pair") << "E T t";
    QTest::newRow("a key the timer does not watch") << "O t";
    QTest::newRow("presses before the watch started") << "P R S t P T";
    QTest::newRow("a repeat before the watch started") << "P r S t R t";
    QTest::newRow("a release lost behind a modal alert") << "P T b c S t P T";
    QTest::newRow("held into a modal alert and out of it") << "P T b r c S r t u t R t P T";
    QTest::newRow("held while another window had the keyboard") << "P T f r g S r t R t P T";
    QTest::newRow("held while the application was left") << "P T d S r t u t R t P T";
}

void TestKeyPoll::ticksAct()
{
    QFETCH(QString, steps);
    KeyPoll poll(Qt::Key_Return, Qt::Key_Enter);
    int step = 0;
    for (const QString &item : steps.split(QLatin1Char(' '))) {
        ++step;
        const char what = item.at(0).toLatin1();
        switch (what) {
        case 'P':
        case 'R':
            send(what == 'P' ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return, false, ++m_clock);
            break;
        case 'E':
            send(QEvent::KeyPress, Qt::Key_Enter, false, ++m_clock);
            send(QEvent::KeyRelease, Qt::Key_Enter, false, ++m_clock);
            break;
        case 'O':
            send(QEvent::KeyPress, Qt::Key_A, false, ++m_clock);
            send(QEvent::KeyRelease, Qt::Key_A, false, ++m_clock);
            break;
        case 'r':
        case 'u': {
            const quint64 stamp = ++m_clock;
            const bool marked = what == 'r';
            send(QEvent::KeyRelease, Qt::Key_Return, marked, stamp);
            send(QEvent::ShortcutOverride, Qt::Key_Return, marked, stamp);
            send(QEvent::KeyPress, Qt::Key_Return, marked, stamp);
            break;
        }
        case 'S':
            poll.restart();
            break;
        case 'b': {
            auto box = std::make_unique<QMessageBox>(m_field.get());
            box->setWindowModality(Qt::ApplicationModal);
            box->show();
            QVERIFY(QTest::qWaitForWindowActive(box.get()));
            m_other = std::move(box);
            break;
        }
        case 'f':
            m_other = std::make_unique<QWidget>();
            m_other->show();
            QVERIFY(activate(m_other.get()));
            break;
        case 'c':
        case 'g':
            m_other.reset();
            QVERIFY(activate(m_field.get()));
            break;
        case 'd': {
            QEvent deactivate(QEvent::ApplicationDeactivate);
            QApplication::sendEvent(qApp, &deactivate);
            break;
        }
        case 'T':
        case 't':
            QVERIFY2(poll.due() == (what == 'T'), qPrintable(QStringLiteral("step %1").arg(step)));
            break;
        default:
            QFAIL("unknown step");
        }
    }
}

// A tap may be over by the tick: the modifiers are those held at the press, not at the tick.
void TestKeyPoll::modifiersOfThePress()
{
    KeyPoll poll(Qt::Key_Backspace, Qt::Key_Delete);
    send(QEvent::KeyPress, Qt::Key_Control, false, ++m_clock, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_Delete, false, ++m_clock, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Delete, false, ++m_clock, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, false, ++m_clock, Qt::NoModifier);
    QVERIFY(!KeyState::controlDown());
    QVERIFY(poll.due());
    QCOMPARE(poll.modifiers(), Qt::KeyboardModifiers(Qt::ControlModifier));

    send(QEvent::KeyPress, Qt::Key_Backspace, false, ++m_clock);
    send(QEvent::KeyRelease, Qt::Key_Backspace, false, ++m_clock);
    QVERIFY(poll.due());
    QCOMPARE(poll.modifiers(), Qt::KeyboardModifiers());
}

QTEST_MAIN(TestKeyPoll)
#include "tst_keypoll.moc"
