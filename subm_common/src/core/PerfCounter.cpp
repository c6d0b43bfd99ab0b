#include "core/PerfCounter.h"

#include <ctime>
#include <limits>

namespace
{
constexpr uint64_t kPerfFrequency = 1000000000; // nanoseconds of the monotonic clock
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// a * b, or the largest value when the product does not fit.
uint64_t SaturatingMul(uint64_t a, uint64_t b)
{
    uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kMax : product;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kMax : sum;
}
} // namespace

namespace statdetail
{
uint64_t MsToTicks(uint64_t milliseconds, uint64_t frequency)
{
    // Whole seconds and the remainder separately: milliseconds * frequency
    // alone would overflow for long spans.
    const uint64_t whole = SaturatingMul(milliseconds / 1000, frequency);
    const uint64_t part = SaturatingMul(milliseconds % 1000, frequency) / 1000;
    return SaturatingAdd(whole, part);
}

uint64_t TicksToUnits(uint64_t ticks, uint64_t unitsPerSecond, uint64_t frequency)
{
    if (frequency == 0)
        return 0;
    // ticks * unitsPerSecond overflows after about five hours of nanosecond
    // ticks; split into whole seconds and the remainder instead.
    const uint64_t whole = SaturatingMul(ticks / frequency, unitsPerSecond);
    const uint64_t part = SaturatingMul(ticks % frequency, unitsPerSecond) / frequency;
    return SaturatingAdd(whole, part);
}

int64_t CounterToSteadyMilliseconds(uint64_t counter, uint64_t frequency)
{
    if (frequency == 0)
        return 0;
    constexpr uint64_t kNanosecondsPerSecond = 1000000000;
    uint64_t nanoseconds = 0;
    if (frequency == 10000000)
    {
        nanoseconds = counter * 100;
    }
    else
    {
        // Whole seconds and remainder converted separately, which keeps the
        // product from overflowing.
        const uint64_t whole = counter / frequency;
        const uint64_t part = counter % frequency;
        nanoseconds = whole * kNanosecondsPerSecond + part * kNanosecondsPerSecond / frequency;
    }
    return static_cast<int64_t>(nanoseconds / 1000000);
}

uint16_t Seed16(uint64_t counter)
{
    const uint32_t x = static_cast<uint32_t>(counter >> 32) ^ static_cast<uint32_t>(counter);
    return static_cast<uint16_t>((x & 0xFFFF) ^ (x >> 16));
}
} // namespace statdetail

uint64_t GetPerfCounter()
{
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    return static_cast<uint64_t>(now.tv_sec) * kPerfFrequency + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t GetPerfFrequency()
{
    // The monotonic clock counts nanoseconds; there is nothing to read.
    return kPerfFrequency;
}

uint64_t MsToPerfTicks(uint64_t milliseconds)
{
    return statdetail::MsToTicks(milliseconds, GetPerfFrequency());
}

uint64_t PerfTicksToMicroseconds(uint64_t ticks)
{
    return statdetail::TicksToUnits(ticks, 1000000, GetPerfFrequency());
}

uint64_t PerfTicksToMilliseconds(uint64_t ticks)
{
    return statdetail::TicksToUnits(ticks, 1000, GetPerfFrequency());
}

int64_t GetSteadyMilliseconds()
{
    return statdetail::CounterToSteadyMilliseconds(GetPerfCounter(), GetPerfFrequency());
}

uint16_t GetPerfCounterSeed16()
{
    return statdetail::Seed16(GetPerfCounter());
}
