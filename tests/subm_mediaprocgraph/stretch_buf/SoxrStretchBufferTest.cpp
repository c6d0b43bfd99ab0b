/*
 * Drives the stretch buffer through its public calls and checks its settings, states, fill, ratio
 * and log lines. A buffer goes through start-up, where pushes are counted and dropped and pulls
 * give silence, then filling, then running; most tests first push and pull once to get past
 * start-up. Overflow, underflow and a sync error send it back. Driver wraps the sample calls, and
 * the fixture supplies a recording log and a metrics registry. Time is simulated by the order and
 * size of the calls, so nothing waits on a clock.
 */
#include "stretch_buf/CreateSoxrStretchBuffer.h"
#include "stretch_buf/RtpSoxrStretchBufferMetrics.h"
#include "stretch_buf/SoxrStretchBuffer.h"
#include "stretch_buf/SoxrStretchBufferOnPull.h"

#include "EnvTestDebugLog.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "metrics/Counter.h"
#include "metrics/Registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using media::SoxrStretchBuffer;

// With this value no resampler is in use: push mode then passes samples through unchanged, which
// lets tests compare exact values, and pull mode gives silence.
constexpr std::int32_t kNoEngine = -1;
constexpr std::int32_t kLin = 0;
constexpr std::int32_t kSoxr = 7;

// Delays are in milliseconds. The target fill is delay x rate / 1000, for example 20 ms at 16000
// Hz is 320 frames.
Network::RtpStretchBufferSettings Settings(std::uint32_t rate, std::uint32_t channels, std::int32_t delay,
                                           std::int32_t delayMax, std::int32_t resampler, bool pullMode)
{
    Network::RtpStretchBufferSettings s;
    s.AudioFormat = media::AudioFormat(media::CodecType::PCM32Float, rate, channels);
    s.RecvDelay = delay;
    s.RecvDelayMax = delayMax;
    s.ResamplerType = resampler;
    s.pullMode = pullMode;
    s.name = L"Rx";
    s.logEnabled = true;
    return s;
}

// Compares the whole line, prefix included, whereas CountContaining accepts a part of it.
bool HasLine(const envtest::RecordingDebugLog& log, const std::wstring& text)
{
    for (const auto& record : log.Records())
        if (record.text == text)
            return true;
    return false;
}

int CountContaining(const envtest::RecordingDebugLog& log, const std::wstring& part)
{
    int n = 0;
    for (const auto& record : log.Records())
        n += record.text.find(part) != std::wstring::npos ? 1 : 0;
    return n;
}

// Pushes and pulls interleaved float blocks of one size.
struct Driver
{
    SoxrStretchBuffer& buffer;
    std::uint32_t channels;
    std::vector<float> block;

    bool Push(std::size_t frames, float value = 0.25f)
    {
        // All samples share one value, so the channel layout makes no difference here; tests that
        // check the layout build their own blocks.
        std::vector<float> planar(frames * channels, value);
        // The count goes in by pointer and may be changed by the call, so a local copy is passed.
        std::size_t n = frames;
        return buffer.PushSamples(planar.data(), &n);
    }
    bool Pull(std::size_t frames)
    {
        // The block starts at -7, a value no test pushes, so Silent can hold only if the buffer
        // really wrote zeros.
        block.assign(frames * channels, -7.0f);
        std::size_t n = frames;
        return buffer.PullSamples(block.data(), &n);
    }
    // Compares with exact zero and looks at the last pulled block; it is also true for an empty
    // block, so a Pull must come first.
    bool Silent() const
    {
        for (float v : block)
            if (v != 0.0f)
                return false;
        return true;
    }
    std::size_t Size()
    {
        std::size_t n = 0;
        buffer.GetSize(&n);
        return n;
    }
};

class SoxrStretchBufferTest : public ::testing::Test
{
protected:
    // The log is declared before the scope built from it, since members are initialised in
    // declaration order. Tests keep their buffers in local variables, which are gone before the
    // registry is destroyed.
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scope{m_log};
    metrics::Registry m_registry;

    std::shared_ptr<SoxrStretchBuffer> Make(const Network::RtpStretchBufferSettings& settings)
    {
        return media::CreateSoxrStretchBuffer(m_registry, {{"device_id", "dev"}}, L"Rx", settings);
    }
};

TEST_F(SoxrStretchBufferTest, InitCorrectsBadSettingsAndNamesThem)
{
    // All four values are out of range, hence four correction lines and four names in the summary
    // line.
    auto buffer = Make(Settings(0, 0, 3, 5, kNoEngine, false));
    ASSERT_TRUE(buffer->IsInitialized());
    const auto stored = buffer->GetSettings();
    EXPECT_EQ(stored.AudioFormat.GetSampleFreq(), 16000u);
    EXPECT_EQ(stored.AudioFormat.GetNumChans(), 1u);
    // RecvDelayMax 5 -> 20 ms, RecvDelay 3 -> 5 ms: 80 frames at 16 kHz.
    EXPECT_EQ(buffer->GetTargetFrames(), 80u);
    // The corrected 20 ms maximum at 16 kHz with one channel gives 20 x 16 = 320 samples.
    EXPECT_EQ(buffer->GetRingCapacitySamples(), 320u);
    EXPECT_EQ(CountContaining(*m_log, L"Rx.Soxr: Bad init parameter: "), 4);
    EXPECT_TRUE(HasLine(*m_log, L"Rx.Soxr: Your attention is needed to the following parameters: frequency, "
                                L"channels amount, buffer size, buffer target."));

    // A second Init is refused and changes nothing.
    Network::RtpStretchBufferSettings other = Settings(48000, 2, 40, 100, kNoEngine, false);
    const ErrInfo again = buffer->Init(other);
    EXPECT_FALSE(again.IsOk());
    EXPECT_EQ(again.GetText(), L"SoxrStretchBuffer is already Initialized");
    EXPECT_EQ(buffer->GetSettings().AudioFormat.GetSampleFreq(), 16000u);
}

TEST_F(SoxrStretchBufferTest, OddFrequencyIsReportedOnceAndBadRatiosFallBack)
{
    struct Case
    {
        std::uint32_t rate;
        double initialRatio;
        double maxChange;
        const wchar_t* expectedLine;
        double expectedRatio;
    };
    // NaN makes every ordered comparison false, so a range check must be written to reject it
    // explicitly; the cases put it in both ratio fields.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {
             // The frequency of 44100 is reported but kept, while a bad ratio is replaced by 1. In
             // the last case the bad limit becomes 5% and the valid ratio of 1.01 survives, so
             // each field is corrected on its own.
             Case{44100, 1.0, 5.0, L"Rx.Soxr: Frequency is not a multiplier of 1000.", 1.0},
             Case{48000, nan, 5.0, L"Rx.Soxr: Bad init parameter: Initial io ratio is changed to 1.", 1.0},
             Case{48000, 2.5, 5.0, L"Rx.Soxr: Bad init parameter: Initial io ratio is changed to 1.", 1.0},
             Case{48000, 1.01, nan, L"Rx.Soxr: Bad init parameter: Max io ratio change is changed to 5%.", 1.01},
         })
    {
        // Each case records into its own log, nested inside the fixture's, so a count of 1 cannot
        // include lines from an earlier case.
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        envtest::ScopedProcessDebugLog scope(log);
        Network::RtpStretchBufferSettings s = Settings(c.rate, 1, 40, 100, kNoEngine, true);
        s.initialIoRatio = c.initialRatio;
        s.maxIoRatioChange = c.maxChange;
        metrics::Registry registry;
        auto buffer = media::CreateSoxrStretchBuffer(registry, {}, L"Rx", s);
        EXPECT_TRUE(buffer->IsInitialized());
        EXPECT_EQ(CountContaining(*log, c.expectedLine), 1) << c.expectedLine;
        EXPECT_EQ(CountContaining(*log, L"Your attention is needed"), 1);
        EXPECT_EQ(buffer->GetRatio(), c.expectedRatio);
        EXPECT_EQ(buffer->GetSettings().AudioFormat.GetSampleFreq(), c.rate);
    }
}

TEST_F(SoxrStretchBufferTest, RingCapacityIsComputedWithoutA32BitOverflow)
{
    // 90000 ms x 48000 Hz exceeds 32 bits before the division by 1000.
    auto buffer = Make(Settings(48000, 1, 50, 90000, kNoEngine, false));
    ASSERT_TRUE(buffer->IsInitialized());
    // 90000 x 48000 is 4,320,000,000. Wrapped to 32 bits it would be 25,032,704 and the capacity
    // would come out as 25,032 samples.
    EXPECT_EQ(buffer->GetRingCapacitySamples(), 4'320'000u);
}

TEST_F(SoxrStretchBufferTest, UninitialisedBufferRefusesAudioAndPrintsNothing)
{
    // Built directly and never given to Init, unlike the buffers from Make, so every call meets
    // the uninitialised state.
    media::SoxrStretchBufferOnPull buffer(m_registry, {}, L"Never");
    Driver d{buffer, 1, {}};
    EXPECT_FALSE(d.Push(10));
    EXPECT_FALSE(d.Pull(10));
    std::wostringstream text;
    buffer.PrintStatistics(text);
    EXPECT_TRUE(text.str().empty());
    EXPECT_EQ(d.Size(), 0u);
}

TEST_F(SoxrStretchBufferTest, StartUpDropsPushesBeforeTheFirstPullAndAnswersSilence)
{
    for (bool pullMode : {true, false})
    {
        auto buffer = Make(Settings(16000, 1, 20, 200, kLin, pullMode));
        Driver d{*buffer, 1, {}};
        // Start-up pushes return true although the samples are discarded, so the result says
        // nothing about whether audio was stored.
        EXPECT_TRUE(d.Push(160));
        EXPECT_TRUE(d.Push(160));
        EXPECT_EQ(d.Size(), 0u) << "pull mode " << pullMode;

        // The first buffer has already counted pushes, so a new one is needed to see a pull arrive
        // before any push. It succeeds with silence and is not reported as a failure.
        auto fresh = Make(Settings(16000, 1, 20, 200, kLin, pullMode));
        Driver f{*fresh, 1, {}};
        EXPECT_TRUE(f.Pull(160));
        EXPECT_TRUE(f.Silent());
    }
}

// Steady state with the fill before each push held at target + deviation:
// the ratio is 1 + median deviation / (rate x 60), 1 within one ms, and
// never leaves the allowed change.
TEST_F(SoxrStretchBufferTest, RatioFollowsTheMedianDeviationWithinTheAllowedChange)
{
    struct Case
    {
        int deviation;
        double maxChange;
        double expected;
    };
    // At 16 kHz, rate x 60 is 960000, so a deviation of 48 shifts the ratio by 0.00005. A
    // deviation of 15 is below the 16 frames of one ms and leaves it at 1. A deviation of 1600
    // would give about 1.00167, which the 0.1% limit cuts to 1.001.
    for (const Case& c : {Case{48, 5.0, 1.0 + 48.0 / 960000.0}, Case{-48, 5.0, 1.0 - 48.0 / 960000.0},
                          Case{15, 5.0, 1.0}, Case{1600, 0.1, 1.001}})
    {
        Network::RtpStretchBufferSettings s = Settings(16000, 1, 20, 200, kNoEngine, false);
        s.maxIoRatioChange = c.maxChange;
        auto buffer = Make(s);
        Driver d{*buffer, 1, {}};
        ASSERT_TRUE(d.Push(160)); // counted, dropped
        d.Pull(160);              // counted, silence
        // The first push fills, the second starts the run (and leaves one
        // window entry of deviation + 160 behind, 1e-7 of ratio at most).
        const std::size_t start = static_cast<std::size_t>(320 + c.deviation + 160);
        d.Push(start);
        ASSERT_EQ(d.Size(), start);
        d.Push(160);
        ASSERT_EQ(buffer->GetState(), SoxrStretchBuffer::kRunning);
        d.Pull(160);
        // Pull comes before push to keep the fill seen by the push constant. 2000 rounds of 10 ms
        // are 20 seconds of audio, enough for the single start entry to lose its weight in the
        // median.
        for (int i = 0; i < 2000; ++i)
        {
            ASSERT_TRUE(d.Pull(160)) << i;
            ASSERT_TRUE(d.Push(160)) << i;
        }
        EXPECT_NEAR(buffer->GetRatio(), c.expected, 2e-7) << "deviation " << c.deviation;
        if (c.expected == 1.0)
        {
            EXPECT_EQ(buffer->GetRatio(), 1.0); // the engine is never re-tuned
        }
    }
}

TEST_F(SoxrStretchBufferTest, PullConvertsIntoTheCallersSampleType)
{
    auto buffer = Make(Settings(16000, 2, 5, 100, kNoEngine, false));
    std::vector<float> planar(2 * 160);
    for (int i = 0; i < 160; ++i)
    {
        planar[i] = 0.001f * i;
        planar[160 + i] = -0.002f * i;
    }
    auto format16 = std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 16000, 2);
    // The buffer works on floats while this handle holds 16-bit samples, so Pull has to convert,
    // and ReadToFloat converts back for the comparison.
    media::AudioBufferHandle out = media::AudioBufferHandle::Allocate(format16, 160);
    ASSERT_TRUE(out);
    std::size_t n = 160;
    ASSERT_TRUE(buffer->PushSamples(planar.data(), &n)); // start-up: counted, dropped
    EXPECT_FALSE(buffer->Pull(*out));                    // filling: silence
    // Filled with ones so that zeros after the read prove the handle held silence and was not just
    // left alone.
    std::vector<float> silence(2 * 160, 1.0f);
    ASSERT_EQ(out->ReadToFloat(silence.data(), 2, false).Get(), 160);
    EXPECT_EQ(silence, std::vector<float>(2 * 160, 0.0f));
    // The count is set again before each call because PushSamples takes it by pointer and may
    // change it.
    n = 160;
    buffer->PushSamples(planar.data(), &n);
    n = 160;
    buffer->PushSamples(planar.data(), &n); // running from here
    ASSERT_TRUE(buffer->Pull(*out));
    ASSERT_EQ(out->GetNumSamples(), 160u);
    std::vector<float> back(2 * 160);
    // With true the second channel follows the first as a whole, which is why it is checked from
    // index 160.
    ASSERT_EQ(out->ReadToFloat(back.data(), 2, true).Get(), 160);
    for (int i = 0; i < 160; ++i)
    {
        // One 16-bit step is about 0.00003, so 1e-4 allows for rounding in the conversion but not
        // for a shift by one frame, which changes the value by at least 0.001.
        ASSERT_NEAR(back[i], 0.001f * i, 1e-4) << i;
        ASSERT_NEAR(back[160 + i], -0.002f * i, 1e-4) << i;
    }

    // A caller's buffer with another channel count is refused.
    auto mono = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 16000, 1);
    media::AudioBufferHandle wrong = media::AudioBufferHandle::Allocate(mono, 160);
    EXPECT_FALSE(buffer->Pull(*wrong));
    EXPECT_FALSE(buffer->Push(*wrong));
}

TEST_F(SoxrStretchBufferTest, PullSamplesGivesChannelAfterChannel)
{
    auto buffer = Make(Settings(16000, 2, 5, 100, kNoEngine, false));
    std::vector<float> planar(2 * 100);
    for (int i = 0; i < 100; ++i)
    {
        // The value encodes channel and frame: 0 to 99 for the first channel, 1000 to 1099 for the
        // second. Swapped or interleaved channels would break the exact comparison at once.
        planar[i] = static_cast<float>(i);
        planar[100 + i] = static_cast<float>(1000 + i);
    }
    Driver d{*buffer, 2, {}};
    std::size_t n = 100;
    buffer->PushSamples(planar.data(), &n);
    // Moves the buffer past start-up. Of the two pushes that follow, the first fills and the
    // second starts the run, and the pull after them returns the first of the two blocks.
    d.Pull(100);
    for (int k = 0; k < 2; ++k)
    {
        n = 100;
        buffer->PushSamples(planar.data(), &n);
    }
    ASSERT_TRUE(d.Pull(100));
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(d.block[i], static_cast<float>(i));
        ASSERT_EQ(d.block[100 + i], static_cast<float>(1000 + i));
    }
}

TEST_F(SoxrStretchBufferTest, PushSideOverflowTrimsToTheTargetAndKeepsTheBlock)
{
    // The target is 320 samples and the capacity 640, which is four blocks of 160, so ten pushes
    // without a pull are more than enough to overflow.
    auto buffer = Make(Settings(16000, 1, 20, 40, kNoEngine, false));
    Driver d{*buffer, 1, {}};
    d.Push(160);
    d.Pull(160);
    bool refused = false;
    for (int i = 0; i < 10 && !refused; ++i)
        refused = !d.Push(160);
    ASSERT_TRUE(refused);
    // Old audio is cut to the target and the new block is then stored, so false from Push reports
    // the overflow and does not mean that the block was lost.
    EXPECT_EQ(d.Size(), 320u + 160u);
    EXPECT_EQ(CountContaining(*m_log, L"Rx.Soxr: Total overflow"), 1);
    // Back at start-up: the next push is counted and dropped.
    EXPECT_TRUE(d.Push(160));
    EXPECT_EQ(d.Size(), 480u);
}

TEST_F(SoxrStretchBufferTest, PullSideUnderflowAndSyncErrorRestartTheBuffer)
{
    auto buffer = Make(Settings(16000, 1, 20, 200, kLin, true));
    Driver d{*buffer, 1, {}};
    d.Push(160);
    d.Pull(160);
    int served = 0;
    for (int i = 0; i < 50; ++i)
    {
        d.Push(160);
        if (d.Pull(160) && !d.Silent())
            ++served;
    }
    // The first rounds give silence while the buffer fills, so a little less than 50 audible pulls
    // is accepted.
    ASSERT_GT(served, 40);
    ASSERT_EQ(buffer->GetState(), SoxrStretchBuffer::kRunning);

    buffer->OnSyncError();
    // The pull after OnSyncError returns false, and the fill is then no more than the 320 frame
    // target.
    EXPECT_FALSE(d.Pull(160));
    EXPECT_LE(d.Size(), 320u);
    EXPECT_TRUE(HasLine(*m_log, L"Rx.Soxr: OnSyncError"));
    EXPECT_TRUE(HasLine(*m_log, L"Rx.Soxr: Reinited"));
    // Start-up again: silence until a push has been counted.
    EXPECT_TRUE(d.Pull(160));
    EXPECT_TRUE(d.Silent());

    // Starve the running buffer: silence, false, "Total underflow".
    for (int i = 0; i < 50; ++i)
    {
        d.Push(160);
        d.Pull(160);
    }
    ASSERT_EQ(buffer->GetState(), SoxrStretchBuffer::kRunning);
    bool failed = false;
    for (int i = 0; i < 20 && !failed; ++i)
        failed = !d.Pull(160);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(d.Silent());
    EXPECT_TRUE(HasLine(*m_log, L"Rx.Soxr: Total underflow"));
    // Underflow leads to the filling state, so audio has to build up again before the buffer runs.
    EXPECT_EQ(buffer->GetState(), SoxrStretchBuffer::kFilling);
}

TEST_F(SoxrStretchBufferTest, WithoutAnEngineThePushSidePassesAudioAndThePullSideStaysSilent)
{
    auto push = Make(Settings(16000, 1, 5, 100, kNoEngine, false));
    Driver p{*push, 1, {}};
    // The usual start: a counted push, a counted pull, then one push to fill and one to run. The
    // target of 5 ms is 80 frames, a single block.
    p.Push(80, 0.5f);
    p.Pull(80);
    p.Push(80, 0.5f);
    p.Push(80, 0.5f);
    ASSERT_TRUE(p.Pull(80));
    EXPECT_EQ(p.block.front(), 0.5f);
    EXPECT_EQ(p.block.back(), 0.5f);

    // In pull mode the same settings never store anything: the size stays 0 after 20 rounds and
    // each pull is silent.
    auto pull = Make(Settings(16000, 1, 5, 100, kNoEngine, true));
    Driver q{*pull, 1, {}};
    for (int i = 0; i < 20; ++i)
    {
        q.Push(80, 0.5f);
        q.Pull(80);
        EXPECT_TRUE(q.Silent());
    }
    EXPECT_EQ(q.Size(), 0u);
}

// Producer and consumer clocks apart by 200 ppm either way for ten simulated
// minutes: the fill settles within drift x 60 s (12 ms) of the target plus
// a margin, with no failed pull once running.
TEST_F(SoxrStretchBufferTest, SettlesNearTheTargetUnderClockDrift)
{
    struct Case
    {
        bool pullMode;
        double ppm;
    };
    for (const Case& c : {Case{true, 200}, Case{true, -200}, Case{false, 200}, Case{false, -200}})
    {
        Network::RtpStretchBufferSettings s = Settings(48000, 1, 40, 120, kSoxr, c.pullMode);
        s.logEnabled = false;
        auto buffer = Make(s);
        Driver d{*buffer, 1, {}};
        constexpr std::size_t kBlock = 480;
        const double pushPeriod = 0.010;
        // At +200 ppm the consumer asks for a block every 9.998 ms while one arrives every 10 ms.
        const double pullPeriod = 0.010 / (1.0 + c.ppm * 1e-6); // consumer faster for positive ppm
        double nextPush = 0.0;
        // Starting half a block later keeps the first push ahead of the first pull; on equal times
        // the loop lets the push go first.
        double nextPull = 0.005;
        int failedAfterStart = 0;
        std::size_t minSize = SIZE_MAX, maxSize = 0;
        double lastMinuteSum = 0.0;
        int lastMinuteCount = 0;
        while (nextPull < 600.0)
        {
            if (nextPush <= nextPull)
            {
                d.Push(kBlock, 0.1f);
                nextPush += pushPeriod;
                continue;
            }
            const bool ok = d.Pull(kBlock);
            // The first minute is left out of the failure count and the size range, since start-up
            // and filling are expected to fail some pulls.
            if (nextPull > 60.0)
            {
                failedAfterStart += ok ? 0 : 1;
                const std::size_t size = d.Size();
                minSize = std::min(minSize, size);
                maxSize = std::max(maxSize, size);
                if (nextPull > 540.0)
                {
                    lastMinuteSum += static_cast<double>(size);
                    ++lastMinuteCount;
                }
            }
            nextPull += pullPeriod;
        }
        // One channel at 48 kHz has 48 frames per ms. The mean covers the last minute, after the
        // ratio has had nine minutes to settle.
        const double meanMs = lastMinuteSum / lastMinuteCount / 48.0;
        EXPECT_EQ(failedAfterStart, 0) << "pull mode " << c.pullMode << " ppm " << c.ppm;
        // Expected offset is -ppm x 60 s = 12 ms on the side the drift pushes it.
        EXPECT_NEAR(meanMs, 40.0 - c.ppm * 1e-6 * 60'000.0, 4.0)
            << "pull mode " << c.pullMode << " ppm " << c.ppm << " min " << minSize << " max " << maxSize;
        // The ratio is input over output, so a faster consumer needs a value below 1 to get more
        // frames out of the same input.
        EXPECT_NEAR(buffer->GetRatio(), 1.0 / (1.0 + c.ppm * 1e-6), 30e-6);
    }
}
} // namespace
