/*
 * Compares KeyState's press and repeat counts for two keys with the counts saved at the previous
 * call, so each fresh press or held repeat makes one tick act. The constructor saves the current
 * counts, so keys struck before it never act.
 */
#include "framework/KeyPoll.h"

#include "framework/KeyState.h"

#include <QTimer>

KeyPoll::KeyPoll(int first, int second) : m_keys{Watched{first}, Watched{second}}
{
    restart();
}

void KeyPoll::restart()
{
    for (Watched &watched : m_keys) {
        watched.presses = KeyState::presses(watched.key);
        watched.repeats = KeyState::repeats(watched.key);
    }
}

bool KeyPoll::due()
{
    bool acts = false;
    // Cleared on each tick, so the modifiers come only from the keys that acted in this tick.
    m_modifiers = Qt::NoModifier;
    for (Watched &watched : m_keys) {
        const quint64 presses = KeyState::presses(watched.key);
        const quint64 repeats = KeyState::repeats(watched.key);
        // A repeat that is left over once the key has come up does not act: the key is no longer held.
        const bool struck =
            presses != watched.presses || (repeats != watched.repeats && KeyState::isDown(watched.key));
        watched.presses = presses;
        watched.repeats = repeats;
        if (struck) {
            acts = true;
            m_modifiers |= KeyState::strokeModifiers(watched.key);
        }
    }
    return acts;
}

void KeyPoll::setUp(QTimer &timer, int period)
{
    timer.setInterval(period);
    timer.setTimerType(Qt::PreciseTimer);
}

void KeyPoll::rearm(QTimer &timer)
{
    // Calling start on a running timer restarts its whole interval; a stopped timer stays stopped.
    if (timer.isActive())
        timer.start();
}
