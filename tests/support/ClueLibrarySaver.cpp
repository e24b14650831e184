#include "ClueLibrarySaver.h"

#include <QDeadlineTimer>

namespace {

// Long enough for any save of a test's library; only a hang takes longer.
constexpr int patienceMs = 60000;
// A read waits for the lock a second at most, and the library is small: a read still going after
// this waits for something else.
constexpr int readPatienceMs = 15000;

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
    // The program says "waiting" once it has found the lock kept.
    const QDeadlineTimer patience(patienceMs);
    while (m_process.state() != QProcess::NotRunning && !m_process.canReadLine()) {
        if (patience.hasExpired()) {
            m_problem = QStringLiteral("the saving program neither saved nor waited for the lock");
            return false;
        }
        m_process.waitForReadyRead(10);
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

QStringList ClueLibrarySaver::readElsewhere(const QString &folder, QString *problem)
{
    QProcess reader;
    reader.start(QStringLiteral(CLUE_LIBRARY_SAVER), {QStringLiteral("--read"), folder});
    if (!reader.waitForFinished(readPatienceMs)) {
        reader.kill();
        reader.waitForFinished();
        *problem = QStringLiteral("the reading program did not end");
        return {};
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        *problem = QStringLiteral("the reading program failed: ") +
                   QString::fromLocal8Bit(reader.readAllStandardError());
        return {};
    }
    problem->clear();
    return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
