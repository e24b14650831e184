#include "framework/HeapKeeping.h"

#include <malloc.h>

namespace HeapKeeping {

bool keepFreedMemory()
{
    // Left alone, glibc hands the top of the heap back to the system after a large free and faults it in
    // again for the next allocation, and serves blocks above a threshold that moves with use from
    // mappings of their own. Printing a long clue frees and takes the same megabytes for every page (Qt's
    // PDF writer starts a compressed stream per page), and behind a large clue's heap that cost each page
    // two to three times its drawing. Up to 256 MB freed at the top stay in the heap, and blocks below
    // 64 MB come from it.
    const bool trim = mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1;
    const bool mapped = mallopt(M_MMAP_THRESHOLD, 64 << 20) == 1;
    return trim && mapped;
}

} // namespace HeapKeeping
