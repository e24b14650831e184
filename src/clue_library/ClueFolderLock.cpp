#include "clue_library/ClueFolderLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ClueFolderLock::ClueFolderLock(const QString &folder, Mode mode) : m_folder(folder), m_mode(mode)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    int result;
    while ((result = ::flock(fd, mode == Mode::Shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        m_error = errno;
        ::close(fd);
        return;
    }
    m_fd = fd;
}

ClueFolderLock::~ClueFolderLock()
{
    // Closing the only descriptor of the folder's open file lets the lock go.
    if (m_fd >= 0)
        ::close(m_fd);
}
