/*
 * Tests two stretch buffers at 16 kHz, where 1 ms is 16 frames. The channels buffer keeps one Soxr
 * buffer per channel, so channels can be filled and emptied separately, and whole interleaved
 * blocks are split into planes on the way in and joined on the way out. The bypass buffer is a
 * ring that passes samples unchanged, starts with silence up to its target delay, and recovers
 * from underflow and overflow by going back to that target. Frame counts go in through a pointer,
 * so the tests set n again before a call that needs another count.
 */
#include "stretch_buf/BypassStretchBuffer.h"
#include "stretch_buf/RtpChannelsStretchBuffer.h"
#include "stretch_buf/SoxrStretchBuffer.h"

#include "EnvTestDebugLog.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "json/JsonValue.h"
#include "metrics/MetricFamily.h"
#include "metrics/Registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// True if at least one recorded message contains the given part, so callers can leave out the rest
// of the text.
bool Logged(const envtest::RecordingDebugLog& log, const std::wstring& part)
{
    for (const auto& record : log.Records())
        if (record.text.find(part) != std::wstring::npos)
            return true;
    return false;
}

Network::RtpStretchBufferSettings ChannelSettings(std::uint32_t channels)
{
    Network::RtpStretchBufferSettings s;
    s.AudioFormat = media::AudioFormat(media::CodecType::PCM32Float, 16000, channels);
    s.RecvDelay = 10;
    s.RecvDelayMax = 100;
    s.ResamplerType = -1;
    s.pullMode = false;
    s.logEnabled = true;
    return s;
}

TEST(RtpChannelsStretchBufferTest, OneSoxrBufferPerChannelAndOnlyTheFirstLogs)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    // Must be in place before the buffer is built, because the messages checked below are logged
    // by its constructor.
    envtest::ScopedProcessDebugLog scope(log);
    metrics::Registry registry;
    media::RtpChannelsStretchBuffer buffer(registry, {}, ChannelSettings(2), L"Rx");
    ASSERT_EQ(buffer.GetChannels().size(), 2u);
    // The settings ask for two channels, but each inner buffer is set up as mono.
    EXPECT_EQ(buffer.GetChannels()[0]->GetSettings().AudioFormat.GetNumChans(), 1u);
    EXPECT_TRUE(Logged(*log, L"Creating channels stretch buffer: Rx"));
    EXPECT_TRUE(Logged(*log, L"Rx #0.Soxr: Soxr StretchBuffer created."));
    EXPECT_FALSE(Logged(*log, L"Rx #1.Soxr"));
    EXPECT_TRUE(Logged(*log, L"Multichannel Duplicate-Delete StretchBuffer created (Rx)"));
}

TEST(RtpChannelsStretchBufferTest, ChannelsMoveOnTheirOwnAndReportTheirRange)
{
    metrics::Registry registry;
    media::RtpChannelsStretchBuffer buffer(registry, {}, ChannelSettings(2), L"Rx");
    std::vector<float> data(100, 0.5f);
    // Start-up of each channel: a counted push, a counted pull.
    for (std::size_t c = 0; c < 2; ++c)
    {
        std::size_t n = 10;
        ASSERT_TRUE(buffer.PushChannel(c, data.data(), &n));
        n = 10;
        buffer.PullChannel(c, data.data(), &n);
    }
    // After start-up the channels get different amounts, 5 and 3 frames, so the range is 3 to 5.
    // GetSize reports the fullest channel, 5.
    std::size_t n = 5;
    ASSERT_TRUE(buffer.PushChannel(0, data.data(), &n));
    n = 3;
    ASSERT_TRUE(buffer.PushChannel(1, data.data(), &n));
    std::pair<std::size_t, std::size_t> range;
    buffer.GetSizeRange(&range);
    EXPECT_EQ(range, (std::pair<std::size_t, std::size_t>{3, 5}));
    std::size_t size = 0;
    EXPECT_EQ(*buffer.GetSize(&size), 5u);

    n = 1;
    // Valid channels are 0 and 1. A call for channel 2 fails and, as the range below shows, leaves
    // the sizes as they were.
    EXPECT_FALSE(buffer.PushChannel(2, data.data(), &n));
    EXPECT_FALSE(buffer.PullChannel(2, data.data(), &n));
    buffer.GetSizeRange(&range);
    EXPECT_EQ(range, (std::pair<std::size_t, std::size_t>{3, 5}));

    // With no channels the range is that of an empty search: the minimum stays at the largest
    // size_t and the maximum at 0. GetSize must give 0 rather than the 7 left in the variable, and
    // a push has no channel that could fail.
    media::RtpChannelsStretchBuffer none(registry, {}, ChannelSettings(0), L"None");
    none.GetSizeRange(&range);
    EXPECT_EQ(range.first, std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(range.second, 0u);
    size = 7;
    EXPECT_EQ(*none.GetSize(&size), 0u);
    n = 4;
    EXPECT_TRUE(none.PushSamples(data.data(), &n));
}

TEST(RtpChannelsStretchBufferTest, InterleavedSixteenBitAudioGoesThroughThePlanes)
{
    metrics::Registry registry;
    Network::RtpStretchBufferSettings s = ChannelSettings(2);
    s.RecvDelay = 5; // 80 frames
    media::RtpChannelsStretchBuffer buffer(registry, {}, s, L"Rx");
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 16000, 2);
    media::AudioBufferHandle in = media::AudioBufferHandle::Allocate(format, 160);
    std::vector<float> interleaved(2 * 160);
    for (int i = 0; i < 160; ++i)
    {
        // Different values for left and right, so a mix-up between interleaved and planar order
        // would show.
        interleaved[2 * i] = 0.25f;
        interleaved[2 * i + 1] = -0.5f;
    }
    ASSERT_EQ(in->AssignFromFloat(interleaved.data(), 160, 2, false).Get(), 160);
    media::AudioBufferHandle out = media::AudioBufferHandle::Allocate(format, 160);
    ASSERT_TRUE(buffer.Push(*in)); // counted, dropped
    // This pull completes the start-up, and its result is not checked.
    buffer.Pull(*out);
    // Two blocks give 320 frames, enough for the 160-frame pull below on top of the 80-frame
    // delay.
    buffer.Push(*in);
    buffer.Push(*in);
    ASSERT_TRUE(buffer.Pull(*out));
    std::vector<float> back(2 * 160);
    ASSERT_EQ(out->ReadToFloat(back.data(), 2, false).Get(), 160);
    // A 16-bit step is about 0.00003, so 1e-4 leaves room for the rounding of the conversion.
    EXPECT_NEAR(back[0], 0.25f, 1e-4);
    EXPECT_NEAR(back[1], -0.5f, 1e-4);
    // Index 319 is the second channel of the last frame, which shows that the block was filled to
    // its end.
    EXPECT_NEAR(back[2 * 159 + 1], -0.5f, 1e-4);
}

class BypassStretchBufferTest : public ::testing::Test
{
protected:
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    // Declared after m_log because members are initialized in that order and this one uses it.
    // Both exist before the test body builds a buffer, so messages from construction are recorded
    // too.
    envtest::ScopedProcessDebugLog m_scope{m_log};
    metrics::Registry m_registry;

    // Sizes are in milliseconds at 16 kHz: a target of 10 gives 160 frames and a size of 40 gives
    // a ring of 640.
    static media::BypassStretchBufferParams Params(std::uint32_t target, std::uint32_t size)
    {
        media::BypassStretchBufferParams p;
        p.name = L"Rx";
        p.frequency = 16000;
        p.channels = 2;
        p.targetDelayMs = target;
        p.bufferSizeMs = size;
        p.logEnabled = true;
        return p;
    }
    static std::size_t Size(media::ISyncStretchBuffer& b)
    {
        std::size_t n = 0;
        return *b.GetSize(&n);
    }
};

TEST_F(BypassStretchBufferTest, PrimesToTheTargetAndPassesAudioUnchanged)
{
    media::BypassStretchBuffer buffer(m_registry, {}, Params(10, 40));
    EXPECT_EQ(Size(buffer), 160u);
    std::vector<float> planar(2 * 80);
    for (int i = 0; i < 80; ++i)
    {
        // Channel 0 counts up and channel 1 counts down, so order, sign and channel can all be
        // checked sample by sample.
        planar[i] = static_cast<float>(i);
        planar[80 + i] = static_cast<float>(-i);
    }
    std::size_t n = 80;
    ASSERT_TRUE(buffer.PushSamples(planar.data(), &n));
    // Filled with ones, so the zeros expected below must have been written by the pull.
    std::vector<float> out(2 * 160, 1.0f);
    n = 160;
    ASSERT_TRUE(buffer.PullSamples(out.data(), &n));
    EXPECT_EQ(out, std::vector<float>(2 * 160, 0.0f)); // the primed silence
    // The second plane starts right after the pulled count, so with n = 80 channel 1 is read from
    // index 80, although out is larger.
    n = 80;
    ASSERT_TRUE(buffer.PullSamples(out.data(), &n));
    for (int i = 0; i < 80; ++i)
    {
        ASSERT_EQ(out[i], static_cast<float>(i));
        ASSERT_EQ(out[80 + i], static_cast<float>(-i));
    }
}

TEST_F(BypassStretchBufferTest, UnderflowEmptiesAndTheNextPushPrimesAgain)
{
    media::BypassStretchBuffer buffer(m_registry, {}, Params(10, 40));
    std::vector<float> out(2 * 200, 1.0f);
    // The ring holds just the 160 primed frames. Asking for 200 fails, fills the whole output with
    // silence and empties the ring instead of handing out a part.
    std::size_t n = 200;
    EXPECT_FALSE(buffer.PullSamples(out.data(), &n));
    EXPECT_EQ(out, std::vector<float>(2 * 200, 0.0f));
    EXPECT_EQ(Size(buffer), 0u);
    EXPECT_TRUE(Logged(*m_log, L"Rx.Bypass: Total underflow"));
    std::vector<float> in(2 * 50, 0.5f);
    n = 50;
    // Returns false although the audio is stored: the empty ring is first primed with 160 frames,
    // then takes the 50, which makes 210.
    EXPECT_FALSE(buffer.PushSamples(in.data(), &n));
    EXPECT_EQ(Size(buffer), 160u + 50u);
}

TEST_F(BypassStretchBufferTest, OverflowTrimsToTheTargetAndOversizedBlocksAreRefused)
{
    media::BypassStretchBuffer buffer(m_registry, {}, Params(10, 40)); // 640 frames
    std::vector<float> in(2 * 700, 0.5f);
    std::size_t n = 700;
    // A block larger than the whole ring is refused and leaves the 160 primed frames untouched.
    EXPECT_FALSE(buffer.PushSamples(in.data(), &n));
    EXPECT_TRUE(Logged(*m_log, L"Rx.Bypass: Trying to push 700 samples with max capacity of 640 samples."));
    EXPECT_EQ(Size(buffer), 160u);

    n = 400;
    EXPECT_TRUE(buffer.PushSamples(in.data(), &n)); // 560
    n = 200;
    // 560 + 200 = 760 frames would exceed 640, so the old content is cut to 160 before the new 200
    // go in. The result is false, but the new block is kept.
    EXPECT_FALSE(buffer.PushSamples(in.data(), &n)); // trimmed to 160, then 360
    EXPECT_EQ(Size(buffer), 360u);
    EXPECT_TRUE(Logged(*m_log, L"Rx.Bypass: Total overflow"));

    std::vector<float> out(2 * 700);
    n = 700;
    EXPECT_FALSE(buffer.PullSamples(out.data(), &n));
    EXPECT_TRUE(Logged(*m_log, L"Rx.Bypass: Trying to pull 700 samples with max capacity of 640 samples."));
}

// PushWith lets a callback write into the ring itself, so there is one call for each unbroken
// stretch of memory, two when the block crosses the ring's end.
TEST_F(BypassStretchBufferTest, PushWithWritesStraightIntoTheRingAcrossItsEnd)
{
    media::BypassStretchBuffer buffer(m_registry, {}, Params(10, 40));
    std::vector<float> out(2 * 160, 0.0f);
    // 160 primed frames plus these 40 put the write position at frame 200, which is sample 400
    // because the ring stores two channels interleaved.
    std::size_t n = 40;
    ASSERT_TRUE(buffer.PushSamples(out.data(), &n));
    n = 160;
    ASSERT_TRUE(buffer.PullSamples(out.data(), &n)); // 40 frames left, written up to sample 400 of 1280
    n = 500;
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    ASSERT_TRUE(buffer.PushWith(
        [&calls](float* data, const media::SampleCounter& count, const media::SampleCounter& offset,
                 media::AudioChannelPlacement placement, std::optional<std::size_t> channel) {
            EXPECT_EQ(placement, media::AudioChannelPlacement::Interleaved);
            EXPECT_FALSE(channel.has_value());
            for (std::int64_t i = 0; i < count.Get() * 2; ++i)
                data[i] = static_cast<float>(offset.Get() + i / 2);
            calls.emplace_back(count.Get(), offset.Get());
        },
        &n));
    // 500 frames from sample 400: 440 frames up to the end, 60 after.
    EXPECT_EQ(calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{440, 0}, {60, 440}}));
    // Removes the 40 older frames first, so that the next pull starts with the callback's frame 0.
    n = 40;
    ASSERT_TRUE(buffer.PullSamples(out.data(), &n));
    std::vector<float> all(2 * 500);
    n = 500;
    ASSERT_TRUE(buffer.PullSamples(all.data(), &n));
    for (int i = 0; i < 500; ++i)
    {
        ASSERT_EQ(all[i], static_cast<float>(i));       // channel 0
        ASSERT_EQ(all[500 + i], static_cast<float>(i)); // channel 1
    }
}

TEST_F(BypassStretchBufferTest, NegativeServerDelaysDoNotMakeAHugeRing)
{
    // -20 and -5 ms as the server's signed values reach the buffer as huge
    // unsigned ones.
    media::BypassStretchBuffer buffer(m_registry, {}, Params(static_cast<std::uint32_t>(-5), static_cast<std::uint32_t>(-20)));
    // Cast to unsigned, -20 becomes 4294967276. The ring must end up with no frames instead of
    // trying to hold that many milliseconds.
    EXPECT_EQ(buffer.GetSizeFrames(), 0u);
    EXPECT_EQ(Size(buffer), 0u);
    std::vector<float> in(2 * 10, 0.5f);
    std::size_t n = 10;
    // With a capacity of 0 even a small block is refused.
    EXPECT_FALSE(buffer.PushSamples(in.data(), &n));
}

TEST_F(BypassStretchBufferTest, SizeStatisticRestartsEverySecondOfPulledAudio)
{
    media::BypassStretchBufferParams p = Params(0, 100);
    p.channels = 1;
    media::BypassStretchBuffer buffer(m_registry, {{"device_id", "d"}}, p);
    std::vector<float> block(320, 0.1f);
    // Reads the step count of the buffer_size metric from the registry's JSON. It gives 0 when the
    // metric has no object as its value, and -1 when there is no such metric.
    auto steps = [this] {
        for (const metrics::MetricFamily& family : m_registry.Collect())
        {
            JSON::Value json;
            family.ToJson(json);
            if (json.GetItem(L"Name").GetString() == L"buffer_size")
            {
                const JSON::Value& value = json.GetItem(L"Metrics").GetElement(0).GetItem(L"Value");
                return value.GetType() == JSON::Value::kObject ? value.GetItem(L"Steps").GetInt64() : 0;
            }
        }
        return std::int64_t{-1};
    };
    std::size_t n = 320;
    buffer.PushSamples(block.data(), &n); // primes nothing (target 0), refused on the empty ring
    // A block of 320 mono frames is 20 ms, so 50 pulls make 16000 frames, exactly one second.
    for (int i = 1; i <= 51; ++i)
    {
        n = 320;
        buffer.PushSamples(block.data(), &n);
        n = 320;
        ASSERT_TRUE(buffer.PullSamples(block.data(), &n));
        if (i == 50)
        {
            // The full second is still visible after the 50th pull.
            EXPECT_EQ(steps(), 50);
        }
    }
    // The 51st round begins a new second, so the count is 1 and not 51.
    EXPECT_EQ(steps(), 1);
}
} // namespace
