/*
 * Drives the per-channel RTP audio renderer through a sender and checks the packets that leave it
 * over a named packet pipe. A test pushes planes of float samples with PushChannel, but a clock,
 * not the push, decides when a packet goes out. In all tests but the last that clock reads a
 * ManualTime: Tick moves the time and then runs the clock by hand, so packet counts are exact. The
 * pipe hands the packets to the fixture's collector, and the tests read headers, sizes and samples
 * from there.
 */
#include "senders/CreateRtpAudioSender.h"
#include "senders/RtpAudioChannelsRenderer.h"
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSenderInfo.h"

#include "ManualSyncTime.h"
#include "WaitFor.h"
#include "formats/AudioFormat.h"
#include "metrics/MediaGraphNames.h"
#include "metrics/Registry.h"
#include "net/IPacketPipeReceiver.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "rtp/RtpAudioDepacketizerPcm.h"
#include "rtp/RtpHeader.h"
#include "stretch_buf/RtpChannelsStretchBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
using namespace Network;

// Packets that came out of the pipe, whole.
class PipeCollector : public IPacketPipeReceiver
{
public:
    virtual ~PipeCollector() = default;
    // Moves the packet out of the caller's pointer, so the buffer lives on here until Take and can
    // still be depacketized after the sender is gone.
    void OnPipePacket(std::unique_ptr<Packet>& packet) override
    {
        std::lock_guard lock(m_mutex);
        m_packets.push_back(std::move(packet));
    }
    std::size_t Count() const
    {
        std::lock_guard lock(m_mutex);
        return m_packets.size();
    }
    // Leaves the list empty, because a vector that another one was move-constructed from holds
    // nothing. The clock test relies on this to drop the packets of its previous round.
    std::vector<std::unique_ptr<Packet>> Take()
    {
        std::lock_guard lock(m_mutex);
        return std::move(m_packets);
    }

private:
    // Needed for the own-clock test, where packets arrive on the clock's thread while the test
    // thread polls Count.
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Packet>> m_packets;
};

class RtpAudioChannelsRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The address of m_key, not its value, identifies this member of the pipe, so JoinPipe,
        // AddReceiver and Leave must all get the same pointer.
        m_pipe = m_pipes.JoinPipe(L"channels", &m_key);
        m_pipe->AddReceiver(&m_key, &m_collector);
    }
    void TearDown() override
    {
        // The sender ends first, while the pipe and the collector it delivers to still exist. It
        // stays null in the test that keeps its senders local.
        if (m_sender)
            m_sender->Deinit();
        m_sender.reset();
        m_pipe->Leave(&m_key);
    }

    // An empty frameMs leaves the frame length unknown, which Init must refuse for this buffer
    // kind.
    RtpSenderInfo Info(std::uint32_t rate, std::uint32_t channels, std::optional<std::uint32_t> frameMs)
    {
        RtpSenderInfo info;
        info.AudioFormat = media::AudioFormat(media::CodecType::PCM32Float, rate, channels);
        info.FrameLengthMs = frameMs;
        info.SetTcp(&m_pipes, L"channels");
        info.stretchBufferKind = metrics::kStretchBufferKindChannels;
        info.RecvDelay = 20;
        info.RecvDelayMax = 60;
        return info;
    }

    // A sender whose per-channel clock moves only with m_time.
    std::shared_ptr<RtpAudioSenderBase> MakeSender(const RtpSenderInfo& info)
    {
        auto sender = CreateRtpAudioSender(m_registry, {}, info.AudioFormat, L"Tx", nullptr);
        // Set before Init, so the renderer that Init creates runs on manual time. Without this
        // call the clock runs on its own thread, as the last test shows.
        sender->SetChannelsClock({m_time, true});
        return sender;
    }

    void Tick(std::uint64_t ms)
    {
        // Time moves first, so the tick sees the frames that have become due. One tick can send
        // several: 50 ms at 10 ms a frame gives five packets.
        m_time->AdvanceMs(ms);
        m_sender->TickChannelsClock();
    }

    metrics::Registry m_registry;
    PacketPipeManager m_pipes;
    int m_key = 0;
    std::shared_ptr<PacketPipe> m_pipe;
    PipeCollector m_collector;
    std::shared_ptr<testsupport::ManualTime> m_time = std::make_shared<testsupport::ManualTime>();
    std::shared_ptr<RtpAudioSenderBase> m_sender;
};

struct ClockCase
{
    std::uint32_t rate;
    std::uint32_t frameMs;
    // Expected clock step of one frame in half milliseconds, twice frameMs whatever the sample
    // rate: 10 ms gives 20 at both 48000 and 44100 Hz.
    std::uint32_t step;
};

// One tick per frame: the clock counts half milliseconds.
TEST_F(RtpAudioChannelsRendererTest, ClockTicksOncePerFrameAndEachTickSendsOneFrame)
{
    for (const ClockCase c : {ClockCase{48000, 10, 20}, ClockCase{16000, 20, 40}, ClockCase{44100, 10, 20},
                              ClockCase{8000, 5, 10}})
    {
        SCOPED_TRACE(c.rate);
        (void)m_collector.Take();
        const RtpSenderInfo info = Info(c.rate, 2, c.frameMs);
        // This renderer is never ticked. It is set up from the same info just to read the clock
        // rate and step.
        RtpAudioChannelsRenderer renderer(m_registry, {}, L"R", nullptr, nullptr, {m_time, true});
        ASSERT_TRUE(renderer.Init(info).IsOk());
        EXPECT_EQ(renderer.GetClockRate(), 2000u);
        EXPECT_EQ(renderer.GetClockStep(), c.step);

        m_sender = MakeSender(info);
        ASSERT_TRUE(m_sender->Init(info).IsOk());
        ASSERT_TRUE(m_sender->HasChannelsRenderer());
        Tick(0); // the clock takes its start
        // Counted after the first tick, since that tick already sends a packet.
        const std::size_t start = m_collector.Count();
        Tick(c.frameMs * 5);
        EXPECT_EQ(m_collector.Count() - start, 5u);
        // One millisecond short of the next frame, 9 of 10 ms for example, must send nothing; the
        // last millisecond then releases the sixth packet.
        Tick(c.frameMs - 1);
        EXPECT_EQ(m_collector.Count() - start, 5u);
        Tick(1);
        EXPECT_EQ(m_collector.Count() - start, 6u);

        const std::uint32_t frame = *info.GetFrameSamples();
        std::vector<std::unique_ptr<Packet>> packets = m_collector.Take();
        for (std::size_t i = 1; i < packets.size(); ++i)
        {
            RtpHeader before(packets[i - 1]->GetData());
            RtpHeader after(packets[i]->GetData());
            // Timestamps advance in samples per channel. At 44100 Hz and 10 ms that is 441, and
            // the packet holds 12 header bytes plus 441 * 2 * 4 = 3528 bytes of payload.
            EXPECT_EQ(after.GetTimestamp() - before.GetTimestamp(), frame);
            EXPECT_EQ(packets[i]->GetSize(), 12u + frame * 2 * sizeof(float));
        }
        m_sender->Deinit();
    }
}

// Each pushed channel comes out in its own place of the interleaved packet.
TEST_F(RtpAudioChannelsRendererTest, PushedChannelsArriveInTheirPlaces)
{
    const RtpSenderInfo info = Info(48000, 3, 10);
    m_sender = MakeSender(info);
    ASSERT_TRUE(m_sender->Init(info).IsOk());
    // The levels differ in size and sign, so two swapped channels or a repeated one would fail the
    // comparison below.
    const float levels[3] = {0.25f, -0.5f, 0.75f};
    std::vector<std::vector<float>> planes;
    for (float level : levels)
        planes.emplace_back(480, level);

    // Starts the clock before anything is pushed, so the packet of this tick cannot carry the
    // levels.
    Tick(0);
    for (int i = 0; i < 100; ++i)
    {
        for (std::uint32_t channel = 0; channel < 3; ++channel)
            m_sender->PushChannel(480, planes[channel].data(), channel);
        // Out of range and null: ignored.
        m_sender->PushChannel(480, planes[0].data(), 3);
        m_sender->PushChannel(480, nullptr, 0);
        Tick(10);
    }
    std::vector<std::unique_ptr<Packet>> packets = m_collector.Take();
    ASSERT_GE(packets.size(), 99u);
    // Past the buffer's target delay and the resampler's settling.
    for (std::size_t p = packets.size() - 20; p < packets.size(); ++p)
    {
        RtpAudioDepacketizerPcm depacketizer(packets[p].get(), info);
        ASSERT_EQ(depacketizer.GetNumSamples(), 480u);
        for (std::uint32_t channel = 0; channel < 3; ++channel)
        {
            std::vector<float> samples(480);
            ASSERT_EQ(depacketizer.ReadChannelFloat(samples.data(), channel, 0, 480), 480u);
            for (float sample : samples)
                ASSERT_NEAR(sample, levels[channel], 0.01f) << "packet " << p << " channel " << channel;
        }
    }
}

TEST_F(RtpAudioChannelsRendererTest, UnknownFrameLengthIsAnErrorNotAThrow)
{
    RtpSenderInfo info = Info(48000, 2, std::nullopt);
    m_sender = MakeSender(info);
    EXPECT_FALSE(m_sender->Init(info).IsOk());
    EXPECT_FALSE(m_sender->HasChannelsRenderer());

    // Below 1 kHz a frame still has a clock of its own.
    RtpAudioChannelsRenderer renderer(m_registry, {}, L"R", nullptr, nullptr, {m_time, true});
    // At 800 Hz a 20 ms frame is 16 samples, and the step is still 20 * 2 = 40.
    RtpSenderInfo slow = Info(800, 1, 20);
    ASSERT_TRUE(renderer.Init(slow).IsOk());
    EXPECT_EQ(renderer.GetClockStep(), 40u);
}

TEST_F(RtpAudioChannelsRendererTest, OnlyTheChannelsKindGetsARendererAndDeinitStopsIt)
{
    RtpSenderInfo info = Info(48000, 2, 10);
    info.stretchBufferKind = metrics::kStretchBufferKindSoxr;
    // The same sender is set up twice in this test, first without a channels renderer and then
    // with one.
    m_sender = MakeSender(info);
    ASSERT_TRUE(m_sender->Init(info).IsOk());
    EXPECT_FALSE(m_sender->HasChannelsRenderer());
    std::vector<float> plane(480, 0.1f);
    m_sender->PushChannel(480, plane.data(), 0);
    Tick(100);
    EXPECT_EQ(m_collector.Count(), 0u);

    info.stretchBufferKind = metrics::kStretchBufferKindChannels;
    ASSERT_TRUE(m_sender->Init(info).IsOk());
    ASSERT_TRUE(m_sender->HasChannelsRenderer());
    // The manual time already stands at 100 ms, yet one frame goes out: the clock counts from its
    // first tick and does not catch up on the time before it.
    Tick(0); // the clock's start sends the first frame
    ASSERT_EQ(m_collector.Count(), 1u);
    Tick(30);
    EXPECT_EQ(m_collector.Count(), 4u);

    m_sender->Deinit();
    EXPECT_FALSE(m_sender->HasChannelsRenderer());
    m_sender->PushChannel(480, plane.data(), 0);
    Tick(100);
    EXPECT_EQ(m_collector.Count(), 4u);
}

// The clock on its own thread sends until the sender goes, and the sender's
// end waits for a tick in progress.
TEST_F(RtpAudioChannelsRendererTest, OwnClockThreadSendsUntilTheSenderIsDestroyed)
{
    const RtpSenderInfo info = Info(48000, 2, 10);
    for (int round = 0; round < 2; ++round)
    {
        // No manual clock is given here, so nothing in this test calls TickChannelsClock.
        auto sender = CreateRtpAudioSender(m_registry, {}, info.AudioFormat, L"Tx", nullptr);
        ASSERT_TRUE(sender->Init(info).IsOk());
        std::vector<float> plane(480, 0.2f);
        const std::size_t start = m_collector.Count();
        // The condition pushes again on each poll, which keeps both channels fed until three more
        // packets have arrived.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            sender->PushChannel(480, plane.data(), 0);
            sender->PushChannel(480, plane.data(), 1);
            return m_collector.Count() >= start + 3;
        }));
        // Once by Deinit, once by the destructor alone.
        if (round == 0)
            sender->Deinit();
        sender.reset();
    }
    for (const auto& packet : m_collector.Take())
        EXPECT_EQ(packet->GetSize(), 12u + 480 * 2 * sizeof(float));
}
} // namespace
