#include "receiver/RtpStretchReceiver.h"
#include "senders/CreateRtpAudioSender.h"
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSenderInfo.h"

#include "LoopbackPort.h"
#include "WaitFor.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "metrics/Registry.h"
#include "net/INetManager.h"
#include "net/ISyncTarget.h"
#include "net/NetManagerFactory.h"
#include "net/IPacketPipeReceiver.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "rtp/RtpHeader.h"
#include "stretch_buf/ISyncStretchBuffer.h"

#include <gtest/gtest.h>


#include <atomic>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace
{
using namespace Network;

using mediatest::FreeUdpPort;

RtpStretchReceiverParams PcmParams(std::int32_t kind)
{
    RtpStretchReceiverParams p;
    p.AudioFormat = media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1);
    p.FrameLengthMs = 10;
    p.RecvDelay = 20;
    p.RecvDelayMax = 100;
    p.stretchBufferKind = kind;
    p.name = L"Rx";
    return p;
}

std::unique_ptr<Packet> PcmPacket(std::uint16_t sequence, std::uint8_t type, std::size_t payload)
{
    auto p = Packet::Create(12 + payload);
    p->Resize(12 + payload);
    RtpHeader h(p->GetData());
    h.Init(2);
    h.SetPayloadType(type);
    h.SetSequenceNumber(sequence);
    return p;
}

std::atomic<std::uint64_t> g_now{0};
std::uint64_t TestClock()
{
    return g_now.load();
}

class CountingTarget : public ISyncTarget
{
public:
    void OnSync(ISyncSource*, int64_t, uint32_t) override { ++calls; }
    std::atomic<int> calls{0};
};

class RtpStretchReceiverTest : public ::testing::Test
{
protected:
    std::unique_ptr<INetManager> m_manager{CreateNetManager(L"ReceiverTest", true, 1, false)};
    metrics::Registry m_registry;
};

TEST_F(RtpStretchReceiverTest, PcmOverUdpReachesTheBufferUnchanged)
{
    const int port = FreeUdpPort();
    auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, metrics::Labels{}, L"Rx", m_manager.get());
    RtpStretchReceiverParams params = PcmParams(2); // bypass
    params.Address1 = SockAddr(L"127.0.0.1", port);
    std::atomic<int> okEvents{0};
    receiver->onStreamEvent = [&](RtpStretchReceiverEvent e) { okEvents += e == RtpStretchReceiverEvent::StreamOk; };
    ASSERT_TRUE(receiver->Init(params).IsOk());

    auto sender = CreateRtpAudioSender(m_registry, {}, params.AudioFormat, L"Tx", m_manager.get());
    RtpSenderInfo info;
    info.AudioFormat = params.AudioFormat;
    info.FrameLengthMs = 10;
    info.Address1 = SockAddr(L"127.0.0.1", port);
    ASSERT_TRUE(sender->Init(info).IsOk());
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 48000, 1);
    std::vector<float> ramp(480 * 6);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i % 1000) / 2000.0f;
    for (int k = 0; k < 6; ++k)
    {
        media::AudioBufferHandle block = media::AudioBufferHandle::Allocate(format, 480);
        block->AssignFromFloat(ramp.data() + k * 480, 480, 1, false);
        sender->SendBuffer(*block);
    }
    // Sequence 0 is the expected first number: no reset, all six in order.
    std::size_t size = 0;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        receiver->GetStretchBuffer()->GetSize(&size);
        return size >= 960 + 6 * 480;
    }));
    EXPECT_TRUE(receiver->IsStreamOk());
    EXPECT_EQ(okEvents.load(), 1);
    auto out = media::AudioBufferHandle::Allocate(format, 960);
    receiver->PullAudio(*out); // the primed 20 ms of silence
    std::vector<float> got(6 * 480);
    for (int k = 0; k < 6; ++k)
    {
        auto block = media::AudioBufferHandle::Allocate(format, 480);
        receiver->PullAudio(*block);
        block->ReadToFloat(got.data() + k * 480, 1, false);
    }
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], ramp[i], 1.0 / 16384) << i;
    EXPECT_EQ(receiver->GetPosition(), 6 * 480);
}

TEST_F(RtpStretchReceiverTest, InitNeedsAnInputAndChecksTheDelays)
{
    auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, metrics::Labels{}, L"Rx", m_manager.get());
    EXPECT_EQ(receiver->Init(PcmParams(1)).GetText(),
              L"Can't initialize RTP receiver. None of sockets could be opened");
    RtpStretchReceiverParams tcp = PcmParams(1);
    tcp.UseTcp = true;
    EXPECT_TRUE(receiver->Init(tcp).IsOk());

    // Negative delays of the server's: no huge ring, a working buffer.
    for (std::int32_t kind : {1, 2, 3})
    {
        RtpStretchReceiverParams negative = PcmParams(kind);
        negative.UseTcp = true;
        negative.RecvDelay = -20;
        negative.RecvDelayMax = -5;
        ASSERT_TRUE(receiver->Init(negative).IsOk()) << kind;
        std::size_t size = 99;
        receiver->GetStretchBuffer()->GetSize(&size);
        EXPECT_LT(size, 48000u) << kind;
    }
    RtpStretchReceiverParams none = PcmParams(0);
    none.UseTcp = true;
    EXPECT_EQ(receiver->Init(none).GetText(), L"Can't create stretch buffer. CreateAndInitSyncStretchBuffer returned null");
}

TEST_F(RtpStretchReceiverTest, GarbageAndForeignPacketsAreDropped)
{
    auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, metrics::Labels{}, L"Rx", m_manager.get());
    RtpStretchReceiverParams params = PcmParams(2);
    params.UseTcp = true;
    ASSERT_TRUE(receiver->Init(params).IsOk());
    CountingTarget target;
    receiver->AddTarget(&target);
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i)
    {
        const std::size_t size = random() % 40;
        auto p = Packet::Create(size);
        p->Resize(size);
        for (std::size_t k = 0; k < size; ++k)
            p->GetData()[k] = static_cast<std::uint8_t>(random());
        // Any payload type but the stream's (80): random, short or foreign.
        if (size > 1 && (p->GetData()[1] & 0x7F) == 80)
            p->GetData()[1] = 81;
        receiver->HandlePacket(0, std::move(p));
    }
    EXPECT_EQ(target.calls.load(), 0);
    std::size_t size = 0;
    receiver->GetStretchBuffer()->GetSize(&size);
    EXPECT_EQ(size, 960u); // the primed silence only

    // A correct packet passes.
    receiver->HandlePacket(0, PcmPacket(0, 80, 960));
    EXPECT_EQ(target.calls.load(), 1);
    EXPECT_TRUE(receiver->DelTarget(&target).IsOk());
    EXPECT_EQ(receiver->DelTarget(&target).GetText(), L"Sync target not found");
}

TEST_F(RtpStretchReceiverTest, SilenceOfOneSecondIsAStreamErrorReportedOnce)
{
    auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, metrics::Labels{}, L"Rx", m_manager.get());
    g_now = 1'000'000'000;
    receiver->SetClock(TestClock);
    RtpStretchReceiverParams params = PcmParams(2);
    params.UseTcp = true;
    ASSERT_TRUE(receiver->Init(params).IsOk());
    std::vector<int> events;
    receiver->onStreamEvent = [&](RtpStretchReceiverEvent e) { events.push_back(static_cast<int>(e)); };
    receiver->HandlePacket(0, PcmPacket(0, 80, 960));
    EXPECT_TRUE(receiver->IsStreamOk());
    g_now += 999'000'000;
    EXPECT_TRUE(receiver->IsStreamOk());
    g_now += 1'000'000;
    EXPECT_FALSE(receiver->IsStreamOk());
    EXPECT_FALSE(receiver->IsStreamOk());
    receiver->HandlePacket(0, PcmPacket(1, 80, 960));
    EXPECT_TRUE(receiver->IsStreamOk());
    EXPECT_EQ(events, (std::vector<int>{1, 0, 1}));
}
// What a sender put into its pipe, packet by packet.
class ReceiverTestPacketLog : public IPacketPipeReceiver
{
public:
    virtual ~ReceiverTestPacketLog() = default;
    void OnPipePacket(std::unique_ptr<Packet>& packet) override { packets.push_back(std::move(packet)); }
    std::vector<std::unique_ptr<Packet>> packets;
};

// A compressed stream of 20 ms frames taken in by hand (no transport) into
// a bypass buffer, which holds what was pushed; the window as the
// transceiver configures it.
RtpStretchReceiverParams CompressedPipeParams(const media::AudioFormat& format, std::int32_t delayMs)
{
    RtpStretchReceiverParams params = PcmParams(2);
    params.AudioFormat = format;
    params.FrameLengthMs = 20;
    params.RecvDelay = delayMs;
    params.RecvDelayMax = 2000;
    params.queueSize = 2;
    params.UseTcp = true;
    return params;
}

struct ReceiverLossCase
{
    const char* name;
    media::AudioFormat format;
    std::size_t block; // samples per SendBuffer call
    std::optional<std::uint16_t> payloadType; // G.726 has none of its own
};

// Every tenth packet of a compressed stream is lost: each loss is concealed
// by a frame of the lost packet's length (silence or the codec's own
// concealment), so the stream that reaches the buffer is as long as the one
// sent and keeps its timing.
TEST_F(RtpStretchReceiverTest, LostCompressedPacketsKeepTheStreamLength)
{
    auto g726 = std::make_shared<media::G726AudioCodecParameters>();
    g726->FrameSizeSamples = 160;
    g726->Bitrate = media::kG726Bitrate32k;
    auto compressedPcm = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    compressedPcm->FrameLengthMs = 10;
    compressedPcm->PcmCodecType = media::CodecType::PCM16Fixed;
    auto opus = std::make_shared<media::OpusAudioCodecParameters>();
    opus->FrameSize = media::kOpusFrameSize20ms;
    const std::vector<ReceiverLossCase> cases{
        {"G726", media::AudioFormat(media::CodecType::G726, 8000, 1, g726), 160, 96},
        {"CompressedPcm", media::AudioFormat(media::CodecType::CompressedPCM, 48000, 1, compressedPcm), 480, {}},
        {"Opus", media::AudioFormat(media::CodecType::OPUS, 48000, 1, opus), 960, {}},
    };
    for (const ReceiverLossCase& c : cases)
    {
        PacketPipeManager pipes;
        ReceiverTestPacketLog log;
        int key = 0;
        std::shared_ptr<PacketPipe> pipe = pipes.JoinPipe(L"A", &key);
        pipe->AddReceiver(&key, &log);
        auto sender = CreateRtpAudioSender(m_registry, {}, c.format, L"Tx", nullptr);
        ASSERT_TRUE(sender) << c.name;
        RtpSenderInfo info;
        info.AudioFormat = c.format;
        info.FrameLengthMs = 20;
        info.PayloadType = c.payloadType;
        info.SetTcp(&pipes, L"A");
        ASSERT_TRUE(sender->Init(info).IsOk()) << c.name;
        auto blockFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float,
                                                                c.format.GetSampleFreq(), 1);
        std::vector<float> tone(c.block);
        // 106 packets: the last loss (99) is given up once a packet more
        // than the window ahead arrives (two or three packets here: the
        // delay of 20 ms frames is raised to three frames), and the packets
        // after it pass in order, so nothing is left held.
        std::int64_t sent = 0;
        for (std::size_t b = 0; log.packets.size() < 106; ++b)
        {
            for (std::size_t i = 0; i < c.block; ++i)
                tone[i] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(b * c.block + i)));
            media::AudioBufferHandle block = media::AudioBufferHandle::Allocate(blockFormat, c.block);
            block->AssignFromFloat(tone.data(), c.block, 1, false);
            sender->SendBuffer(*block);
            sent += static_cast<std::int64_t>(c.block);
            ASSERT_LT(b, 1000u) << c.name;
        }
        ASSERT_EQ(log.packets.size(), 106u) << c.name;
        pipe->Leave(&key);

        auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, metrics::Labels{}, L"Rx", nullptr);
        RtpStretchReceiverParams params = CompressedPipeParams(c.format, 20);
        params.PayloadType = c.payloadType;
        ASSERT_TRUE(receiver->Init(params).IsOk()) << c.name;
        int missing = 0;
        receiver->onQueueEvent = [&missing](RtpInQueueEvent e) { missing += e == RtpInQueueEvent::Missing; };
        for (std::size_t k = 0; k < log.packets.size(); ++k)
            if (k % 10 != 9)
                receiver->HandlePacket(0, std::move(log.packets[k]));
        EXPECT_EQ(missing, 10) << c.name; // 9, 19, ..., 99
        EXPECT_EQ(receiver->GetPosition(), sent) << c.name;
    }
}
// The reorder window covers the target delay in packets (RecvDelay over the
// audio of one packet), never fewer than the configured queueSize, at most
// kMaxReorderWindow: what one sequence gap may cost in concealed packets
// stays bounded whatever delay the server sends.
TEST(RtpStretchReceiverWindow, FollowsTheTargetDelay)
{
    auto opus = std::make_shared<media::OpusAudioCodecParameters>();
    opus->FrameSize = media::kOpusFrameSize20ms;
    struct Case
    {
        const char* what;
        media::AudioFormat format;
        bool udp;
        std::int32_t delayMs;
        std::uint32_t queueSize;
        std::uint32_t window;
    };
    const std::vector<Case> cases{
        {"80 ms of 10 ms packets", media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1), false, 80, 2, 8},
        {"a target below the configured window", media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1), false,
         20, 4, 4},
        {"no target", media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1), false, 0, 2, 2},
        {"negative target", media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1), false, -80, 2, 2},
        // 10 ms of stereo 16-bit PCM is 1920 bytes: over UDP it goes out as
        // packets of 355 frames (1420 bytes).
        {"PCM frames cut into UDP packets", media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 2), true, 80, 2,
         10},
        {"20 ms Opus frames", media::AudioFormat(media::CodecType::OPUS, 48000, 1, opus), false, 80, 2, 4},
        {"a target of a minute", media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1), false, 60000, 2,
         RtpStretchReceiver::kMaxReorderWindow},
        {"a configured window beyond the bound", media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 1), false,
         80, 100000, RtpStretchReceiver::kMaxReorderWindow},
    };
    for (const Case& c : cases)
    {
        RtpStretchReceiverParams params;
        params.AudioFormat = c.format;
        params.FrameLengthMs = 10;
        params.RecvDelay = c.delayMs;
        params.queueSize = c.queueSize;
        params.UseTcp = !c.udp;
        EXPECT_EQ(RtpStretchReceiver::ReorderWindow(params), c.window) << c.what;
    }
}

// A lost packet holds the later ones in the reorder queue only while the
// buffer can play on: the pull that would empty it gives the missing
// packet up (played as silence, counted as missing) and lets the held ones
// in, instead of running dry until the window overflows.
TEST_F(RtpStretchReceiverTest, ALostPacketIsGivenUpWhenThePlaybackNeedsIt)
{
    auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, metrics::Labels{}, L"Rx", nullptr);
    RtpStretchReceiverParams params = PcmParams(2); // bypass: plays exactly what it holds
    params.UseTcp = true;
    params.RecvDelay = 40;
    params.queueSize = 2;
    ASSERT_TRUE(receiver->Init(params).IsOk());
    ASSERT_EQ(receiver->GetReorderWindow(), 4u);
    std::vector<int> events;
    receiver->onQueueEvent = [&events](RtpInQueueEvent e) { events.push_back(static_cast<int>(e)); };
    // Each packet's samples carry its number.
    const auto numbered = [](std::uint16_t sequence) {
        std::unique_ptr<Packet> p = PcmPacket(sequence, 80, 960);
        for (std::size_t i = 0; i < 480; ++i)
        {
            const auto v = static_cast<std::int16_t>(1000 * (sequence + 1));
            p->GetData()[12 + 2 * i] = static_cast<std::uint8_t>(v & 0xFF);
            p->GetData()[13 + 2 * i] = static_cast<std::uint8_t>(v >> 8);
        }
        return p;
    };
    for (std::uint16_t s : {0, 1, 2, 3, 5, 6, 7}) // 4 is lost; 5 to 7 wait for it (d within the window)
        receiver->HandlePacket(0, numbered(s));
    std::size_t size = 0;
    receiver->GetStretchBuffer()->GetSize(&size);
    ASSERT_EQ(size, 1920u + 4 * 480); // the primed silence (the target) and 0 to 3
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 48000, 1);
    auto block = media::AudioBufferHandle::Allocate(format, 480);
    std::vector<float> first;
    for (int k = 0; k < 11; ++k)
    {
        receiver->PullAudio(*block);
        std::vector<float> got(480);
        block->ReadToFloat(got.data(), 1, false);
        first.push_back(got[0]);
        // While the buffer holds more than a block, nothing is given up.
        if (k < 7)
        {
            EXPECT_TRUE(events.empty()) << k;
        }
    }
    const float unit = 1000.0f / 32767.0f;
    const std::vector<float> expected{0, 0, 0, 0, 1 * unit, 2 * unit, 3 * unit, 4 * unit, 0, 6 * unit, 7 * unit};
    ASSERT_EQ(first.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(first[k], expected[k], 1e-4) << k;
    EXPECT_EQ(events, (std::vector<int>{6, 5}));
    EXPECT_EQ(receiver->GetPosition(), 8 * 480);
}
// What one gap costs in concealment is bounded, counted in frames: a
// six-channel Opus stream (20 ms frames, a window of four packets) meets a
// long run of packets each far enough ahead to flush the window but broken
// (a fragment of count 0), a huge sequence jump and a long lost run. Between
// two frames that get through at most twice the window is concealed; beyond
// it the queue resynchronises and conceals nothing.
TEST_F(RtpStretchReceiverTest, ConcealmentPerGapIsBounded)
{
    auto opus = std::make_shared<media::OpusAudioCodecParameters>();
    opus->FrameSize = media::kOpusFrameSize20ms;
    opus->Streams = 4;
    opus->CoupledStreams = 2;
    opus->ChannelMapping = {0, 1, 2, 3, 4, 5};
    const media::AudioFormat format(media::CodecType::OPUS, 48000, 6, opus);

    PacketPipeManager pipes;
    ReceiverTestPacketLog log;
    int key = 0;
    std::shared_ptr<PacketPipe> pipe = pipes.JoinPipe(L"A", &key);
    pipe->AddReceiver(&key, &log);
    auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", nullptr);
    ASSERT_TRUE(sender);
    RtpSenderInfo info;
    info.AudioFormat = format;
    info.FrameLengthMs = 20;
    info.SetTcp(&pipes, L"A");
    ASSERT_TRUE(sender->Init(info).IsOk());
    auto blockFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 48000, 6);
    std::vector<float> tone(960 * 6);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.2f * static_cast<float>(std::sin(0.01 * static_cast<double>(i / 6)));
    for (int b = 0; b < 8; ++b)
    {
        media::AudioBufferHandle block = media::AudioBufferHandle::Allocate(blockFormat, 960);
        block->AssignFromFloat(tone.data(), 960, 6, false);
        sender->SendBuffer(*block);
    }
    pipe->Leave(&key);
    ASSERT_EQ(log.packets.size(), 8u);
    const auto numbered = [&log](std::size_t k, std::uint16_t sequence) {
        auto copy = std::make_unique<Packet>(*log.packets[k]);
        RtpHeader(copy->GetData()).SetSequenceNumber(sequence);
        return copy;
    };
    // A header with the fragment extension and a fragment count of 0.
    const auto broken = [](std::uint16_t sequence) {
        auto p = PcmPacket(sequence, 81, 12);
        RtpHeader(p->GetData()).SetExtension(true);
        return p;
    };

    struct Case
    {
        const char* what;
        // 0 or more broken packets each W + 1 ahead, then a good one at the
        // given distance.
        int brokenRun;
        int goodAhead;
        std::int64_t goodFrames; // 1 when the good one resynchronises the queue
        std::int64_t concealed;  // frames
    };
    const std::vector<Case> cases{
        {"a gap the window flushes", 0, 6, 2, 5},
        {"a gap of twice the window", 0, 9, 2, 8},
        {"a run of broken packets flushing the window", 500, 1, 2, 8},
        {"a huge sequence jump", 0, 30000, 1, 0},
        {"a long lost run", 0, 1001, 1, 0},
    };
    for (const Case& c : cases)
    {
        auto receiver = std::make_shared<RtpStretchReceiver>(m_registry, metrics::Labels{}, L"Rx", nullptr);
        const RtpStretchReceiverParams params = CompressedPipeParams(format, 80);
        ASSERT_TRUE(receiver->Init(params).IsOk()) << c.what;
        ASSERT_EQ(receiver->GetReorderWindow(), 4u) << c.what;
        std::uint16_t sequence = 0;
        receiver->HandlePacket(0, numbered(0, sequence));
        for (int k = 0; k < c.brokenRun; ++k)
        {
            sequence = static_cast<std::uint16_t>(sequence + 6); // 5 past the expected one
            receiver->HandlePacket(0, broken(sequence));
        }
        sequence = static_cast<std::uint16_t>(sequence + c.goodAhead);
        receiver->HandlePacket(0, numbered(1, sequence));
        // The good frames and what was concealed between them.
        EXPECT_EQ(receiver->GetPosition() % 960, 0) << c.what;
        const std::int64_t frames = receiver->GetPosition() / 960;
        EXPECT_EQ(frames - c.goodFrames, c.concealed) << c.what;
    }
}
} // namespace
