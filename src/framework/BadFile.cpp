/*
 * Renames an item that could not be read to the first free name among "<path>.bad",
 * "<path>.bad-2", … up to maxKept. The kernel is asked to refuse to replace an existing name;
 * where it cannot, the code checks the name first and then renames.
 */
#include "framework/BadFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace BadFile {

namespace {

QString fail(int *error, int value)
{
    if (error)
        *error = value;
    return QString();
}

} // namespace

QString keep(const QString &path, int *error)
{
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= maxKept; ++n) {
        const QString kept =
            path + QStringLiteral(".bad") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        const QByteArray to = QFile::encodeName(kept);
        // With RENAME_NOREPLACE, a taken name fails with EEXIST, so the loop goes on to the next
        // suffix.
        int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0
                         ? 0
                         : errno;
        if (result == EINVAL || result == ENOSYS) {
            // A file system that cannot refuse to replace: the name is looked at first.
            struct stat item;
            if (::lstat(to.constData(), &item) == 0)
                result = EEXIST;
            else if (errno != ENOENT)
                result = errno;
            else
                result = std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
        }
        if (result == 0) {
            if (error)
                *error = 0;
            return kept;
        }
        // Any failure other than a taken name ends the search at once, with that errno.
        if (result != EEXIST)
            return fail(error, result);
    }
    return fail(error, EEXIST);
}

} // namespace BadFile
