/*
 * Puts a file's new content in place of an old one step by step through SafeFile and the
 * platform's file references. getTempFile checks the folder before SafeFile creates the temporary
 * file. swapFiles resolves both paths through FolderItemToFSRef and then picks an exchange or a
 * move. FolderItemToFSRef turns a failed lookup into no value.
 */
#include "storage/FileReplacement.h"

#include "framework/SafeFile.h"
#include "platform/FSRef.h"
#include "platform/FSRefException.h"
#include "platform/FileManager.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace FileReplacement {

QString getTempFile(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return SafeFile::createTemporary(folder);
}

int swapFiles(const QString &first, const QString &second)
{
    // An empty first path gives ENOENT and an empty second gives EINVAL, before any lookup is
    // made.
    if (first.isEmpty() || second.isEmpty())
        return first.isEmpty() ? ENOENT : EINVAL;
    const std::optional<FileRef> from = FolderItemToFSRef(first);
    if (!from)
        return ENOENT;
    const std::optional<FileRef> to = FolderItemToFSRef(second);
    // A second path that gives no reference counts as absent, so the first file is moved to its
    // absolute path.
    if (!to)
        return SafeFile::moveIntoPlace(from->path, QFileInfo(second).absoluteFilePath());
    return SafeFile::exchange(from->path, to->path);
}

std::optional<FileRef> FolderItemToFSRef(const QString &item)
{
    if (item.isEmpty())
        return std::nullopt;
    try {
        const FSRef ref(item);
        FileRef file;
        if (!FileManager::decodeRef(*ref.GetFSRefStruct(), file.path, file.device, file.inode))
            return std::nullopt;
        return file;
    } catch (const FSRefException &) {
        return std::nullopt;
    }
}

} // namespace FileReplacement
