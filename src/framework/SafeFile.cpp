#include "framework/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A collision draws again; this many collisions in a row mean something else is wrong.
constexpr int maxDraws = 100;

bool &exchangeAllowed()
{
    static bool allowed = true;
    return allowed;
}

std::function<quint32()> &nameDraw()
{
    static std::function<quint32()> draw;
    return draw;
}

quint32 drawNumber()
{
    if (nameDraw())
        return nameDraw()() % (SafeFile::maxNameNumber + 1);
    return QRandomGenerator::global()->bounded(SafeFile::maxNameNumber + 1);
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString folderOf(const QString &target)
{
    return QFileInfo(target).absolutePath();
}

int syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

// Creates a hidden file with a drawn name in the folder; gives the descriptor or -1 with errno set.
int createExclusive(const QString &folder, QString *path)
{
    for (int attempt = 0; attempt < maxDraws; ++attempt) {
        const QString candidate = folder + QLatin1Char('/') + SafeFile::temporaryName(drawNumber());
        const int fd =
            ::open(nativePath(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *path = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

// A target reached through a symbolic link is the file it leads to: replacing the link itself would
// leave that file behind with the old content.
SafeFile::SafeFile(const QString &target)
{
    const QFileInfo info(target);
    m_target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

SafeFile::~SafeFile()
{
    discard();
}

bool SafeFile::fail(int error)
{
    if (m_error == 0)
        m_error = error ? error : EIO;
    discard();
    return false;
}

void SafeFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_committed && !m_tempPath.isEmpty()) {
        ::unlink(nativePath(m_tempPath).constData());
        m_tempPath.clear();
    }
}

bool SafeFile::open()
{
    if (m_error != 0 || m_fd >= 0 || m_committed)
        return m_fd >= 0;
    struct stat targetStat;
    if (::stat(nativePath(m_target).constData(), &targetStat) == 0) {
        // The exchange would happily replace a folder or a file we may not write to; a file without any
        // write permission is read-only by intent, even to a user whom the system would let write.
        if (!S_ISREG(targetStat.st_mode))
            return fail(EISDIR);
        if (::access(nativePath(m_target).constData(), W_OK) != 0)
            return fail(errno);
        if ((targetStat.st_mode & 0222) == 0)
            return fail(EACCES);
    }
    m_fd = createExclusive(folderOf(m_target), &m_tempPath);
    if (m_fd < 0)
        return fail(errno);
    return true;
}

bool SafeFile::write(const QByteArray &bytes)
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (written == 0)
            return fail(EIO);
        data += written;
        left -= written;
    }
    return true;
}

bool SafeFile::sync()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    if (::fsync(m_fd) != 0)
        return fail(errno);
    return true;
}

bool SafeFile::commit()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    struct stat targetStat;
    const bool targetExists = ::stat(nativePath(m_target).constData(), &targetStat) == 0;
    // The replacement keeps the target's owner where that is allowed, and its permissions.
    if (targetExists) {
        if ((targetStat.st_uid != ::geteuid() || targetStat.st_gid != ::getegid()) &&
            ::fchown(m_fd, targetStat.st_uid, targetStat.st_gid) != 0 && errno != EPERM)
            return fail(errno);
        if (::fchmod(m_fd, targetStat.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);

    // The target may appear or vanish meanwhile: each step falls back on the other one once.
    bool exchanged = targetExists;
    int result = targetExists ? exchange(m_tempPath, m_target) : moveIntoPlace(m_tempPath, m_target);
    if (!targetExists && result == EEXIST) {
        exchanged = true;
        result = exchange(m_tempPath, m_target);
    } else if (targetExists && result == ENOENT) {
        exchanged = false;
        result = moveIntoPlace(m_tempPath, m_target);
    }
    if (result == EINVAL || result == ENOSYS || result == EOPNOTSUPP) {
        // A file system without these renames: a plain rename still replaces the target atomically.
        exchanged = false;
        result =
            ::rename(nativePath(m_tempPath).constData(), nativePath(m_target).constData()) == 0 ? 0 : errno;
    }
    if (result != 0)
        return fail(result);
    m_committed = true;
    if (exchanged)
        ::unlink(nativePath(m_tempPath).constData()); // it holds the old content now
    m_tempPath.clear();
    syncFolder(folderOf(m_target));
    return true;
}

bool SafeFile::replace(const QString &target, const QByteArray &content, int *error)
{
    SafeFile file(target);
    const bool ok = file.open() && file.write(content) && file.commit();
    if (error)
        *error = file.error();
    return ok;
}

QString SafeFile::createTemporary(const QString &folder, int *error)
{
    QString path;
    const int fd = createExclusive(QFileInfo(folder).absoluteFilePath(), &path);
    if (fd < 0) {
        if (error)
            *error = errno;
        return QString();
    }
    ::close(fd);
    if (error)
        *error = 0;
    return path;
}

int SafeFile::exchange(const QString &first, const QString &second)
{
    if (!exchangeAllowed())
        return EINVAL; // what a file system without the exchange answers
    if (::renameat2(AT_FDCWD, nativePath(first).constData(), AT_FDCWD, nativePath(second).constData(),
                    RENAME_EXCHANGE) != 0)
        return errno;
    return 0;
}

int SafeFile::moveIntoPlace(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, nativePath(from).constData(), AT_FDCWD, nativePath(to).constData(),
                    RENAME_NOREPLACE) != 0)
        return errno;
    return 0;
}

QString SafeFile::temporaryName(quint32 n)
{
    return QStringLiteral(".Temp") + QString::number(n);
}

void SafeFile::setExchangeAllowed(bool allowed)
{
    exchangeAllowed() = allowed;
}

void SafeFile::setNameDraw(std::function<quint32()> draw)
{
    nameDraw() = std::move(draw);
}
