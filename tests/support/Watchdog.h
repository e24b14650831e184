#pragma once

#include <QByteArray>

#include <condition_variable>
#include <mutex>
#include <thread>

// Keeps a step that could hang the test for minutes (work the thread cannot be called away from) from
// doing so: when the watchdog is still running after `seconds`, it says what took too long and aborts
// the test program, which fails the test. It stops when it goes out of scope.
class Watchdog
{
public:
    Watchdog(int seconds, QByteArray what);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::thread m_thread;
};
