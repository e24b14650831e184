#pragma once

#include <QtCore/qnamespace.h>
#include <QtGlobal>

// One key-watch timer's view of its pair of keys. A tick acts when either key went down, or the
// desktop repeated it, since the previous tick; a key that is merely still down does not act again. So
// a press acts once, however long it is held and however long the work it starts takes, and a key held
// past the desktop's delay acts again at most once a tick, at the desktop's rate.
class KeyPoll
{
public:
    KeyPoll(int first, int second);

    // Uses up the presses made so far, so that a watch starting now acts on later ones only.
    void restart();
    // Whether this tick acts; the presses and repeats it saw are used up.
    bool due();
    // The modifiers held at the latest press or repeat that made the last due tick act.
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

private:
    int m_first;
    int m_second;
    quint64 m_seenFirst = 0;
    quint64 m_seenSecond = 0;
    Qt::KeyboardModifiers m_modifiers;
};
