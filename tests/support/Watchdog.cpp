/*
 * Runs one thread that sleeps on a condition variable until the destructor sets m_stopped and
 * wakes it, or until the time runs out, when it reports to stderr and aborts.
 */
#include "Watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(int seconds, QByteArray what)
{
    m_thread = std::thread([this, seconds, what = std::move(what)] {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stopped; }))
            return;
        std::fprintf(stderr, "FAIL!  : watchdog: %s took more than %d s\n", what.constData(), seconds);
        std::fflush(stderr);
        std::abort();
    });
}

Watchdog::~Watchdog()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_wake.notify_all();
    m_thread.join();
}
