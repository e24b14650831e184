#include "framework/KeyPoll.h"

#include "framework/KeyState.h"

KeyPoll::KeyPoll(int first, int second) : m_first(first), m_second(second)
{
    restart();
}

void KeyPoll::restart()
{
    m_seenFirst = KeyState::strokes(m_first);
    m_seenSecond = KeyState::strokes(m_second);
}

bool KeyPoll::due()
{
    const quint64 first = KeyState::strokes(m_first);
    const quint64 second = KeyState::strokes(m_second);
    const bool firstStruck = first != m_seenFirst;
    const bool secondStruck = second != m_seenSecond;
    m_seenFirst = first;
    m_seenSecond = second;
    if (!firstStruck && !secondStruck)
        return false;
    m_modifiers = (firstStruck ? KeyState::strokeModifiers(m_first) : Qt::KeyboardModifiers()) |
                  (secondStruck ? KeyState::strokeModifiers(m_second) : Qt::KeyboardModifiers());
    return true;
}
