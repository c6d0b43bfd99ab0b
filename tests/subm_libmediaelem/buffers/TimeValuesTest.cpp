// Sample positions and media timestamps: conversions between rates and time
// bases round the documented way, failures leave the value as it was, and
// out-of-range seconds are refused instead of converted.

#include "buffers/MediaTimestamp.h"
#include "buffers/SamplePosition.h"
#include "audiodevs/TimeBaseRescale.h"
#include "core/Fraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using media::MediaTimestamp;
using media::SamplePosition;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SamplePosition, ToTimeUnitsRoundsUp)
{
    struct Case
    {
        int64_t count;
        uint32_t freq;
        int64_t micro;
        int64_t milli;
    };
    const std::vector<Case> cases = {
        {48000, 48000, 1000000, 1000},
        {1, 48000, 21, 1},   // 20.83 us, 0.0208 ms
        {-1, 48000, -20, 0}, // toward plus infinity on the negative side
        {441, 44100, 10000, 10},
        {1, 0, 0, 0},                  // unset frequency
        {kMax, 8000, 0, kMax / 8 + 1}, // microseconds do not fit: 0
        {kMax, 1000, 0, kMax},
        {kMin + 1, 2000000000, (kMin + 1) / 2000, (kMin + 1) / 2000000}, // truncation is the ceiling below 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " at " + std::to_string(c.freq));
        const SamplePosition position(c.count, c.freq);
        EXPECT_EQ(position.ToMicroseconds(), c.micro);
        EXPECT_EQ(position.ToMilliseconds(), c.milli);
    }
}

// Small counts take a short path; it must give the exact rescaling's result
// on both sides of where it stops (the largest count whose product with the
// units fits), for both signs, remainders and exact multiples.
TEST(SamplePosition, ToTimeUnitsAgreesWithTheExactRescalingAcrossTheShortPath)
{
    const auto exact = [](int64_t count, uint32_t freq, uint32_t units)
    {
        int64_t result = 0;
        return RescaleByRatio(count, Fraction{1, freq}, Fraction{1, units}, result, RescaleRounding::Up) ? result : 0;
    };
    std::vector<int64_t> counts = {0, 1, -1, 47999, 48000, 48001, -47999, -48000, -48001, 1234567891011};
    for (const int64_t edge : {kMax / 1000000, kMax / 1000})
        for (const int64_t d : {-2, -1, 0, 1, 2})
        {
            counts.push_back(edge + d);
            counts.push_back(-(edge + d));
        }
    counts.push_back(kMax);
    counts.push_back(kMin);
    for (const uint32_t freq : {1u, 7u, 8000u, 44100u, 48000u, 1000000u, 4294967295u})
        for (const int64_t count : counts)
        {
            SCOPED_TRACE(std::to_string(count) + " at " + std::to_string(freq));
            const SamplePosition position(count, freq);
            EXPECT_EQ(position.ToMicroseconds(), exact(count, freq, 1000000));
            EXPECT_EQ(position.ToMilliseconds(), exact(count, freq, 1000));
        }
}

TEST(SamplePosition, ToSecondsAndSetSeconds)
{
    EXPECT_DOUBLE_EQ(SamplePosition(24000, 48000).ToSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(SamplePosition(-16000, 16000).ToSeconds(), -1.0);
    EXPECT_EQ(SamplePosition(5, 0).ToSeconds(), 0.0);

    struct Case
    {
        double seconds;
        uint32_t freq;
        bool ok;
        int64_t count; // the count afterwards; 777 is the starting count
    };
    const std::vector<Case> cases = {
        {1.5, 48000, true, 72000},
        {-0.00003, 48000, true, -1}, // -1.44 truncates toward zero
        {0.00003, 48000, true, 1},
        {2.0, 0, false, 777},
        {kNaN, 48000, false, 777},
        {kInf, 48000, false, 777},
        {-kInf, 48000, false, 777},
        {1e300, 48000, false, 777},
        {-1e300, 48000, false, 777},
        {9223372036854775808.0 / 48000.0, 48000, false, 777}, // exactly 2^63 samples
        {-9223372036854775808.0 / 1.0, 1, true, kMin},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.freq));
        SamplePosition position(777, c.freq);
        EXPECT_EQ(position.SetSeconds(c.seconds), c.ok);
        EXPECT_EQ(position.count.Get(), c.count);
        EXPECT_EQ(position.sampleFreq, c.freq);
    }
}

TEST(SamplePosition, AssignRescaledRoundsDownAndKeepsOwnRate)
{
    struct Case
    {
        int64_t otherCount;
        uint32_t otherFreq;
        uint32_t ownFreq;
        bool ok;
        int64_t count; // 777 is the starting count
    };
    const std::vector<Case> cases = {
        {48000, 48000, 16000, true, 16000},  {-1, 48000, 16000, true, -1}, // floor of -1/3
        {2, 48000, 16000, true, 0},          {-3, 48000, 16000, true, -1},
        {123, 44100, 44100, true, 123}, // equal rates copy
        {1, 44100, 48000, true, 1},     // 1.088 rounds down
        {5, 0, 48000, false, 777},           {5, 48000, 0, false, 777},
        {kMax, 8000, 48000, false, 777}, // overflow leaves the count
        {kMax, 48000, 8000, true, kMax / 6}, {kMin, 48000, 8000, true, kMin / 6 - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.otherCount) + " at " + std::to_string(c.otherFreq) + " into " +
                     std::to_string(c.ownFreq));
        SamplePosition position(777, c.ownFreq);
        EXPECT_EQ(position.AssignRescaled(SamplePosition(c.otherCount, c.otherFreq)), c.ok);
        EXPECT_EQ(position.count.Get(), c.count);
        EXPECT_EQ(position.sampleFreq, c.ownFreq);
    }
}

TEST(SamplePosition, AssignFromTimestamp)
{
    struct Case
    {
        MediaTimestamp timestamp;
        uint32_t ownFreq;
        bool ok;
        int64_t count;
    };
    const std::vector<Case> cases = {
        {{90000, {1, 90000}}, 48000, true, 48000}, {{1, {1, 90000}}, 48000, true, 0}, // 0.53 rounds down
        {{-1, {1, 90000}}, 48000, true, -1},                                          // -0.53 rounds down
        {{3, {1001, 30000}}, 30000, true, 3003},   {{5, {0, 90000}}, 48000, false, 777},
        {{5, {1, 0}}, 48000, false, 777},          {{5, {1, 90000}}, 0, false, 777},
        {{kMax, {1, 1}}, 48000, false, 777},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.timestamp.ticks) + " ticks into " + std::to_string(c.ownFreq));
        SamplePosition position(777, c.ownFreq);
        EXPECT_EQ(position.AssignFromTimestamp(c.timestamp), c.ok);
        EXPECT_EQ(position.count.Get(), c.count);
    }
}

TEST(SamplePosition, PlusAndClear)
{
    const SamplePosition sum = SamplePosition(100, 8000) + media::SampleCounter(-250);
    EXPECT_EQ(sum, SamplePosition(-150, 8000));
    SamplePosition position(5, 8000);
    position.Clear();
    EXPECT_EQ(position, SamplePosition(0, 0));
}

TEST(MediaTimestamp, ToMicrosecondsAndSeconds)
{
    struct Case
    {
        MediaTimestamp timestamp;
        int64_t micro;
        double seconds;
    };
    const std::vector<Case> cases = {
        {{90000, {1, 90000}}, 1000000, 1.0},
        {{1, {1, 90000}}, 12, 1.0 / 90000}, // 11.1 us rounds up
        {{-1, {1, 90000}}, -11, -1.0 / 90000},
        {{3, {1001, 30000}}, 100100, 3 * (1001.0 / 30000)},
        {{5, {0, 1}}, 0, 0.0},
        {{5, {1, 0}}, 0, 0.0},
        {{kMax, {1, 1}}, 0, 9223372036854775807.0}, // microseconds do not fit
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.timestamp.ticks));
        EXPECT_EQ(c.timestamp.ToMicroseconds(), c.micro);
        EXPECT_DOUBLE_EQ(c.timestamp.ToSeconds(), c.seconds);
    }
}

TEST(MediaTimestamp, AssignRescaled)
{
    struct Case
    {
        MediaTimestamp other;
        Fraction own;
        bool ok;
        int64_t ticks; // 777 is the starting value
    };
    const std::vector<Case> cases = {
        {{90000, {1, 90000}}, {1, 1000}, true, 1000},
        {{-1, {1, 90000}}, {1, 1000}, true, -1}, // floor
        {{1, {1, 90000}}, {1, 1000}, true, 0},
        {{kMin, {1, 90000}}, {2, 180000}, true, kMin}, // equal ratios copy
        {{5, {1, 90000}}, {0, 1000}, false, 777},
        {{5, {0, 90000}}, {1, 1000}, false, 777},
        {{kMax, {1, 1000}}, {1, 90000}, false, 777},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.other.ticks) + " into " + std::to_string(c.own.numerator) + "/" +
                     std::to_string(c.own.denominator));
        MediaTimestamp timestamp(777, c.own);
        EXPECT_EQ(timestamp.AssignRescaled(c.other), c.ok);
        EXPECT_EQ(timestamp.ticks, c.ticks);
        EXPECT_TRUE(IsSameRatio(timestamp.timeBase, c.own) && timestamp.timeBase.numerator == c.own.numerator);
    }
}

TEST(MediaTimestamp, AssignFromSamplePositionAndSetSeconds)
{
    struct PositionCase
    {
        SamplePosition position;
        Fraction own;
        bool ok;
        int64_t ticks;
    };
    const std::vector<PositionCase> positions = {
        {{48000, 48000}, {1, 90000}, true, 90000}, {{-1, 48000}, {1, 90000}, true, -2}, // -1.875 rounds down
        {{1, 48000}, {1, 90000}, true, 1},         {{5, 0}, {1, 90000}, false, 777},
        {{5, 48000}, {0, 90000}, false, 777},      {{kMax, 1}, {1, 90000}, false, 777},
    };
    for (const PositionCase& c : positions)
    {
        SCOPED_TRACE(std::to_string(c.position.count.Get()) + " at " + std::to_string(c.position.sampleFreq));
        MediaTimestamp timestamp(777, c.own);
        EXPECT_EQ(timestamp.AssignFromSamplePosition(c.position), c.ok);
        EXPECT_EQ(timestamp.ticks, c.ticks);
    }

    struct SecondsCase
    {
        double seconds;
        Fraction own;
        bool ok;
        int64_t ticks;
    };
    const std::vector<SecondsCase> seconds = {
        {2.5, {1, 90000}, true, 225000}, {-0.5, {1, 3}, true, -1}, // -1.5 truncates toward zero
        {1.0, {0, 3}, false, 777},       {1.0, {1, 0}, false, 777},      {kNaN, {1, 90000}, false, 777},
        {kInf, {1, 90000}, false, 777},  {1e20, {1, 90000}, false, 777},
    };
    for (const SecondsCase& c : seconds)
    {
        SCOPED_TRACE(std::to_string(c.seconds));
        MediaTimestamp timestamp(777, c.own);
        EXPECT_EQ(timestamp.SetSeconds(c.seconds), c.ok);
        EXPECT_EQ(timestamp.ticks, c.ticks);
    }
}
} // namespace
