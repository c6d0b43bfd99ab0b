#pragma once
// Times for RTP timing from the performance counter (GetPerfCounter). Each
// gives 0 while the counter's frequency is unknown; the products are taken
// in 128 bits, so no counter value overflows them.

#include <cstdint>

namespace Network
{
// Microseconds: counter x 10,000,000 / frequency, then / 10.
std::uint64_t GetPerfTimeUs();
// Milliseconds: counter / frequency x 1000 in double, truncated.
std::uint64_t GetPerfTimeMs();
// 100-nanosecond units: counter x 10,000,000 / frequency.
std::uint64_t GetPerfTime100ns();

// The same for a given counter value and frequency.
std::uint64_t PerfTimeUs(std::uint64_t counter, std::uint64_t frequency);
std::uint64_t PerfTimeMs(std::uint64_t counter, std::uint64_t frequency);
std::uint64_t PerfTime100ns(std::uint64_t counter, std::uint64_t frequency);
} // namespace Network
