#include "dsp/IoRatioMeter.h"
#include "dsp/LevelConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Producer and consumer each move fixed blocks on their own clock; the
// simulation walks both clocks in time order, so the meter sees the calls
// as a stretch buffer's two sides would, without any real waiting.
struct ClockSide
{
    double rate;         // true frames per second of this side's clock
    std::uint32_t block; // frames per call
    double nextTime = 0.0;

    double Interval() const { return block / rate; }
};

struct ClockPhase
{
    double producerRate;
    double consumerRate;
    double seconds;
};

// Runs the phases one after the other (clock rates may change between
// them) and returns the meter's ratio at the end.
double Simulate(dsp::IoRatioMeter& meter, std::uint32_t producerBlock, std::uint32_t consumerBlock,
                const std::vector<ClockPhase>& phases)
{
    ClockSide producer{phases.front().producerRate, producerBlock};
    ClockSide consumer{phases.front().consumerRate, consumerBlock};
    double phaseEnd = 0.0;
    for (const ClockPhase& phase : phases)
    {
        producer.rate = phase.producerRate;
        consumer.rate = phase.consumerRate;
        phaseEnd += phase.seconds;
        while (producer.nextTime < phaseEnd || consumer.nextTime < phaseEnd)
        {
            if (producer.nextTime < consumer.nextTime)
            {
                meter.AddNumerator(producer.block);
                producer.nextTime += producer.Interval();
            }
            else
            {
                meter.AddDenominator(consumer.block);
                consumer.nextTime += consumer.Interval();
            }
        }
    }
    return meter.Ratio();
}

TEST(DspIoRatioMeter, FollowsSimulatedClocks)
{
    // The stretch buffers' settings: a window of 1000 s of frames in chunks
    // of at least 100 ms of the consumer's nominal rate.
    const struct
    {
        const char* name;
        std::uint64_t nominalRate;
        std::uint32_t producerBlock;
        std::uint32_t consumerBlock;
        std::vector<ClockPhase> phases;
    } cases[] = {
        {"producer 37 ppm fast", 48000, 240, 240, {{48000.0 * (1 + 37e-6), 48000.0, 1100}}},
        {"consumer 120 ppm fast, unequal blocks", 48000, 192, 256, {{48000.0, 48000.0 * (1 + 120e-6), 1100}}},
        {"44.1 kHz into 48 kHz", 48000, 147, 480, {{44100.0 * (1 - 80e-6), 48000.0, 1100}}},
        {"drift changes sign; the window forgets the old clock",
         48000,
         240,
         240,
         {{48000.0 * (1 + 200e-6), 48000.0, 600}, {48000.0 * (1 - 150e-6), 48000.0, 1200}}},
    };
    for (const auto& c : cases)
    {
        dsp::IoRatioMeter meter;
        meter.Setup(c.nominalRate, c.nominalRate * 1000, c.nominalRate / 10);
        const double measured = Simulate(meter, c.producerBlock, c.consumerBlock, c.phases);
        const ClockPhase& last = c.phases.back();
        EXPECT_NEAR(measured, last.producerRate / last.consumerRate, 1e-5) << c.name;
        // The ring keeps just the window: no more than one chunk beyond it.
        EXPECT_GE(meter.denominatorSum, meter.window) << c.name;
        EXPECT_LT(meter.denominatorSum, meter.window + meter.minChunk + c.consumerBlock) << c.name;
        EXPECT_LT(meter.count, meter.capacity) << c.name;
    }
}

TEST(DspIoRatioMeter, SetupSizesTheRing)
{
    const struct
    {
        std::uint64_t window;
        std::uint64_t minChunk;
        std::uint64_t capacity;
    } cases[] = {
        {48000ull * 1000, 4800, 10010},
        {44100ull * 1000, 4410, 10010},
        {1000, 300, 13},
        {0, 4800, 0},
        // A minimum chunk of 0 must not divide by zero; every chunk still
        // holds a frame, so one entry per window frame suffices.
        {50, 0, 60},
    };
    for (const auto& c : cases)
    {
        dsp::IoRatioMeter meter;
        meter.Setup(48000, c.window, c.minChunk);
        EXPECT_EQ(meter.capacity, c.capacity) << c.window << "/" << c.minChunk;
        EXPECT_EQ(meter.chunks.size(), c.capacity);
        EXPECT_EQ(meter.Ratio(), 1.0);
        EXPECT_EQ(meter.rate, 48000u);
    }
}

TEST(DspIoRatioMeter, ChunkIsCommittedByTheNextDenominatorCall)
{
    dsp::IoRatioMeter meter;
    meter.Setup(48000, 48000ull * 1000, 4800);
    std::vector<bool> committed;
    for (int i = 0; i < 6; ++i)
    {
        committed.push_back(meter.AddDenominator(960));
        EXPECT_FALSE(meter.AddNumerator(965));
    }
    EXPECT_EQ(committed, (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(meter.count, 1u);
    EXPECT_EQ(meter.numeratorSum, 4825u);
    EXPECT_EQ(meter.denominatorSum, 4800u);
    EXPECT_DOUBLE_EQ(meter.Ratio(), 4825.0 / 4800.0);
    // The committing call's frames and the numerator after it start the next chunk.
    EXPECT_EQ(meter.pendingDenominator, 960u);
    EXPECT_EQ(meter.pendingNumerator, 965u);
}

TEST(DspIoRatioMeter, IgnoredAndHeldCounts)
{
    dsp::IoRatioMeter meter;
    meter.Setup(48000, 48000, 100);
    // Numerator frames before the first denominator call are not counted.
    meter.AddNumerator(5000);
    EXPECT_EQ(meter.pendingNumerator, 0u);
    EXPECT_FALSE(meter.AddDenominator(0));
    EXPECT_EQ(meter.pendingDenominator, 0u);

    // Without numerator frames a complete chunk is not committed: the
    // denominator keeps growing until the other side moves.
    EXPECT_FALSE(meter.AddDenominator(200));
    EXPECT_FALSE(meter.AddDenominator(200));
    EXPECT_FALSE(meter.AddDenominator(200));
    EXPECT_EQ(meter.pendingDenominator, 600u);
    meter.AddNumerator(0);
    EXPECT_EQ(meter.pendingNumerator, 0u);
    meter.AddNumerator(630);
    EXPECT_TRUE(meter.AddDenominator(200));
    EXPECT_DOUBLE_EQ(meter.Ratio(), 630.0 / 600.0);

    // Clear keeps the settings and the ring storage but forgets the counts.
    meter.Clear();
    EXPECT_EQ(meter.Ratio(), 1.0);
    EXPECT_EQ(meter.capacity, 48000u / 100 + 10);
    EXPECT_EQ(meter.chunks.size(), meter.capacity);
    EXPECT_EQ(meter.pendingDenominator, 0u);
    meter.AddNumerator(10);
    EXPECT_EQ(meter.pendingNumerator, 0u);
}

TEST(DspIoRatioMeter, WindowTrimsTheOldestChunks)
{
    const struct
    {
        const char* name;
        std::uint64_t window;
        std::uint64_t minChunk;
        std::uint64_t chunksKept;
    } cases[] = {
        // A window below the minimum chunk keeps only the newest chunk.
        {"window below chunk", 500, 1000, 1},
        // 1000-frame chunks against a 2500-frame window: the newest three
        // cover it; dropping one more would leave 2000 < 2500.
        {"three cover the window", 2500, 1000, 3},
        {"exact cover", 3000, 1000, 3},
        // Window 0: no ring, sums only grow.
        {"no window", 0, 1000, 0},
    };
    for (const auto& c : cases)
    {
        dsp::IoRatioMeter meter;
        meter.Setup(48000, c.window, c.minChunk);
        // Chunk k (1-based) has 1000 denominator frames and 1000 + k numerator frames.
        meter.AddDenominator(1000);
        const int chunks = 8;
        for (int k = 1; k <= chunks; ++k)
        {
            meter.AddNumerator(static_cast<std::uint32_t>(1000 + k));
            ASSERT_TRUE(meter.AddDenominator(1000)) << c.name;
        }
        EXPECT_EQ(meter.count, c.chunksKept) << c.name;
        const std::uint64_t summed = c.chunksKept == 0 ? chunks : c.chunksKept;
        std::uint64_t numerator = 0;
        for (std::uint64_t k = chunks - summed + 1; k <= static_cast<std::uint64_t>(chunks); ++k)
            numerator += 1000 + k;
        EXPECT_EQ(meter.numeratorSum, numerator) << c.name;
        EXPECT_EQ(meter.denominatorSum, summed * 1000) << c.name;
    }
}

TEST(DspLevel, DecibelsToGain)
{
    const struct
    {
        double db;
        double gain;
    } cases[] = {{0.0, 1.0}, {-6.0, 0.50118723362727224}, {20.0, 10.0}, {-50.0, 0.0031622776601683794}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(dsp::DbToGain(c.db), c.gain, 1e-15 * c.gain) << c.db;
        const float single = dsp::DbToGain(static_cast<float>(c.db));
        // The float form computes in single precision, so it may differ from
        // the double result by a few float steps but must match the float power.
        EXPECT_EQ(single, std::pow(10.0f, static_cast<float>(c.db) * 0.05f)) << c.db;
        EXPECT_NEAR(single, c.gain, 4e-7 * c.gain) << c.db;
    }
}
} // namespace
