#pragma once
// System clock readings.

#include <cstdint>

// The current system time in 100-nanosecond units since 1970-01-01 UTC.
int64_t GetTimeTicks();

// The current system time as a count of 100-nanosecond units since
// 1601-01-01 UTC (the file-time epoch); always true.
bool GetSystemFileTime(uint64_t& fileTime);
