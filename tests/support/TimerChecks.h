#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace TimerChecks {

// Whether the running timer was started afresh at or after `since`, a reading of `clock` taken just before
// the action that should restart it: its next tick then lies a whole interval after `since`. The remaining
// time is read before the clock, so a thread held up between the two readings only makes the tick look
// later: a restarted timer passes however slowly the thread runs, and one left running since before a
// wait fails unless the thread was held up for longer than that wait. Two milliseconds allow for each
// reading being cut to whole milliseconds.
inline bool restartedSince(const QTimer &timer, const QElapsedTimer &clock, qint64 since)
{
    const int remaining = timer.remainingTime();
    const qint64 now = clock.elapsed();
    return timer.isActive() && remaining >= 0 && now + remaining + 2 >= since + timer.interval();
}

} // namespace TimerChecks
