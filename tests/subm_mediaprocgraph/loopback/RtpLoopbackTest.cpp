// The RTP audio path end to end in simulated time (SimulatedRtpLoop.h):
// a sine crosses a sender, a seeded network shaper and the stretch receiver
// and must come out whole, at its level and frequency, with the buffer
// holding its target.

#include "SimulatedRtpLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace mediatest;
using Network::RtpInQueueEvent;

constexpr int kTargetMs = 80;
constexpr std::uint32_t kRate = kLoopRate;
constexpr double kTone = kLoopTone;
constexpr double kPi = kLoopPi;
using Case = LoopCase;
using Codec = LoopCodec;

// The reorder window follows the target (eight packets of 10 ms here); a
// lost packet holds the later ones only until the buffer would run dry,
// then it is concealed and they go in. The 10 ms of jitter with 2 % loss,
// duplicates, swaps and one sequence jump stay within the target.

class RtpLoopbackTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(RtpLoopbackTest, SineArrivesWholeAndTheBufferHoldsItsTarget)
{
    const Case& c = GetParam();
    const LoopOutcome o = RunLoop(c);
    ASSERT_TRUE(o.failure.empty()) << o.failure;
    ASSERT_GT(o.tail.size(), static_cast<std::size_t>(kRate));

    // Level: the output's RMS against the signal's over the same span.
    double outEnergy = 0, inEnergy = 0;
    for (std::size_t i = 0; i < o.tail.size(); ++i)
    {
        outEnergy += double{o.tail[i]} * o.tail[i];
        const double x = LoopSignal(o.tailTimes[i]);
        inEnergy += x * x;
    }
    const double levelDb = 10 * std::log10(outEnergy / inEnergy);
    EXPECT_NEAR(levelDb, 0.0, 0.5) << c.name;

    // Frequency: the strongest line between 900 and 1100 Hz over the last
    // second, in steps of 1 Hz.
    const std::size_t span = kRate;
    const std::size_t from = o.tail.size() - span;
    double peak = 0.0, peakPower = -1.0;
    for (double f = 900.0; f <= 1100.0; f += 1.0)
    {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < span; ++i)
        {
            const double phase = 2 * kPi * f * static_cast<double>(i) / kRate;
            re += o.tail[from + i] * std::cos(phase);
            im += o.tail[from + i] * std::sin(phase);
        }
        if (re * re + im * im > peakPower)
            peakPower = re * re + im * im, peak = f;
    }
    EXPECT_NEAR(peak, kTone, 1.0) << c.name;

    // Correlation with what was sent, at the measured delay, in short
    // windows (the delay moves slowly while the clocks drift).
    const auto [delay, corr] = BestDelay(o);
    EXPECT_GT(corr, 0.9) << c.name << " delay " << delay;
    RecordProperty("delay_ms", std::to_string(delay * 1000.0));
    RecordProperty("correlation", std::to_string(corr));
    RecordProperty("level_db", std::to_string(levelDb));
    RecordProperty("fill_ms", std::to_string(o.meanFillMs));
    EXPECT_GT(delay, 0.0) << c.name;

    if (c.kind == 1)
    {
        EXPECT_EQ(o.notRunningPulls, 0) << c.name;
        // The control law leaves about drift x 60 s (12 ms at 200 ppm). It
        // works off a deviation over about a minute, so only the long runs
        // have settled (a restart drops the push that meets it).
        if (c.seconds >= 600)
        {
            EXPECT_NEAR(o.meanFillMs, kTargetMs, std::abs(c.ppm) * 1e-6 * 60'000.0 + 4.0) << c.name;
        }
    }
    else if (c.kind == 2 && c.ppm == 0.0)
    {
        EXPECT_EQ(o.failedPulls, 0) << c.name;
    }
    else if (c.kind == 2)
    {
        // The drift empties the ring every target / drift seconds; each time
        // one pull finds too little and the next push primes it again.
        const double expected = (c.seconds - c.settledFrom) * std::abs(c.ppm) * 1e-6 / (kTargetMs / 1000.0);
        EXPECT_LE(o.failedPulls, expected + 2) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RtpLoopbackTest,
    ::testing::Values(
        Case{"OpusSoxrPullPtpOffPlaybackFaster", Codec::Opus, 1, 1, true, 2, 200, 600, 90},
        Case{"OpusSoxrPullPtpOnPlaybackSlower", Codec::Opus, 1, 1, true, 6, -200, 600, 90},
        Case{"OpusSoxrPushPtpOnPlaybackFaster", Codec::Opus, 1, 1, false, 6, 200, 600, 90},
        Case{"OpusSoxrPushPtpOffPlaybackSlower", Codec::Opus, 1, 1, false, 2, -200, 600, 90},
        Case{"PcmSoxrPull", Codec::Pcm, 2, 1, true, 6, 0, 60, 30},
        Case{"CompressedPcmSoxrPush", Codec::CompressedPcm, 2, 1, false, 6, 0, 60, 30},
        Case{"PcmChannels", Codec::Pcm, 2, 3, true, 1, 0, 60, 30},
        Case{"PcmBypass", Codec::Pcm, 1, 2, true, 0, 0, 60, 30},
        Case{"PcmBypassPlaybackFaster", Codec::Pcm, 1, 2, true, 0, 200, 600, 30},
        Case{"OpusSoxrPullPtpOffOverUdp", Codec::Opus, 1, 1, true, 2, 0, 60, 30, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Jitter against the target delay: 10 ms packets, an 80 ms target, a
// network that delays every packet uniformly by 0 to `jitterS` (and so
// reorders them), nothing lost. Up to 60 ms a packet is overtaken by at most
// five later ones: the reorder window (eight packets, what the target
// covers) holds them all, so nothing is dropped, the stream is never reset
// and the buffer never runs dry. At 120 ms packets overtaken by more than
// the window are given up: counted as missing and late, concealed, and
// still no reset.
struct JitterCase
{
    LoopCase loop;
    bool lossless; // nothing dropped, no gap
};

class RtpLoopbackJitterTest : public ::testing::TestWithParam<JitterCase>
{
};

TEST_P(RtpLoopbackJitterTest, ReorderWindowCoversTheTargetDelay)
{
    const JitterCase& j = GetParam();
    const LoopOutcome o = RunLoop(j.loop);
    ASSERT_TRUE(o.failure.empty()) << o.failure;
    ASSERT_GT(o.tail.size(), static_cast<std::size_t>(kRate));
    EXPECT_EQ(o.window, 8u);

    // No reset storm either way: the stream never resynchronises.
    EXPECT_EQ(o.Events(RtpInQueueEvent::ForwardReset), 0) << j.loop.name;
    EXPECT_EQ(o.Events(RtpInQueueEvent::BackwardReset), 0) << j.loop.name;
    const auto [delay, corr] = BestDelay(o);
    RecordProperty("delay_ms", std::to_string(delay * 1000.0));
    RecordProperty("late", std::to_string(o.Events(RtpInQueueEvent::LateDropped)));
    RecordProperty("not_running", std::to_string(o.notRunningPulls));
    RecordProperty("missing", std::to_string(o.Events(RtpInQueueEvent::Missing)));
    RecordProperty("correlation", std::to_string(corr));
    if (j.lossless)
    {
        EXPECT_EQ(o.Events(RtpInQueueEvent::LateDropped), 0) << j.loop.name;
        EXPECT_EQ(o.Events(RtpInQueueEvent::Missing), 0) << j.loop.name;
        EXPECT_EQ(o.Events(RtpInQueueEvent::WindowFlushed), 0) << j.loop.name;
        EXPECT_EQ(o.notRunningPulls, 0) << j.loop.name;
        EXPECT_GT(corr, 0.9) << j.loop.name << " delay " << delay;
    }
    else
    {
        // Given up and counted: every packet that came too late is dropped
        // as late, its number played as missing (concealed); only packets
        // still on their way at the end have no drop yet.
        const int late = o.Events(RtpInQueueEvent::LateDropped);
        const int missing = o.Events(RtpInQueueEvent::Missing);
        EXPECT_GT(late, 0) << j.loop.name;
        EXPECT_LE(late, missing) << j.loop.name;
        EXPECT_LE(missing - late, static_cast<int>(o.window)) << j.loop.name;
        // The stream plays on: the buffer restarts seldom (at most 5 % of
        // the settled pulls are silent).
        const double settledPulls = (j.loop.seconds - j.loop.settledFrom) * kRate / kLoopBlock;
        EXPECT_LE(o.notRunningPulls, settledPulls / 20) << j.loop.name;
    }
}

LoopCase JitterLoop(const char* name, LoopCodec codec, double jitterS)
{
    LoopCase c{name, codec, 1, 1, true, 2, 0, 60, 20};
    c.targetMs = kTargetMs;
    c.network = Impairments{jitterS, 0.0, 0.0, 0.0};
    c.jump = false;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Jitter, RtpLoopbackJitterTest,
    ::testing::Values(JitterCase{JitterLoop("Pcm60ms", Codec::Pcm, 0.060), true},
                      JitterCase{JitterLoop("Opus60ms", Codec::Opus, 0.060), true},
                      JitterCase{JitterLoop("Pcm120ms", Codec::Pcm, 0.120), false},
                      JitterCase{JitterLoop("Opus120ms", Codec::Opus, 0.120), false}),
    [](const ::testing::TestParamInfo<JitterCase>& info) { return std::string(info.param.loop.name); });
} // namespace
