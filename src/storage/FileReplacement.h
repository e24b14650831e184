#pragma once

#include <QString>
#include <optional>

// The three steps by which a file is replaced in place: a temporary file in the target's folder
// (getTempFile), the exchange of the two files (swapFiles), then deleting the temporary file, which
// holds the old content afterwards. SafeFile does all of it in one go; these serve callers that write
// the temporary file themselves.
namespace FileReplacement {

// Where a file is: what a file reference (FSRef) records of an existing item, its device and inode
// numbers and the path that reaches it.
struct FileRef
{
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
};

// Creates an empty temporary file with a fresh hidden name (".Temp" and a number) in the folder and
// gives its path; an existing file is never touched. Empty when the folder is absent, is not a
// folder or takes no new file.
[[nodiscard]] QString getTempFile(const QString &folder);

// Puts the first file (the new content) in place of the second: the two are exchanged when both
// exist, the first is renamed to the second's name when the second does not exist. Gives 0 on
// success, otherwise the errno of the failure (ENOENT when the first file is absent).
[[nodiscard]] int swapFiles(const QString &first, const QString &second);

// The identity of an existing item, read from its file reference; none for an absent or missing item.
[[nodiscard]] std::optional<FileRef> FolderItemToFSRef(const QString &item);

} // namespace FileReplacement
