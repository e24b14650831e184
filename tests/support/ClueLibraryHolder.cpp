#include "ClueLibraryHolder.h"

#include <QDeadlineTimer>
#include <QFile>

#include <chrono>
#include <csignal>

namespace {

// Long enough for the program to start and lock; only a hang takes longer.
constexpr int patienceMs = 60000;

// Whether the process is stopped: the state in /proc/<pid>/stat, after the name in parentheses, is "T".
bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && line.mid(end + 1).trimmed().startsWith('T');
}

} // namespace

ClueLibraryHolder::~ClueLibraryHolder()
{
    release();
}

bool ClueLibraryHolder::hold(const QString &folder, Mode mode)
{
    m_process.start(QStringLiteral(CLUE_LIBRARY_SAVER),
                    {QStringLiteral("--hold"),
                     mode == Mode::Shared ? QStringLiteral("shared") : QStringLiteral("exclusive"), folder});
    if (!m_process.waitForStarted()) {
        m_problem = QStringLiteral("the holding program did not start: ") + m_process.errorString();
        return false;
    }
    m_pid = m_process.processId();
    const QDeadlineTimer patience(patienceMs);
    while (!(m_process.canReadLine() && isStopped(m_pid))) {
        if (m_process.state() == QProcess::NotRunning || patience.hasExpired()) {
            m_problem = QStringLiteral("the holding program did not hold the lock: ") +
                        QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
        m_process.waitForReadyRead(10);
    }
    return true;
}

void ClueLibraryHolder::release()
{
    stopWatchdog();
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

void ClueLibraryHolder::releaseAfter(int seconds)
{
    stopWatchdog();
    m_watchdogStopped = false;
    const qint64 pid = m_pid;
    m_watchdog = std::thread([this, pid, seconds] {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_watchdogStopped; }))
            return;
        // The window thread waits in the lock: only a signal from here reaches the holder.
        m_releasedByWatchdog = true;
        ::kill(pid_t(pid), SIGKILL);
    });
}

void ClueLibraryHolder::stopWatchdog()
{
    if (!m_watchdog.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_watchdogStopped = true;
    }
    m_wake.notify_all();
    m_watchdog.join();
}
