#pragma once

#include <QProcess>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Another program that keeps the clue folder's lock, shared or exclusive, and is stopped while it
// keeps it, as a copy stopped with Ctrl+Z or stalled on a slow disk would (clue_library_saver --hold).
// The lock is let go when the object ends or release() is called.
class ClueLibraryHolder
{
public:
    enum class Mode { Shared, Exclusive };

    ClueLibraryHolder() = default;
    ~ClueLibraryHolder();
    ClueLibraryHolder(const ClueLibraryHolder &) = delete;
    ClueLibraryHolder &operator=(const ClueLibraryHolder &) = delete;

    // Starts the program and waits until it holds the lock and is stopped; false (with problem() set)
    // when it went wrong.
    bool hold(const QString &folder, Mode mode);
    // Ends the program, which lets the lock go.
    void release();
    // What went wrong, empty when nothing did.
    const QString &problem() const { return m_problem; }

    // A command that would wait for the lock as long as it is held must not hang the test: after
    // `seconds`, a watchdog ends the program. Then releasedByWatchdog() is true: the command waited
    // for the holder rather than ending on its own. The watchdog stops with release().
    void releaseAfter(int seconds);
    bool releasedByWatchdog() const { return m_releasedByWatchdog; }

private:
    void stopWatchdog();

    QProcess m_process;
    QString m_problem;
    qint64 m_pid = 0;
    std::thread m_watchdog;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_watchdogStopped = false;
    std::atomic<bool> m_releasedByWatchdog{false};
};
