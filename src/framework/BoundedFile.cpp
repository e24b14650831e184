#include "framework/BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedFile {

namespace {

Result failed(Failure failure, int error = 0)
{
    Result result;
    result.failure = failure;
    result.error = error;
    return result;
}

// Closes the descriptor on every way out.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::function<int(const QString &)> &failureHook()
{
    static std::function<int(const QString &)> hook;
    return hook;
}

Result notRegular(const struct stat &item)
{
    return failed(Failure::NotRegular, S_ISDIR(item.st_mode) ? EISDIR : 0);
}

Result notOpened(int error)
{
    return failed(error == ENOENT || error == ENOTDIR ? Failure::NotFound : Failure::NotReadable, error);
}

} // namespace

void setFailure(std::function<int(const QString &path)> hook)
{
    failureHook() = std::move(hook);
}

QString groupedDigits(qint64 count)
{
    QString digits = QString::number(count);
    const qsizetype first = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

QString Limit::refusal(qint64 size) const
{
    return QStringLiteral("too large: %1 bytes, more than the %2 %3 may have")
        .arg(groupedDigits(size), groupedDigits(bytes), QLatin1String(kind));
}

QString Result::reason() const
{
    switch (failure) {
    case Failure::None:
        return QString();
    case Failure::NotFound:
        return QStringLiteral("not found");
    case Failure::NotRegular:
        return error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("not a regular file");
    case Failure::TooLarge:
        return QStringLiteral("too large");
    case Failure::NotReadable:
        return error ? QStringLiteral("not readable (%1)").arg(QString::fromLocal8Bit(std::strerror(error)))
                     : QStringLiteral("not readable");
    }
    return QString();
}

namespace {

// Opens the file at path for reading when it is a regular file of at most limit bytes; otherwise the
// failure. Anything else is refused before it is opened.
Result openRegular(const QString &path, qint64 limit, Descriptor &file, qint64 &size)
{
    if (path.isEmpty())
        return failed(Failure::NotFound, ENOENT);
    const QByteArray name = QFile::encodeName(path);
    // A device or a FIFO is never opened: opening one may act on the device or wait for a writer.
    struct stat before;
    if (::stat(name.constData(), &before) != 0)
        return notOpened(errno);
    if (!S_ISREG(before.st_mode))
        return notRegular(before);
    if (failureHook())
        if (const int error = failureHook()(path); error != 0)
            return notOpened(error);
    // O_NONBLOCK keeps open() from waiting on a FIFO put in the file's place meanwhile; it is cleared
    // once the file is known to be regular.
    file.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0)
        return notOpened(errno);
    struct stat info;
    if (::fstat(file.fd, &info) != 0)
        return failed(Failure::NotReadable, errno);
    if (!S_ISREG(info.st_mode))
        return notRegular(info);
    if (info.st_size > limit)
        return failed(Failure::TooLarge);
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failed(Failure::NotReadable, errno);
    size = info.st_size;
    return Result();
}

// What one read gives, taken again when a signal cut it short: -1 with errno on failure.
ssize_t readSome(int fd, char *into, qsizetype room)
{
    for (;;) {
        const ssize_t got = ::read(fd, into, size_t(room));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

Result read(const QString &path, qint64 limit)
{
    Descriptor file{-1};
    qint64 size = 0;
    if (Result opened = openRegular(path, limit, file, size); !opened.ok())
        return opened;

    // The size may change while reading: read to the end, but never past the limit.
    Result result;
    result.bytes.resize(qsizetype(size));
    qint64 filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled > limit)
                return failed(Failure::TooLarge);
            result.bytes.resize(qsizetype(std::min<qint64>(limit + 1, filled + 65536)));
            if (filled == result.bytes.size())
                return failed(Failure::TooLarge);
        }
        const ssize_t got = readSome(file.fd, result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0)
            return failed(Failure::NotReadable, errno);
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > limit)
        return failed(Failure::TooLarge);
    result.bytes.truncate(qsizetype(filled));
    return result;
}

Result readPieces(const QString &path, qint64 limit, const std::function<bool(QByteArrayView)> &take)
{
    Descriptor file{-1};
    qint64 size = 0;
    if (Result opened = openRegular(path, limit, file, size); !opened.ok())
        return opened;
    // One small buffer, read again and again: a large file costs no memory of its size.
    constexpr qsizetype piece = 64 * 1024;
    char buffer[piece];
    qint64 filled = 0;
    for (;;) {
        const ssize_t got = readSome(file.fd, buffer, piece);
        if (got < 0)
            return failed(Failure::NotReadable, errno);
        if (got == 0)
            break;
        filled += got;
        // The file may have grown since it was measured.
        if (filled > limit)
            return failed(Failure::TooLarge);
        if (!take(QByteArrayView(buffer, got)))
            break;
    }
    return Result();
}

} // namespace BoundedFile
