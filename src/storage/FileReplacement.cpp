#include "storage/FileReplacement.h"

#include "framework/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace FileReplacement {

QString getTempFile(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return SafeFile::createTemporary(folder);
}

int swapFiles(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return first.isEmpty() ? ENOENT : EINVAL;
    const std::optional<FileRef> from = FolderItemToFSRef(first);
    if (!from)
        return ENOENT;
    const std::optional<FileRef> to = FolderItemToFSRef(second);
    if (!to)
        return SafeFile::moveIntoPlace(from->path, QFileInfo(second).absoluteFilePath());
    return SafeFile::exchange(from->path, to->path);
}

std::optional<FileRef> FolderItemToFSRef(const QString &item)
{
    if (item.isEmpty())
        return std::nullopt;
    const QString path = QFileInfo(item).absoluteFilePath();
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileRef{path, quint64(info.st_dev), quint64(info.st_ino)};
}

} // namespace FileReplacement
