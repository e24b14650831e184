/*
 * Gives a write function that spends one byte budget across all its calls: writes are clipped to
 * what remains, then fail with ENOSPC.
 */
#include "FullDisk.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

std::function<ssize_t(int, const void *, size_t)> FullDisk::writer()
{
    return [this](int fd, const void *data, size_t size) -> ssize_t {
        if (m_left <= 0) {
            if (m_failedFile.isEmpty())
                m_failedFile = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
            errno = ENOSPC;
            return -1;
        }
        // With 4 bytes left, a 10-byte write writes 4 and the next call fails.
        const ssize_t written = ::write(fd, data, std::min(size, size_t(m_left)));
        if (written > 0)
            m_left -= written;
        return written;
    };
}
