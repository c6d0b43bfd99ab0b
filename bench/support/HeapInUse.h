#pragma once
// The bytes the process heap holds in use: small blocks and mapped large
// ones, as glibc counts them. Benchmarks that state a structure's memory
// take it before and after building the structure on one thread.

#include <malloc.h>

namespace benchsupport
{
inline double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}
} // namespace benchsupport
