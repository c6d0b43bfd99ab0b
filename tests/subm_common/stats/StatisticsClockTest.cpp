#include "core/PerfCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace
{
constexpr uint64_t kClockMax = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kClockNs = 1000000000;  // the monotonic clock's frequency
constexpr uint64_t kWin = 10000000;   // a 10 MHz counter
constexpr uint64_t kTsc = 3000000000; // a 3 GHz counter

struct UnitsCase
{
    uint64_t ticks;
    uint64_t unitsPerSecond;
    uint64_t frequency;
    uint64_t expected;
};

TEST(StatsClock, TicksToUnitsIsExactWithoutOverflow)
{
    const UnitsCase cases[] = {
        {0, 1000000, kClockNs, 0},
        {999, 1000000, kClockNs, 0},     // below one microsecond
        {1999, 1000000, kClockNs, 1},    // rounded down
        {15, 1000000, kWin, 1},     // 1.5 us at 10 MHz
        {1234567, 1000, kWin, 123}, // 123.4567 ms
        // 20 hours of nanoseconds: ticks * 1,000,000 alone would overflow.
        {72000ull * kClockNs, 1000000, kClockNs, 72000000000ull},
        {72000ull * kClockNs + 999999999, 1000, kClockNs, 72000999},
        // The whole range: exactly ticks / 1000.
        {kClockMax, 1000000, kClockNs, kClockMax / 1000},
        {kClockMax, 1000, kClockNs, kClockMax / 1000000},
        // A frequency of 0 (counter unreadable) converts to 0.
        {12345, 1000000, 0, 0},
        // A result that cannot be represented saturates.
        {kClockMax, 1000000, 1, kClockMax},
    };
    for (const UnitsCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks, " << c.unitsPerSecond << "/s, f=" << c.frequency);
        EXPECT_EQ(statdetail::TicksToUnits(c.ticks, c.unitsPerSecond, c.frequency), c.expected);
    }
}

TEST(StatsClock, MsToTicksIsExactWithoutOverflow)
{
    const UnitsCase cases[] = {
        // {milliseconds, -, frequency, expected}
        {0, 0, kClockNs, 0},
        {1500, 0, kClockNs, 1500000000ull},
        {7, 0, kWin, 70000},
        {1001, 0, 3, 3}, // 3.003 ticks rounded down
        {1, 0, 3, 0},
        // 300 years of milliseconds in nanoseconds fits; ms * frequency does not.
        {9467280000000ull, 0, kClockNs, 9467280000000000000ull},
        {kClockMax, 0, kClockNs, kClockMax}, // saturates
    };
    for (const UnitsCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ticks << " ms, f=" << c.frequency);
        EXPECT_EQ(statdetail::MsToTicks(c.ticks, c.frequency), c.expected);
    }
}

TEST(StatsClock, SteadyMillisecondsOfBothConversionBranches)
{
    struct Case
    {
        uint64_t counter;
        uint64_t frequency;
        int64_t expected;
    };
    const Case cases[] = {
        {12345678, kWin, 1234},     // the 10 MHz branch: counter * 100 ns
        {5007000000ull, kClockNs, 5007}, // nanoseconds
        {5007999999ull, kClockNs, 5007},
        // 115 days of a 3 GHz counter: counter * 1e9 would overflow.
        {kTsc * 10000000ull + kTsc / 2, kTsc, 10000000500ll},
        {123456, 0, 0}, // unknown frequency
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.counter << " @ " << c.frequency);
        EXPECT_EQ(statdetail::CounterToSteadyMilliseconds(c.counter, c.frequency), c.expected);
    }
}

TEST(StatsClock, Seed16MixesAllFourWords)
{
    EXPECT_EQ(statdetail::Seed16(0), 0);
    EXPECT_EQ(statdetail::Seed16(0x1234567889ABCDEFull), 0x0008);
    EXPECT_EQ(statdetail::Seed16(0x00000001FFFF0000ull), 0xFFFE);
    // Each 16-bit word alone passes through.
    EXPECT_EQ(statdetail::Seed16(0xABCD000000000000ull), 0xABCD);
    EXPECT_EQ(statdetail::Seed16(0x000000000000ABCDull), 0xABCD);
}

TEST(StatsClock, LiveCounterIsMonotonicNanoseconds)
{
    EXPECT_EQ(GetPerfFrequency(), kClockNs);
    const uint64_t first = GetPerfCounter();
    const uint64_t second = GetPerfCounter();
    EXPECT_NE(first, 0u);
    EXPECT_LE(first, second);

    // The steady milliseconds are those of the standard steady clock.
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    const int64_t before = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    const int64_t ours = GetSteadyMilliseconds();
    const int64_t after = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, ours);
    EXPECT_LE(ours, after);

    EXPECT_EQ(MsToPerfTicks(1500), 1500000000u);
    EXPECT_EQ(PerfTicksToMicroseconds(MsToPerfTicks(1500)), 1500000u);
    EXPECT_EQ(PerfTicksToMilliseconds(MsToPerfTicks(86400000)), 86400000u);
}
} // namespace
