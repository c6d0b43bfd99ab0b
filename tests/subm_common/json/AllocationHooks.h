// The counting operator new and delete behind jsontest::AllocationMeter:
// included by exactly one unit of a program (they replace the library's own
// for the whole program). They allocate with malloc and free as the library
// does, and count only while a meter is alive on the thread. Left out under
// a sanitizer, which keeps its own allocator.

#include "AllocationMeter.h"

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>

#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    if (jsontest::AllocationMeter* meter = jsontest::AllocationMeter::Active())
        meter->Add(static_cast<std::int64_t>(malloc_usable_size(p)));
    return p;
}

void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    if (jsontest::AllocationMeter* meter = jsontest::AllocationMeter::Active())
        meter->Add(-static_cast<std::int64_t>(malloc_usable_size(p)));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
#endif
