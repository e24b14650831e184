#include "ClueLibrarySaver.h"

#include <QDeadlineTimer>
#include <QFile>

namespace {

// Long enough for any save of a test's library; only a hang takes longer.
constexpr int patienceMs = 60000;

// Whether the process waits for a lock on a file (flock), as /proc/locks lists the waiters:
// "1: -> FLOCK ADVISORY WRITE <pid> <device:inode> 0 EOF".
bool waitsForLock(qint64 pid)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields.at(1) == "->" && fields.at(2) == "FLOCK" &&
            fields.at(5) == QByteArray::number(pid))
            return true;
    }
    return false;
}

} // namespace

bool ClueLibrarySaver::saveOrWait(const QString &folder, const QString &word, const QStringList &clues)
{
    if (m_started)
        return m_problem.isEmpty();
    m_started = true;
    m_process.start(QStringLiteral(CLUE_LIBRARY_SAVER), QStringList{folder, word} + clues);
    if (!m_process.waitForStarted()) {
        m_problem = QStringLiteral("the saving program did not start: ") + m_process.errorString();
        return false;
    }
    const QDeadlineTimer patience(patienceMs);
    while (m_process.state() != QProcess::NotRunning && !waitsForLock(m_process.processId())) {
        if (patience.hasExpired()) {
            m_problem = QStringLiteral("the saving program neither saved nor waited for the lock");
            return false;
        }
        m_process.waitForFinished(10);
    }
    return true;
}

bool ClueLibrarySaver::finish()
{
    if (!m_problem.isEmpty())
        return false;
    if (!m_started) {
        m_problem = QStringLiteral("the saving program was never started");
        return false;
    }
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(patienceMs)) {
        m_problem = QStringLiteral("the saving program did not end");
        return false;
    }
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
        m_problem = QStringLiteral("the saving program failed: ") +
                    QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    return true;
}
