#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QEvent;
class QKeyEvent;
class QWidget;

// Which keys are down right now, and how often each went down or was repeated by the desktop, for the
// timers that poll the keyboard instead of handling key events. One application-wide event filter keeps
// it current; tests set it directly.
//
// A key's release goes to the window that has the keyboard then, and none comes to a window blocked by
// a modal one. So the keys down count as up again when their window loses the keyboard or is blocked,
// and when the application does; a key still held then is held over: the desktop's repeats of it count
// for nothing until it is pressed afresh.
//
// The program's key names on this keyboard: "Delete" is Backspace, "forward Delete" is Delete, Command
// is Ctrl and Option is Alt. There is no separate Control key: Ctrl (or Meta) counts as Control too,
// and a right click counts as a Control-click where a window asks.
class KeyState : public QObject
{
    Q_OBJECT

public:
    // Installs the filter on the application (once; later calls do nothing).
    static void install();

    static bool isDown(int qtKey);
    // How often the key has gone down since the program started: a press that is over before anyone
    // polls still shows as a change of this count.
    static quint64 presses(int qtKey);
    // How often the desktop has repeated the key, held past its delay: each repeat counts once, however
    // many objects its events pass on their way.
    static quint64 repeats(int qtKey);
    // The modifiers held at the key's latest press or repeat.
    static Qt::KeyboardModifiers strokeModifiers(int qtKey);
    static bool deleteDown() { return isDown(Qt::Key_Backspace); }
    static bool forwardDeleteDown() { return isDown(Qt::Key_Delete); }
    static bool f1Down() { return isDown(Qt::Key_F1); }
    static bool helpDown() { return isDown(Qt::Key_Help); }
    static bool returnDown() { return isDown(Qt::Key_Return); }
    static bool enterDown() { return isDown(Qt::Key_Enter); } // keypad Enter

    static Qt::KeyboardModifiers modifiers();
    static bool commandDown() { return modifiers() & Qt::ControlModifier; }
    static bool optionDown() { return modifiers() & Qt::AltModifier; }
    static bool shiftDown() { return modifiers() & Qt::ShiftModifier; }
    static bool controlDown() { return modifiers() & (Qt::ControlModifier | Qt::MetaModifier); }

    // For tests and for code that learns of a key some other way.
    static void setDown(int qtKey, bool down);
    // The desktop repeats the key, held past its delay.
    static void repeat(int qtKey);
    static void setModifiers(Qt::KeyboardModifiers modifiers);
    // Forgets every key: nothing is down or held over.
    static void clear();

    // The window and its controls receive no key event of a key held over into it (see above) until the
    // key is pressed afresh: a key held since before an alert opened neither answers it by its repeats
    // nor reaches it by its release.
    static void ignoreHeldKeys(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyState(QObject *parent);
    static KeyState &state();
    // The state kept before install and without an application.
    static KeyState &fallback();
    void stroke(int qtKey);
    void repeatSeen(const QKeyEvent &key);
    // The keys down count as up and are held over; the modifiers are forgotten.
    void letGo();
    // Records the key event; true when it is to reach no further.
    bool keyEvent(QObject *watched, QKeyEvent *key);

    QSet<int> m_down;
    QSet<int> m_heldOver;
    QHash<int, quint64> m_presses;
    QHash<int, quint64> m_repeats;
    // The timestamp of each key's latest repeat counted, which its other passes share, and of its
    // latest release.
    QHash<int, quint64> m_repeatStamps;
    QHash<int, quint64> m_releaseStamps;
    QHash<int, Qt::KeyboardModifiers> m_strokeModifiers;
    Qt::KeyboardModifiers m_modifiers;
};
