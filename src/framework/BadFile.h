#pragma once

#include <QString>

// Keeps what stood under a file's name when it could not be read, out of the way of the file written
// in its place: the item itself (a file, a link, a FIFO, …) is renamed, never opened, to "<name>.bad",
// or to "<name>.bad-2", "<name>.bad-3", … when earlier ones are there, so that no file kept before is
// ever replaced.
namespace BadFile {

// The most names tried; that many kept files mean something else is wrong.
inline constexpr int maxKept = 1000;

// The name the item was kept under; an empty text, with *error set to the errno, when it could not be
// moved.
[[nodiscard]] QString keep(const QString &path, int *error = nullptr);

} // namespace BadFile
