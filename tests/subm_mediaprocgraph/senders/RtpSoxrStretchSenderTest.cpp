/*
 * Checks the sender that stretches audio by a ratio before an inner RTP sender packs it. Blocks of
 * a 1 kHz sine go in through SendBuffer in several sample types, and the packets come back over a
 * named pipe into a sink, where the tests count samples and measure the peak. The last test takes
 * the other path: it pushes single channels, which pass through to the inner sender's channels
 * renderer and leave on a clock moved by hand. Init must succeed before audio is accepted, and
 * Deinit ends both paths.
 */
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSenderInfo.h"
#include "senders/RtpSoxrStretchSender.h"

#include "ManualSyncTime.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "metrics/MediaGraphNames.h"
#include "metrics/Registry.h"
#include "net/IPacketPipeReceiver.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "rtp/RtpAudioDepacketizerPcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using namespace Network;

// Keeps the packets without a lock. The tests here read the list on the same thread that sends the
// audio or ticks the clock.
class PipeSink : public IPacketPipeReceiver
{
public:
    virtual ~PipeSink() = default;
    void OnPipePacket(std::unique_ptr<Packet>& packet) override { packets.push_back(std::move(packet)); }
    std::vector<std::unique_ptr<Packet>> packets;
};

class RtpSoxrStretchSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pipe = m_pipes.JoinPipe(L"tx", &m_key);
        m_pipe->AddReceiver(&m_key, &m_sink);
    }
    // Leave needs the same key address that joined the pipe.
    void TearDown() override { m_pipe->Leave(&m_key); }

    RtpSenderInfo Info(const media::AudioFormat& format)
    {
        RtpSenderInfo info;
        info.AudioFormat = format;
        info.FrameLengthMs = 10;
        info.SetTcp(&m_pipes, L"tx");
        return info;
    }

    // Makes a block of a 1 kHz sine at half scale. The offset is the block's first frame in the
    // whole stream, so passing k * 480 for block k keeps the wave unbroken from one block to the
    // next.
    static media::AudioBufferHandle Sine(media::CodecType type, std::uint32_t channels, std::int64_t frames,
                                         std::int64_t offset)
    {
        auto format = std::make_shared<media::AudioFormat>(type, 48000, channels);
        media::AudioBufferHandle buffer = media::AudioBufferHandle::Allocate(format, frames);
        // Planar layout: channel c starts at c * frames, so in a stereo block of 480 frames the
        // second channel begins at index 480.
        std::vector<float> planar(static_cast<std::size_t>(frames) * channels);
        for (std::uint32_t c = 0; c < channels; ++c)
            for (std::int64_t i = 0; i < frames; ++i)
                planar[c * frames + i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265 * 1000 * (offset + i) / 48000.0));
        buffer->AssignFromFloat(planar.data(), frames, channels, true);
        return buffer;
    }

    // PCM16 payload samples of every packet received.
    std::vector<std::int16_t> Samples() const
    {
        std::vector<std::int16_t> all;
        for (const auto& p : m_sink.packets)
            for (std::size_t i = 12; i + 1 < p->GetSize(); i += 2)
                all.push_back(static_cast<std::int16_t>(p->GetData()[i] | (p->GetData()[i + 1] << 8)));
        return all;
    }

    metrics::Registry m_registry;
    PacketPipeManager m_pipes;
    std::shared_ptr<PacketPipe> m_pipe;
    PipeSink m_sink;
    int m_key = 0;
};

TEST_F(RtpSoxrStretchSenderTest, TheRatioStretchesTheStreamAndBadRatiosAreIgnored)
{
    const media::AudioFormat format(media::CodecType::PCM16Fixed, 48000, 1);
    RtpSoxrStretchSender sender(m_registry, {}, L"Tx", nullptr);
    ASSERT_TRUE(sender.Init(Info(format)).IsOk());
    sender.SetRatio(1.01);
    // Not a number, zero, negative, too large and infinite: each must leave the ratio of 1.01 set
    // above in force.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), 0.0, -1.0, 5.0,
                       std::numeric_limits<double>::infinity()})
        sender.SetRatio(bad);
    // 200 blocks of 480 frames make the 96000 input frames used in the calculation below.
    for (int k = 0; k < 200; ++k)
        sender.SendBuffer(*Sine(media::CodecType::PCM32Float, 1, 480, k * 480));
    EXPECT_EQ(sender.GetAppliedRatio(), 1.01);
    // 96000 frames in at 1.01 input frames per output frame: about 95050
    // out, in whole 480-frame packets.
    const std::size_t out = Samples().size();
    // 96000 / 1.01 is about 95050, a little over 198 packets. The margin is three packets, or 1440
    // frames.
    EXPECT_NEAR(static_cast<double>(out), 96000 / 1.01, 3 * 480.0);
}

TEST_F(RtpSoxrStretchSenderTest, InputOfAnySampleTypeIsConvertedFirst)
{
    const media::AudioFormat format(media::CodecType::PCM16Fixed, 48000, 2);
    for (media::CodecType type : {media::CodecType::PCM64Float, media::CodecType::PCM32FloatP,
                                  media::CodecType::PCM16Fixed, media::CodecType::PCM32Float})
    {
        // The sink is shared by all rounds, so the packets of the previous sample type must go
        // before this one is measured.
        m_sink.packets.clear();
        RtpSoxrStretchSender sender(m_registry, {}, L"Tx", nullptr);
        ASSERT_TRUE(sender.Init(Info(format)).IsOk());
        for (int k = 0; k < 20; ++k)
            sender.SendBuffer(*Sine(type, 2, 480, k * 480));
        const std::vector<std::int16_t> samples = Samples();
        // 20 stereo blocks are 19200 samples. At least 15 blocks' worth, 14400, must have come
        // out; the rest may still be inside the resampler or an unfilled packet.
        ASSERT_GT(samples.size(), 2u * 480u * 15u) << static_cast<int>(type);
        int peak = 0;
        // Looks at the second half of the output alone, where the resampler's start no longer
        // affects the level.
        for (std::size_t i = samples.size() / 2; i < samples.size(); ++i)
            peak = std::max(peak, std::abs(int{samples[i]}));
        // Half of full scale in 16 bits is 0.5 * 32768 = 16384. A sample type read wrongly would
        // miss this level.
        EXPECT_NEAR(peak, 16384, 800) << static_cast<int>(type);
        // A buffer with another channel count is ignored.
        const std::size_t before = m_sink.packets.size();
        // The mono block is 4800 frames long, enough for ten packets, so an accepted block would
        // show up in the count.
        sender.SendBuffer(*Sine(type, 1, 4800, 0));
        EXPECT_EQ(m_sink.packets.size(), before);
    }
}

TEST_F(RtpSoxrStretchSenderTest, InitErrorsAndCompressedInnerSenders)
{
    RtpSoxrStretchSender sender(m_registry, {}, L"Tx", nullptr);
    EXPECT_EQ(sender.Init(Info(media::AudioFormat())).GetText(), L"Invalid audio format");
    RtpSenderInfo noFrame = Info(media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1));
    // Without a frame length Init fails, although the format itself is valid.
    noFrame.FrameLengthMs.reset();
    EXPECT_FALSE(sender.Init(noFrame).IsOk());

    auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    params->FrameLengthMs = 10;
    // The same sender recovers from the two failed Inits above and now builds an inner sender for
    // a compressed format.
    ASSERT_TRUE(sender.Init(Info(media::AudioFormat(media::CodecType::CompressedPCM, 48000, 1, params))).IsOk());
    ASSERT_TRUE(sender.GetInnerSender());
    for (int k = 0; k < 10; ++k)
        sender.SendBuffer(*Sine(media::CodecType::PCM32Float, 1, 480, k * 480));
    ASSERT_FALSE(m_sink.packets.empty());
    // The mask removes the marker bit and leaves the payload type.
    EXPECT_EQ(m_sink.packets[0]->GetData()[1] & 0x7F, 82);

    sender.Deinit();
    const std::size_t before = m_sink.packets.size();
    sender.SendBuffer(*Sine(media::CodecType::PCM32Float, 1, 480, 0));
    EXPECT_EQ(m_sink.packets.size(), before);
}

// A per-channel stream: the pushed channels reach the inner sender's
// channels renderer and leave, each in its place, one frame per clock tick.
TEST_F(RtpSoxrStretchSenderTest, PushedChannelsGoOutThroughTheChannelsRenderer)
{
    RtpSenderInfo info = Info(media::AudioFormat(media::CodecType::PCM32Float, 48000, 2));
    info.stretchBufferKind = metrics::kStretchBufferKindChannels;
    info.RecvDelay = 20;
    info.RecvDelayMax = 60;
    std::vector<float> planes[2] = {std::vector<float>(480, 0.25f), std::vector<float>(480, -0.5f)};

    RtpSoxrStretchSender sender(m_registry, {}, L"Tx", nullptr);
    sender.PushChannel(480, planes[0].data(), 0); // before Init: ignored
    ASSERT_TRUE(sender.Init(info).IsOk());
    // Holding this pointer keeps the inner sender alive after the outer Deinit, so its clock can
    // still be ticked at the end.
    std::shared_ptr<RtpAudioSenderBase> inner = sender.GetInnerSender();
    ASSERT_TRUE(inner && inner->HasChannelsRenderer());
    // The inner sender set up again with a clock moved by hand.
    auto time = std::make_shared<testsupport::ManualTime>();
    // The clock has to be set before Init, which builds the renderer that uses it. The outer
    // sender still refers to the same inner object, so its pushes reach the new renderer.
    inner->SetChannelsClock({time, true});
    ASSERT_TRUE(inner->Init(info).IsOk());

    inner->TickChannelsClock(); // the clock takes its start
    for (int i = 0; i < 100; ++i)
    {
        for (std::uint32_t channel = 0; channel < 2; ++channel)
            sender.PushChannel(480, planes[channel].data(), channel);
        time->AdvanceMs(10);
        inner->TickChannelsClock();
    }
    // The starting tick and the 100 ticks in the loop come to 101 chances to send; the check asks
    // for at least 100.
    ASSERT_GE(m_sink.packets.size(), 100u);
    // Past the channel buffer's target delay and its resampler's settling.
    for (std::size_t p = m_sink.packets.size() - 20; p < m_sink.packets.size(); ++p)
    {
        RtpAudioDepacketizerPcm depacketizer(m_sink.packets[p].get(), info);
        ASSERT_EQ(depacketizer.GetNumSamples(), 480u);
        for (std::uint32_t channel = 0; channel < 2; ++channel)
        {
            std::vector<float> samples(480);
            ASSERT_EQ(depacketizer.ReadChannelFloat(samples.data(), channel, 0, 480), 480u);
            // A plane holds one constant value, so its first sample stands for the expected level
            // of the whole channel.
            for (float sample : samples)
                ASSERT_NEAR(sample, planes[channel][0], 0.01f) << "packet " << p << " channel " << channel;
        }
    }

    // After Deinit pushes go nowhere, and nothing is sent any more.
    sender.Deinit();
    const std::size_t before = m_sink.packets.size();
    sender.PushChannel(480, planes[0].data(), 0);
    // 100 ms would be due for ten frames if the renderer were still running.
    time->AdvanceMs(100);
    inner->TickChannelsClock();
    EXPECT_EQ(m_sink.packets.size(), before);
}
} // namespace
