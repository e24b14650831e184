#pragma once

#include <QtGlobal>

// One key-watch timer's view of its pair of keys. A tick acts when either key is down, or went down
// since the previous tick: a press that starts and ends between two ticks still acts once.
class KeyPoll
{
public:
    KeyPoll(int first, int second);

    // Uses up the presses made so far, so that a watch starting now acts on later ones only.
    void restart();
    // Whether this tick acts; the presses it saw are used up.
    bool due();

private:
    quint64 pressCount() const;

    int m_first;
    int m_second;
    quint64 m_seen = 0;
};
