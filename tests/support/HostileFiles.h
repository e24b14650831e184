#pragma once

#include <QString>

// Files that must not be read as the program's own: each made at a path, reporting whether it worked.
namespace HostileFiles {

enum class Kind {
    Fifo,         // a named pipe nobody writes to: opening it for reading would wait forever
    DevZero,      // a link to /dev/zero: endless bytes
    DevUrandom,   // a link to /dev/urandom: endless bytes
    Folder,       // a folder
    Oversized,    // a regular file one byte larger than the given size, sparse so it costs no disk
    FolderLink,   // a link to a folder
    DanglingLink, // a link to nothing
    LinkLoop,     // a link to a link back to it
};

// Makes an item of the kind at path (whose folder must exist), replacing nothing.
[[nodiscard]] bool make(Kind kind, const QString &path, qint64 size = 0);

// What an earlier run may have left under the name an unreadable file is kept under: "file" (a regular
// file holding "first"), "link" (a link that leads nowhere) or "folder".
[[nodiscard]] bool makeEarlierKept(const QString &kind, const QString &path);

// Adds to a test's data table, whose columns are "kind" and "reason" (both QString), one row for each
// item a reader must refuse with the reason it gives: missing, fifo, zero, urandom, folder, dangling,
// loop, and oversized under the row name given.
void addRefusalRows(const char *oversizedRow);

} // namespace HostileFiles
