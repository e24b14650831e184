#pragma once

#include <QtCore/qnamespace.h>
#include <QtGlobal>
#include <array>

class QTimer;

// One key-watch timer's view of its pair of keys. A tick acts when either key went down since the
// previous tick, or the desktop repeated it since then and it is still held; a key that is merely still
// down does not act again. So a press acts once, however long it is held and however long the work it
// starts takes, and a key held past the desktop's delay acts again at most once a tick while the
// desktop repeats it.
class KeyPoll
{
public:
    KeyPoll(int first, int second);

    // Uses up the presses and repeats made so far, so that a watch starting now acts on later ones only.
    void restart();
    // Whether this tick acts; the presses and repeats it saw are used up.
    bool due();
    // The modifiers held at the presses and repeats the last due() acted on.
    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

    // Readies a timer that polls keys every period: a precise one, since a coarse timer may fire up to
    // 5% early and a held key would then act twice within one period.
    static void setUp(QTimer &timer, int period);
    // After a tick that acted, while the timer runs: the next tick comes a whole period after the work,
    // not at once after slow work, so a held key's repeats act at most once a period.
    static void rearm(QTimer &timer);

private:
    struct Watched
    {
        int key;
        quint64 presses = 0;
        quint64 repeats = 0;
    };
    std::array<Watched, 2> m_keys;
    Qt::KeyboardModifiers m_modifiers;
};
