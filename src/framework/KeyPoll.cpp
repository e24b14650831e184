#include "framework/KeyPoll.h"

#include "framework/KeyState.h"

KeyPoll::KeyPoll(int first, int second) : m_first(first), m_second(second)
{
    restart();
}

quint64 KeyPoll::pressCount() const
{
    return KeyState::presses(m_first) + KeyState::presses(m_second);
}

void KeyPoll::restart()
{
    m_seen = pressCount();
}

bool KeyPoll::due()
{
    const quint64 count = pressCount();
    const bool pressed = count != m_seen;
    m_seen = count;
    return pressed || KeyState::isDown(m_first) || KeyState::isDown(m_second);
}
