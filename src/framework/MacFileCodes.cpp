/*
 * Keeps the two codes as extended attributes through the xattr system calls. The path is encoded
 * once with QFile::encodeName, and each code is stored as UTF-8 under a fixed name.
 */
#include "framework/MacFileCodes.h"

#include <QFile>

#include <cerrno>
#include <sys/xattr.h>

namespace {

constexpr char typeAttribute[] = "user.mac.type";
constexpr char creatorAttribute[] = "user.mac.creator";

bool store(const QByteArray &path, const char *name, const QString &code)
{
    if (code.isEmpty())
        return ::removexattr(path.constData(), name) == 0 || errno == ENODATA;
    const QByteArray value = code.toUtf8();
    return ::setxattr(path.constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

QString load(const QString &path, const char *name)
{
    const QByteArray native = QFile::encodeName(path);
    // A value longer than this buffer makes getxattr fail, and the code then reads as empty.
    char buffer[256];
    const ssize_t size = ::getxattr(native.constData(), name, buffer, sizeof buffer);
    if (size <= 0)
        return QString();
    return QString::fromUtf8(buffer, size);
}

} // namespace

namespace MacFileCodes {

bool set(const QString &path, const QString &type, const QString &creator)
{
    const QByteArray native = QFile::encodeName(path);
    // Both stores run even when the first fails, so one code can be stored while the result is
    // false.
    const bool typeStored = store(native, typeAttribute, type);
    const bool creatorStored = store(native, creatorAttribute, creator);
    return typeStored && creatorStored;
}

QString type(const QString &path)
{
    return load(path, typeAttribute);
}

QString creator(const QString &path)
{
    return load(path, creatorAttribute);
}

} // namespace MacFileCodes
