/*
 * Converts performance-counter readings into 100-nanosecond, microsecond and millisecond times;
 * the Get functions only supply the current counter and frequency to the conversions.
 */
#include "rtp/RtpPerfTime.h"

#include "core/PerfCounter.h"

namespace Network
{
namespace
{
__extension__ typedef unsigned __int128 Wide;
} // namespace

std::uint64_t PerfTime100ns(std::uint64_t counter, std::uint64_t frequency)
{
    if (frequency == 0)
        return 0;
    // Multiplying first keeps the fraction of a second. In 64 bits the product would wrap once the
    // counter passed about 1.8e12, which a 1 GHz counter reaches in roughly half an hour.
    const Wide quotient = static_cast<Wide>(counter) * 10'000'000u / frequency;
    // Only a frequency below 10 MHz can take the result past 64 bits.
    return quotient > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(quotient);
}

std::uint64_t PerfTimeUs(std::uint64_t counter, std::uint64_t frequency)
{
    // Inherits the zero result and the upper limit from PerfTime100ns.
    return PerfTime100ns(counter, frequency) / 10;
}

std::uint64_t PerfTimeMs(std::uint64_t counter, std::uint64_t frequency)
{
    if (frequency == 0)
        return 0;
    return static_cast<std::uint64_t>(static_cast<double>(counter) / static_cast<double>(frequency) * 1000.0);
}

std::uint64_t GetPerfTimeUs()
{
    return PerfTimeUs(GetPerfCounter(), GetPerfFrequency());
}

std::uint64_t GetPerfTimeMs()
{
    return PerfTimeMs(GetPerfCounter(), GetPerfFrequency());
}

std::uint64_t GetPerfTime100ns()
{
    return PerfTime100ns(GetPerfCounter(), GetPerfFrequency());
}
} // namespace Network
