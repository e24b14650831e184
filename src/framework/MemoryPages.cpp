#include "framework/MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

namespace MemoryPages {

void prepareForWriting(const void *data, qsizetype bytes)
{
#ifdef MADV_POPULATE_WRITE
    if (!data || bytes <= 0)
        return;
    static const quintptr page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr first = quintptr(data) & ~(page - 1);
    const quintptr end = quintptr(data) + quintptr(bytes);
    // A kernel without it (before Linux 5.14) refuses; the first writes then fault as before.
    (void)::madvise(reinterpret_cast<void *>(first), std::size_t(end - first), MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace MemoryPages
