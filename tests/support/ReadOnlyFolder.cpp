/*
 * The constructor lowers the folder's permissions, adds the immutable flag when running as root,
 * then probes by creating a file. Only when the probe still succeeds does it make SafeFile fail
 * inside the folder. The destructor undoes each step that was taken.
 */
#include "ReadOnlyFolder.h"

#include "framework/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(const QString &path) : m_path(QFile::encodeName(path))
{
    ::chmod(m_path.constData(), 0555);
    if (::geteuid() == 0)
        m_immutable = setImmutable(true);
    const QByteArray probe = m_path + "/.probe";
    // O_EXCL keeps the probe from reusing an existing file; if creation succeeds the folder still
    // accepts files, so the probe is removed.
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
    } else {
        m_effective = true;
    }
    if (!m_effective) {
        const QString folder = QFileInfo(path).absoluteFilePath();
        SafeFile::setFailure([folder](SafeFile::Step, const QString &target) {
            // Matches the folder and anything below it, but not a sibling such as "folder2" that
            // only shares the prefix.
            return target == folder || target.startsWith(folder + QLatin1Char('/')) ? EACCES : 0;
        });
        m_injected = true;
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_injected)
        SafeFile::setFailure(nullptr);
    if (m_immutable)
        setImmutable(false);
    ::chmod(m_path.constData(), 0755);
}

bool ReadOnlyFolder::setImmutable(bool on)
{
    const int fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0; // the kernel reads and writes an int, whatever the ioctl number says
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~int(FS_IMMUTABLE_FL));
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
