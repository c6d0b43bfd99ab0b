/*
 * Reads the system clock in 100-nanosecond ticks; the file-time reading is the same tick count
 * shifted by the fixed distance between the 1601 and 1970 epochs.
 */
#include "core/TimeUtils.h"

#include <chrono>

namespace
{
// 100-nanosecond units between 1601-01-01 and 1970-01-01.
constexpr uint64_t kFileTimeOf1970 = 116444736000000000ull;

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
} // namespace

int64_t GetTimeTicks()
{
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool GetSystemFileTime(uint64_t& fileTime)
{
    fileTime = static_cast<uint64_t>(GetTimeTicks()) + kFileTimeOf1970;
    return true;
}
