#include "framework/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A collision draws again; this many collisions in a row mean something else is wrong.
constexpr int maxDraws = 100;

// Set on a temporary file while it has a name, so that a later save can tell a file left by a killed
// save from a user's file of the same name. Its writer holds a lock on it; one without a lock is left.
constexpr char temporaryMark[] = "user.tavelin.temporary";
// A hidden temporary file is created empty, writable by the owner alone, and keeps that mode until it
// is locked and marked: such a file without a lock was left by a save killed in between.
constexpr mode_t unmarkedMode = 0200;

bool &exchangeAllowed()
{
    static bool allowed = true;
    return allowed;
}

bool &unnamedAllowed()
{
    static bool allowed = true;
    return allowed;
}

std::function<quint32()> &nameDraw()
{
    static std::function<quint32()> draw;
    return draw;
}

std::function<int(SafeFile::Step, const QString &)> &failureHook()
{
    static std::function<int(SafeFile::Step, const QString &)> hook;
    return hook;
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

QByteArray descriptorPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// The process's umask, read without changing it (umask() sets it, which races with other threads).
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.read(8192);
        const qsizetype at = text.indexOf("\nUmask:");
        if (at >= 0) {
            bool ok = false;
            const mode_t mask =
                mode_t(text.mid(at + 7, text.indexOf('\n', at + 1) - at - 7).trimmed().toUInt(&ok, 8));
            if (ok)
                return mask & 0777;
        }
    }
    return 022;
}

// Whether a name is one this class draws for its temporary files.
bool isTemporaryName(const char *name)
{
    if (std::strncmp(name, ".Temp", 5) != 0)
        return false;
    const char *digits = name + 5;
    const size_t length = std::strlen(digits);
    if (length == 0 || length > 8 || (length > 1 && digits[0] == '0'))
        return false;
    quint32 value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
        value = value * 10 + quint32(digits[i] - '0');
    }
    return value <= SafeFile::maxNameNumber;
}

// Removes the temporary files in the folder that a killed save left: marked as ours and not locked
// by a writer. Anything else of such a name, and anything that is not a regular file, stays.
void removeAbandoned(const QString &folder)
{
    DIR *dir = ::opendir(nativePath(folder).constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat before;
        if (::fstatat(dirFd, entry->d_name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode))
            continue;
        int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fd = ::openat(dirFd, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened;
        struct stat now;
        const auto ours = [&] {
            return ::fgetxattr(fd, temporaryMark, nullptr, 0) >= 0 ||
                   ((opened.st_mode & 07777) == unmarkedMode && opened.st_size == 0);
        };
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstat(fd, &opened) == 0 && ours() &&
            ::fstatat(dirFd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Creates a file with a drawn hidden name in the folder; gives the descriptor or -1 with errno set.
int createExclusive(const QString &folder, QString *path, mode_t mode)
{
    for (int attempt = 0; attempt < maxDraws; ++attempt) {
        const QString candidate = folder + QLatin1Char('/') + SafeFile::temporaryName(drawNumber());
        const int fd =
            ::open(nativePath(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

// A file without a name in the folder; -1 where the file system has no
// such files, or where the name cannot be given later through /proc.
int createUnnamed(const QString &folder, mode_t mode)
{
    if (!unnamedAllowed())
        return -1;
    const int fd = ::open(nativePath(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::stat(descriptorPath(fd).constData(), &info) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A named temporary file, locked and then marked as ours: a file that a
// sweep took away between its creation and the lock is given up for another.
int createLocked(const QString &folder, QString *path, mode_t mode)
{
    for (int attempt = 0; attempt < maxDraws; ++attempt) {
        const int fd = createExclusive(folder, path, unmarkedMode & mode);
        if (fd < 0)
            return -1;
        struct stat info;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) {
            // File systems without extended attributes keep no mark; their leftovers stay.
            ::fsetxattr(fd, temporaryMark, "1", 1, 0);
            if (::fchmod(fd, mode) == 0)
                return fd;
            const int error = errno;
            ::unlink(nativePath(*path).constData());
            ::close(fd);
            errno = error;
            return -1;
        }
        ::close(fd);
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

bool SafeFile::injected(Step step)
{
    if (!failureHook())
        return false;
    const int error = failureHook()(step, m_target);
    return error != 0 && !fail(error);
}

void SafeFile::discard()
{
    // A named temporary file goes before its lock does, so no sweep sees it unlocked.
    if (!m_committed && !m_tempPath.isEmpty())
        ::unlink(nativePath(m_tempPath).constData());
    if (!m_committed)
        m_tempPath.clear();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool SafeFile::open()
{
    if (m_error != 0 || m_fd >= 0 || m_committed)
        return m_fd >= 0;
    if (injected(Step::Open))
        return false;
    const QByteArray target = nativePath(m_target);
    // At most the owner's access, and never more than the target gives, until the target's mode is set.
    mode_t mode = 0600;
    struct stat targetStat;
    if (::lstat(target.constData(), &targetStat) == 0) {
        // A link that leads nowhere would be replaced by a plain file, unlike one that leads to a file.
        if (S_ISLNK(targetStat.st_mode) && ::stat(target.constData(), &targetStat) != 0)
            return fail(errno);
        // The exchange would happily replace a folder or a file we may not write to; a file without any
        // write permission is read-only by intent, even to a user whom the system would let write.
        if (S_ISDIR(targetStat.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(targetStat.st_mode))
            return fail(notRegularFile);
        if (::access(target.constData(), W_OK) != 0)
            return fail(errno);
        if ((targetStat.st_mode & 0222) == 0)
            return fail(EACCES);
        mode &= targetStat.st_mode;
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    const QString folder = folderOf(m_target);
    removeAbandoned(folder);
    m_fd = createUnnamed(folder, mode);
    m_unnamed = m_fd >= 0;
    if (m_fd < 0)
        m_fd = createLocked(folder, &m_tempPath, mode);
    if (m_fd < 0)
        return fail(errno);
    return true;
}

bool SafeFile::write(const QByteArray &bytes)
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    m_size += bytes.size();
    if (m_limit && !m_limit->takes(m_size))
        return fail(tooLarge);
    if (injected(Step::Write))
        return false;
    m_synced = false;
    if (const int error = writeAll(m_fd, bytes.constData(), bytes.size()); error != 0)
        return fail(error);
    return true;
}

int SafeFile::writeAll(int fd, const char *data, qsizetype size)
{
    // Large contents reach the kernel through one small buffer. Where a virtual machine shadows the page
    // tables, the kernel's first read of each page the program filled costs a fault of its own; a buffer
    // it has just read costs none (a 5 MB word list: 50 to 100 ms written directly, 3 ms through the
    // buffer, measured).
    constexpr qsizetype chunk = 64 * 1024;
    char buffer[chunk];
    const bool throughBuffer = size > chunk;
    while (size > 0) {
        const qsizetype piece = std::min(size, chunk);
        const char *from = data;
        if (throughBuffer) {
            std::memcpy(buffer, data, std::size_t(piece));
            from = buffer;
        }
        qsizetype left = piece;
        while (left > 0) {
            const ssize_t written = ::write(fd, from, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (written == 0)
                return EIO;
            from += written;
            left -= written;
        }
        data += piece;
        size -= piece;
    }
    return 0;
}

int SafeFile::syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

// The replacement keeps the target's owner where that is allowed, and its permissions; a new file
// gets what the umask leaves. Done before the data is flushed, so one flush writes both.
bool SafeFile::setFinalMode()
{
    if (m_modeSet)
        return true;
    struct stat targetStat;
    mode_t mode = 0666 & ~currentUmask();
    if (::stat(nativePath(m_target).constData(), &targetStat) == 0 && S_ISREG(targetStat.st_mode)) {
        if ((targetStat.st_uid != ::geteuid() || targetStat.st_gid != ::getegid()) &&
            ::fchown(m_fd, targetStat.st_uid, targetStat.st_gid) != 0 && errno != EPERM)
            return fail(errno);
        mode = targetStat.st_mode & 07777;
    }
    if (::fchmod(m_fd, mode) != 0)
        return fail(errno);
    m_modeSet = true;
    m_synced = false;
    return true;
}

bool SafeFile::flush()
{
    if (m_synced)
        return true;
    if (::fsync(m_fd) != 0)
        return fail(errno);
    m_synced = true;
    return true;
}

bool SafeFile::sync()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    if (injected(Step::Sync))
        return false;
    return setFinalMode() && flush();
}

// Links the unnamed temporary file under a drawn hidden name, marked as ours: 0 or the errno.
int SafeFile::giveName()
{
    const QString folder = folderOf(m_target);
    ::fsetxattr(m_fd, temporaryMark, "1", 1, 0);
    for (int attempt = 0; attempt < maxDraws; ++attempt) {
        const QString candidate = folder + QLatin1Char('/') + temporaryName(drawNumber());
        if (::linkat(AT_FDCWD, descriptorPath(m_fd).constData(), AT_FDCWD, nativePath(candidate).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            m_tempPath = candidate;
            m_unnamed = false;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

bool SafeFile::commit()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    if (injected(Step::Commit))
        return false;
    if (!setFinalMode() || !flush())
        return false;
    struct stat targetStat;
    const QByteArray target = nativePath(m_target);
    bool targetExists = ::stat(target.constData(), &targetStat) == 0;
    bool exchanged = false;
    int result = 0;
    if (m_unnamed) {
        // A new file takes its name at once; otherwise a plain rename replaces the target atomically,
        // and no name is left holding the old content.
        result = targetExists ? EEXIST
                              : (::linkat(AT_FDCWD, descriptorPath(m_fd).constData(), AT_FDCWD,
                                          target.constData(), AT_SYMLINK_FOLLOW) == 0
                                     ? 0
                                     : errno);
        if (result == EEXIST) {
            result = giveName();
            if (result == 0)
                result = ::rename(nativePath(m_tempPath).constData(), target.constData()) == 0 ? 0 : errno;
        }
    } else {
        // The target may appear or vanish meanwhile: each step falls back on the other one once.
        exchanged = targetExists;
        if (targetExists) // after the exchange the old content stands under the marked name
            ::setxattr(target.constData(), temporaryMark, "1", 1, 0);
        result = targetExists ? exchange(m_tempPath, m_target) : moveIntoPlace(m_tempPath, m_target);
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
            result = ::rename(nativePath(m_tempPath).constData(), target.constData()) == 0 ? 0 : errno;
        }
        if (result != 0 && targetExists)
            ::removexattr(target.constData(), temporaryMark);
    }
    if (result != 0)
        return fail(result);
    m_committed = true;
    if (exchanged)
        ::unlink(nativePath(m_tempPath).constData()); // it holds the old content now
    m_tempPath.clear();
    ::fremovexattr(m_fd, temporaryMark);
    ::close(m_fd);
    m_fd = -1;
    // The file is in place; a folder that cannot be flushed does not undo that.
    static_cast<void>(syncFolder(folderOf(m_target)));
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

bool SafeFile::replace(const QString &target, const QByteArray &content, const BoundedFile::Limit &limit,
                       QString *reason)
{
    SafeFile file(target);
    file.setLimit(limit);
    const bool ok = file.open() && file.write(content) && file.commit();
    if (reason)
        *reason = ok ? QString() : file.reason();
    return ok;
}

QString SafeFile::createTemporary(const QString &folder, int *error)
{
    if (failureHook())
        if (const int injected = failureHook()(Step::Open, QFileInfo(folder).absoluteFilePath()); injected) {
            if (error)
                *error = injected;
            return QString();
        }
    QString path;
    const int fd = createExclusive(QFileInfo(folder).absoluteFilePath(), &path, 0666);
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
    if (failureHook())
        if (const int injected = failureHook()(Step::Commit, QFileInfo(second).absoluteFilePath()); injected)
            return injected;
    if (::renameat2(AT_FDCWD, nativePath(first).constData(), AT_FDCWD, nativePath(second).constData(),
                    RENAME_EXCHANGE) != 0)
        return errno;
    return 0;
}

int SafeFile::moveIntoPlace(const QString &from, const QString &to)
{
    if (failureHook())
        if (const int injected = failureHook()(Step::Commit, QFileInfo(to).absoluteFilePath()); injected)
            return injected;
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

void SafeFile::setUnnamedAllowed(bool allowed)
{
    unnamedAllowed() = allowed;
}

void SafeFile::setFailure(std::function<int(Step, const QString &)> hook)
{
    failureHook() = std::move(hook);
}

QString SafeFile::reason() const
{
    if (m_error == tooLarge && m_limit)
        return m_limit->refusal(m_size);
    return errorText(m_error);
}

QString SafeFile::errorText(int error)
{
    if (error == notRegularFile)
        return QStringLiteral("not a regular file");
    if (error == tooLarge)
        return QStringLiteral("too large");
    return QString::fromLocal8Bit(std::strerror(error ? error : EIO));
}
