/*
 * Limits and trims the C library's heaps where it offers the calls.
 */
#include "os/HeapArenas.h"

#include <malloc.h>

namespace os
{
bool BoundHeapArenas()
{
#ifdef M_ARENA_MAX
    return mallopt(M_ARENA_MAX, kHeapArenas) == 1;
#else
    return false;
#endif
}

bool ReturnFreeHeap()
{
#ifdef __GLIBC__
    (void)malloc_trim(0);
    // True even when malloc_trim found nothing to release.
    return true;
#else
    return false;
#endif
}
} // namespace os
