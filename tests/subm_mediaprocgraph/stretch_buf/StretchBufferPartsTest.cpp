/*
 * Drives the building blocks of a stretch buffer one at a time with known input and compares the
 * results with values worked out separately. The median filter is held against a plain sort, and
 * the fill level statistics are fed a fixed number of calls. The two sample stores are written and
 * emptied so that a half swap or a wrap of the storage falls in the middle of the test. The tests
 * share no state, because each one builds its own objects.
 */
#include "stretch_buf/FillLevelStatistics.h"
#include "stretch_buf/MedianFilter.h"
#include "stretch_buf/SampleRingBuffer.h"
#include "stretch_buf/SwapAudioBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Sorts a copy and takes the middle, or the mean of the two middle values for an even count: {1,
// 2, 3, 10} gives 2.5. The input must not be empty, since the even branch reads the element at n /
// 2 - 1.
double BruteMedian(std::deque<double> values)
{
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

TEST(MedianFilterTest, FollowsTheSlidingMedianOfRandomInput)
{
    // Windows of odd and even size, values with many repeats (where a
    // sorted store removes the wrong entry most easily) and spread ones.
    struct Case
    {
        std::size_t window;
        int distinctValues;
    };
    for (const Case& c : {Case{1, 3}, Case{2, 5}, Case{10, 4}, Case{11, 1000}, Case{100, 7}})
    {
        media::MedianFilter filter;
        filter.Init(c.window, 0.5);
        // The reference starts full of the Init value, because the filter has to answer as if its
        // window had already been filled with 0.5. With window 10, nine of those values still
        // count after the first push.
        std::deque<double> reference(c.window, 0.5);
        // The seed depends on the case alone, so a failing step comes back on the next run;
        // Case{10, 4} seeds with 314.
        std::mt19937 random(static_cast<unsigned>(c.window * 31 + c.distinctValues));
        std::uniform_int_distribution<int> pick(0, c.distinctValues - 1);
        for (int i = 0; i < 2000; ++i)
        {
            // Multiples of 0.25 are exact in binary, so repeated values are truly equal. Three
            // distinct values give -1.0, -0.75 and -0.5.
            const double value = pick(random) * 0.25 - 1.0;
            filter.Push(value);
            reference.pop_front();
            reference.push_back(value);
            ASSERT_DOUBLE_EQ(filter.GetMedian(), BruteMedian(reference)) << "window " << c.window << " step " << i;
        }
    }
}

TEST(MedianFilterTest, ResetRefillsAndNonFiniteValuesAreIgnored)
{
    media::MedianFilter filter;
    EXPECT_EQ(filter.GetMedian(), 0.0);
    filter.Push(5.0); // never initialised: ignored
    EXPECT_EQ(filter.GetCount(), 0u);

    filter.Init(4, 2.0);
    filter.Push(std::numeric_limits<double>::quiet_NaN());
    filter.Push(std::numeric_limits<double>::infinity());
    EXPECT_EQ(filter.GetMedian(), 2.0);
    EXPECT_EQ(filter.GetMean(), 2.0);
    // Three pushes leave one 2.0 in the window of four. Sorted it is 2, 10, 10, 10, so the median
    // is already 10 while the mean would be 8.
    filter.Push(10.0);
    filter.Push(10.0);
    filter.Push(10.0);
    EXPECT_EQ(filter.GetMedian(), 10.0);
    filter.Reset(-1.0);
    EXPECT_EQ(filter.GetCount(), 4u);
    EXPECT_EQ(filter.GetMedian(), -1.0);
}

TEST(FillLevelStatisticsTest, WindowCoversOneSecondOfCallsAndMedianTakesOneMeanPerSecond)
{
    media::FillLevelStatistics stats;
    stats.Init(100); // 100 Hz: the window holds the last 100 calls
    // Calls 51 to 150 add 10, so the 1000s have left the window and the mean is exactly 10, while
    // the total still counts 150 calls.
    for (int i = 0; i < 150; ++i)
        stats.Add(i < 50 ? 1000 : 10, 1);
    EXPECT_EQ(stats.GetEntries(), 100u);
    EXPECT_DOUBLE_EQ(stats.GetMean(), 10.0);
    EXPECT_EQ(stats.GetTotal(), 150u);
    // One mean went into the ten-slot median (at call 101, mean 1000 x 49 +
    // 10 x 51 over 100); nine zeros keep the median at 0.
    EXPECT_EQ(stats.GetMedian(), 0.0);
    // Ten more seconds push ten more means. The first still mixes 10s with 48s, but the other nine
    // are 48, so both middle slots hold 48.
    for (int i = 0; i < 100 * 10; ++i)
        stats.Add(48, 1);
    EXPECT_DOUBLE_EQ(stats.GetMedian(), 48.0);
    stats.Reset();
    EXPECT_EQ(stats.GetEntries(), 0u);
    EXPECT_EQ(stats.GetMean(), 0.0);
    EXPECT_EQ(stats.GetMedian(), 0.0);
}

TEST(SwapAudioBufferTest, TakesWhatFitsAndFlipsHalves)
{
    media::SwapAudioBuffer swap;
    swap.Configure(2, 4); // 8 samples per half
    const std::vector<float> input{1, 2, 3, 4, 5, 6};
    // Write counts frames, so 3 means six samples. The next call offers two frames with room for
    // one: it stores the first and still returns false.
    EXPECT_TRUE(swap.Write(input.data(), 3));
    // Only one more frame fits.
    EXPECT_FALSE(swap.Write(input.data(), 2));
    // The pointer leads into the buffer's own storage, which is why it can be read again after the
    // next write.
    auto [data, frames] = swap.TakeFilled();
    ASSERT_EQ(frames, 4u);
    EXPECT_EQ(std::vector<float>(data, data + 8), (std::vector<float>{1, 2, 3, 4, 5, 6, 1, 2}));

    // The taken half stays intact while the other one fills.
    EXPECT_TRUE(swap.WriteWith(
        [](float* area, const media::SampleCounter& count, const media::SampleCounter& offset,
           media::AudioChannelPlacement placement, std::optional<std::size_t> channel) {
            EXPECT_EQ(offset.Get(), 0);
            EXPECT_EQ(placement, media::AudioChannelPlacement::Interleaved);
            EXPECT_FALSE(channel.has_value());
            std::fill_n(area, count.Get() * 2, 9.0f);
        },
        1));
    EXPECT_EQ(data[0], 1.0f);
    auto [next, nextFrames] = swap.TakeFilled();
    ASSERT_EQ(nextFrames, 1u);
    EXPECT_EQ(next[1], 9.0f);

    media::SwapAudioBuffer unconfigured;
    EXPECT_FALSE(unconfigured.Write(input.data(), 1));
    EXPECT_EQ(unconfigured.TakeFilled().second, 0u);
}

TEST(SampleRingBufferTakeTest, TakeAndWriteWithWrapAroundTheStorageEnd)
{
    media::SampleRingBuffer ring;
    ring.Reserve(8);
    const std::vector<float> first{1, 2, 3, 4, 5, 6};
    ring.Write(first.data(), 6);
    std::vector<float> out(4);
    EXPECT_EQ(ring.Take(out.data(), 4), 4u);
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4}));

    // Write 5 samples at position 6: two parts, 6..7 and 0..2.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> parts;
    float next = 7;
    ring.WriteWith(
        [&](float* part, std::uint64_t length, std::uint64_t offset) {
            parts.emplace_back(length, offset);
            for (std::uint64_t i = 0; i < length; ++i)
                part[i] = next++;
        },
        5);
    // Each pair is the length and the offset within the request, not the storage position.
    EXPECT_EQ(parts, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{2, 0}, {3, 2}}));
    // Two samples left plus five new ones fit in eight, so the ring wrapped instead of growing.
    EXPECT_EQ(ring.GetCapacity(), 8u);
    std::vector<float> all(10, -1.0f);
    EXPECT_EQ(ring.Take(all.data(), 10), 7u);
    EXPECT_EQ(std::vector<float>(all.begin(), all.begin() + 7), (std::vector<float>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(ring.GetCount(), 0u);
    EXPECT_EQ(ring.Take(all.data(), 1), 0u);
}
} // namespace
