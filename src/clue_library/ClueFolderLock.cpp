/*
 * Takes a non-blocking flock on the folder's own descriptor, retrying until a deadline, and keeps
 * that descriptor open so the lock lasts for the object's life; a failure keeps the errno that the
 * queries below read.
 */
#include "clue_library/ClueFolderLock.h"

#include "framework/SafeFile.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

ClueFolderLock::ClueFolderLock(const QString &folder, Mode mode) : m_folder(folder), m_mode(mode)
{
    // A path that is a plain file fails here with ENOTDIR, which folderMissing() counts as no
    // folder.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const QDeadlineTimer patience(patienceMs);
    // EINTR retries at once; EWOULDBLOCK sleeps and retries until the wait is over and then stays
    // in m_error for busy(); any other errno fails at once.
    while (::flock(fd, operation) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || patience.hasExpired()) {
            m_error = error;
            ::close(fd);
            return;
        }
        // Sleeps no longer than what is left of the wait.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min<qint64>(retryMs, patience.remainingTime())));
    }
    m_fd = fd;
}

ClueFolderLock::~ClueFolderLock()
{
    // Closing the only descriptor of the folder's open file lets the lock go.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ClueFolderLock::busy() const
{
    return m_error == EWOULDBLOCK;
}

bool ClueFolderLock::folderMissing() const
{
    return m_error == ENOENT || m_error == ENOTDIR;
}

QString ClueFolderLock::problem() const
{
    if (held())
        return QString();
    return m_folder + QStringLiteral(": ") + (busy() ? busyReason : SafeFile::errorText(m_error));
}
