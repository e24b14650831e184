#pragma once

#include <QtGlobal>

// Memory about to be changed in place, made ready for it in one step.
namespace MemoryPages {

// Makes the pages that hold the bytes writable now, where the system can, leaving their content as it
// is. Pages written before the process started a child (as the desktop's session bus is started when
// there is none) stay shared with it until written again, and the first write to each one then costs a
// fault of its own: for the megabytes of a dictionary, longer than the rest of an edit.
void prepareForWriting(const void *data, qsizetype bytes);

} // namespace MemoryPages
