/*
 * Checks the plain RTP audio sender: how it cuts audio into packets, numbers them and stamps them,
 * and how it behaves across Init and Deinit. Blocks go in through SendBuffer and come out either
 * at a UDP socket on the loopback address or at a named packet pipe; a Collector receives both and
 * stores copies of the raw bytes. Captured then reads the RTP header fields from those bytes. UDP
 * tests have to wait for the packets, while the single-threaded pipe tests read them as soon as
 * SendBuffer returns.
 */
#include "senders/CreateRtpAudioSender.h"
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSenderInfo.h"

#include "LoopbackPort.h"
#include "WaitFor.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/G726CodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "metrics/Registry.h"
#include "net/INetManager.h"
#include "net/IPacketPipeReceiver.h"
#include "net/IUdpSock.h"
#include "net/NetManagerFactory.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "rtp/RtpHeader.h"

#include <gtest/gtest.h>


#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace Network;

using mediatest::FreeUdpPort;

// A received packet as raw bytes. The accessors read the RTP header in network byte order, high
// byte first; apart from Type they do no length check, so the packet must hold at least the 12
// header bytes.
struct Captured
{
    std::vector<std::uint8_t> bytes;
    // The mask drops the marker bit, which shares this byte with the 7-bit payload type. A packet
    // too short to have the byte reads as type 0.
    std::uint8_t Type() const { return bytes.size() > 1 ? bytes[1] & 0x7F : 0; }
    std::uint16_t Sequence() const { return static_cast<std::uint16_t>((bytes[2] << 8) | bytes[3]); }
    std::uint32_t Timestamp() const
    {
        return (std::uint32_t{bytes[4]} << 24) | (std::uint32_t{bytes[5]} << 16) | (std::uint32_t{bytes[6]} << 8) |
               bytes[7];
    }
    std::uint32_t Ssrc() const
    {
        return (std::uint32_t{bytes[8]} << 24) | (std::uint32_t{bytes[9]} << 16) | (std::uint32_t{bytes[10]} << 8) |
               bytes[11];
    }
};

// One receiver for both routes, so the tests check UDP and pipe packets in the same way.
class Collector : public IUdpReceiver, public IPacketPipeReceiver
{
public:
    void OnDatagramReceived(IUdpSock*, std::unique_ptr<Packet>& packet, const SockAddr&) override { Add(*packet); }
    void OnSockError(IUdpSock*, const ErrInfo&) override {}
    // Resetting the pointer consumes the packet. The bytes have already been copied by Add.
    void OnPipePacket(std::unique_ptr<Packet>& packet) override
    {
        Add(*packet);
        packet.reset();
    }
    // Returns a copy and keeps the list, so Count goes on from the same total after a Take. The
    // Opus test depends on that when it still expects 5 after Deinit.
    std::vector<Captured> Take() const
    {
        std::lock_guard lock(m_mutex);
        return m_packets;
    }
    std::size_t Count() const
    {
        std::lock_guard lock(m_mutex);
        return m_packets.size();
    }

private:
    void Add(const Packet& packet)
    {
        std::lock_guard lock(m_mutex);
        m_packets.push_back({std::vector<std::uint8_t>(packet.GetData(), packet.GetData() + packet.GetSize())});
    }
    // Packets can arrive on a network or audio thread while the test thread reads the list.
    mutable std::mutex m_mutex;
    std::vector<Captured> m_packets;
};

class RtpAudioSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager.reset(CreateNetManager(L"SenderTest", true, 1, false));
        m_collector = std::make_shared<Collector>();
        // A port reported as free can be taken by another process before the socket opens, so a
        // failed open is tried again with a new port, up to five times.
        for (int attempt = 0; attempt < 5 && !m_receiver; ++attempt)
        {
            m_port = FreeUdpPort();
            auto sock = m_manager->CreateUdpSock();
            UdpSockParams params;
            params.RecvAddr = SockAddr(L"127.0.0.1", m_port);
            params.Receiver = m_collector;
            ErrInfo err = sock->Open(params);
            if (err.IsOk())
                m_receiver = sock;
            else
                err.SetHandled();
        }
        ASSERT_TRUE(m_receiver);
    }
    // The socket is closed before the manager that created it goes away.
    void TearDown() override
    {
        if (m_receiver)
            m_receiver->Close();
        m_manager.reset();
    }

    RtpSenderInfo Info(const media::AudioFormat& format, std::optional<std::uint32_t> frameMs) const
    {
        RtpSenderInfo info;
        info.AudioFormat = format;
        info.FrameLengthMs = frameMs;
        // Address1 points at the receiving socket. Its port is also the SSRC the sender is
        // expected to use, so the tests can compare the two.
        info.Address1 = SockAddr(L"127.0.0.1", m_port);
        info.stretchBufferKind = 1;
        return info;
    }

    static media::AudioBufferHandle Sine(std::uint32_t rate, std::uint32_t channels, std::int64_t frames)
    {
        auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, rate, channels);
        media::AudioBufferHandle buffer = media::AudioBufferHandle::Allocate(format, frames);
        std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
        // The integer division i / channels gives the frame index, so all channels of a frame hold
        // the same value: with two channels, samples 6 and 7 both belong to frame 3.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i / channels)));
        // The last argument says whether the samples are planar; here they are interleaved.
        buffer->AssignFromFloat(samples.data(), frames, channels, false);
        return buffer;
    }

    std::unique_ptr<INetManager> m_manager;
    std::shared_ptr<Collector> m_collector;
    std::shared_ptr<IUdpSock> m_receiver;
    int m_port = 0;
    metrics::Registry m_registry;
};

TEST_F(RtpAudioSenderTest, PcmPacketsGoOutWhenFullWithNumberedHeaders)
{
    // 960 bytes a packet: within the 1420-byte UDP payload.
    const media::AudioFormat format(media::CodecType::PCM16Fixed, 48000, 1);
    auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", m_manager.get());
    ASSERT_TRUE(sender);
    ASSERT_TRUE(sender->Init(Info(format, 10)).IsOk());
    EXPECT_EQ(sender->GetSsrc(), static_cast<std::uint32_t>(m_port));
    // 240 frames are 5 ms at 48 kHz, half a packet. Four sends therefore make two packets and
    // leave nothing over.
    media::AudioBufferHandle half = Sine(48000, 1, 240);
    sender->SendBuffer(*half);
    sender->SendBuffer(*half); // completes the first 10 ms packet
    sender->SendBuffer(*half);
    sender->SendBuffer(*half);
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_collector->Count() >= 2; }));
    const std::vector<Captured> packets = m_collector->Take();
    ASSERT_EQ(packets.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(packets[i].bytes.size(), 12u + 480u * 2u);
        EXPECT_EQ(packets[i].Sequence(), i);
        // The timestamp counts frames, not bytes or packets: 0 for the first packet and 480 for
        // the second, while the sequence number goes from 0 to 1.
        EXPECT_EQ(packets[i].Timestamp(), 480u * i);
        EXPECT_EQ(packets[i].Ssrc(), static_cast<std::uint32_t>(m_port));
        // The top two bits of the first byte are the RTP version, which is 2.
        EXPECT_EQ(packets[i].bytes[0] >> 6, 2);
    }
}

TEST_F(RtpAudioSenderTest, PacketsNeverExceedTheLargestUdpPayload)
{
    // 10 ms of 16-bit stereo at 48 kHz is 1920 bytes: packets of 355 frames.
    const media::AudioFormat format(media::CodecType::PCM16Fixed, 48000, 2);
    auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", m_manager.get());
    ASSERT_TRUE(sender->Init(Info(format, 10)).IsOk());
    // A stereo frame takes 4 bytes, so 1420 / 4 = 355 frames fit. The 480 frames sent fill one
    // such packet with 125 left over, which is why the test waits for a single packet.
    sender->SendBuffer(*Sine(48000, 2, 480));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_collector->Count() >= 1; }));
    const std::vector<Captured> packets = m_collector->Take();
    EXPECT_EQ(packets[0].bytes.size(), 12u + 355u * 4u);
}

TEST_F(RtpAudioSenderTest, WithoutAFrameLengthEachCallIsOnePacket)
{
    const media::AudioFormat format(media::CodecType::PCM16Fixed, 48000, 1);
    auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", m_manager.get());
    ASSERT_TRUE(sender->Init(Info(format, std::nullopt)).IsOk());
    // With no frame length there is no packet size to fill, so 100 and 300 frames leave as 200 and
    // 600 bytes of payload. The second packet's timestamp is the 100 frames sent before it.
    sender->SendBuffer(*Sine(48000, 1, 100));
    sender->SendBuffer(*Sine(48000, 1, 300));
    ASSERT_TRUE(testsupport::WaitFor([&] { return m_collector->Count() >= 2; }));
    const std::vector<Captured> packets = m_collector->Take();
    EXPECT_EQ(packets[0].bytes.size(), 12u + 200u);
    EXPECT_EQ(packets[1].bytes.size(), 12u + 600u);
    EXPECT_EQ(packets[1].Timestamp(), 100u);
}

TEST_F(RtpAudioSenderTest, SocketsFollowTheDestinations)
{
    const media::AudioFormat format(media::CodecType::PCM16Fixed, 48000, 1);
    auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", m_manager.get());
    // Just the second destination is set, so one socket opens. The SSRC comes from the first
    // address and is 0 when that one is empty.
    RtpSenderInfo second = Info(format, 10);
    second.Address2 = second.Address1;
    second.Address1 = SockAddr();
    ASSERT_TRUE(sender->Init(second).IsOk());
    EXPECT_EQ(sender->GetOpenSockets(), 1);
    EXPECT_EQ(sender->GetSsrc(), 0u);

    // The same sender is set up again and again in this test, and a failed Init must not stop a
    // later one from working.
    RtpSenderInfo none = Info(format, 10);
    none.Address1 = SockAddr();
    EXPECT_EQ(sender->Init(none).GetText(), L"Couldn't open any of the requested sockets");

    RtpSenderInfo tcpWithoutPipe = Info(format, 10);
    // TCP is asked for but no pipe is named. Init still succeeds, and the send after it has to
    // return normally although it has nowhere to go.
    tcpWithoutPipe.UseTcp = true;
    ASSERT_TRUE(sender->Init(tcpWithoutPipe).IsOk());
    sender->SendBuffer(*Sine(48000, 1, 480));
    const media::AudioFormat invalid;
    RtpSenderInfo bad = Info(invalid, 10);
    EXPECT_EQ(sender->Init(bad).GetText(), L"Can't initialize RtpAudioSender: audio format is invalid");
    // The factory reports an invalid format by returning null, whereas Init on an existing sender
    // returns an error text.
    EXPECT_EQ(CreateRtpAudioSender(m_registry, {}, invalid, L"Tx", m_manager.get()), nullptr);
}

TEST_F(RtpAudioSenderTest, OpusFramesTravelThroughAPipeWithTheirTimestamps)
{
    PacketPipeManager pipes;
    auto collector = std::make_shared<Collector>();
    int key = 0;
    // The address of key is the member's identity in the pipe and must be the same one in Leave.
    // AddReceiver gets a raw pointer, so the collector has to outlive the membership.
    std::shared_ptr<PacketPipe> pipe = pipes.JoinPipe(L"audio", &key);
    pipe->AddReceiver(&key, collector.get());
    const media::AudioFormat format(media::CodecType::OPUS, 48000, 2,
                                    std::make_shared<media::OpusAudioCodecParameters>());
    auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", m_manager.get());
    RtpSenderInfo info = Info(format, 10);
    info.SetTcp(&pipes, L"audio");
    ASSERT_TRUE(sender->Init(info).IsOk());
    // Each block is one 10 ms frame of 480 samples per channel, so five blocks give five packets,
    // with timestamps 0, 480, 960, 1440 and 1920.
    for (int i = 0; i < 5; ++i)
        sender->SendBuffer(*Sine(48000, 2, 480));
    const std::vector<Captured> packets = collector->Take();
    ASSERT_EQ(packets.size(), 5u);
    for (std::size_t i = 0; i < packets.size(); ++i)
    {
        EXPECT_EQ(packets[i].Type(), 81);
        EXPECT_EQ(packets[i].Timestamp(), 480u * i);
        // The size of an Opus payload depends on the audio, so the test asks just for something
        // after the 12-byte header.
        EXPECT_GT(packets[i].bytes.size(), 12u);
    }

    // After Deinit nothing is encoded or sent.
    sender->Deinit();
    sender->SendBuffer(*Sine(48000, 2, 480));
    EXPECT_EQ(collector->Count(), 5u);
    pipe->Leave(&key);
}

TEST_F(RtpAudioSenderTest, CodecWithoutATypeOfItsOwnTakesTheConfiguredOne)
{
    auto g726 = std::make_shared<media::G726AudioCodecParameters>();
    const media::AudioFormat format(media::CodecType::G726, 8000, 1, g726);
    // The first round configures type 96 and expects it in the header; the second configures none
    // and expects 0.
    for (std::optional<std::uint16_t> configured : {std::optional<std::uint16_t>(96), std::optional<std::uint16_t>()})
    {
        auto collector = std::make_shared<Collector>();
        PacketPipeManager pipes;
        int key = 0;
        std::shared_ptr<PacketPipe> pipe = pipes.JoinPipe(L"audio", &key);
        pipe->AddReceiver(&key, collector.get());
        auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", m_manager.get());
        RtpSenderInfo info = Info(format, 10);
        info.SetTcp(&pipes, L"audio");
        info.PayloadType = configured;
        ASSERT_TRUE(sender->Init(info).IsOk());
        // One G.726 frame is 2736 samples by default.
        for (int i = 0; i < 18; ++i)
            sender->SendBuffer(*Sine(8000, 1, 160));
        const std::vector<Captured> packets = collector->Take();
        ASSERT_FALSE(packets.empty());
        EXPECT_EQ(packets[0].Type(), configured ? 96 : 0);
        pipe->Leave(&key);
    }
}

// One thread keeps calling SendBuffer while the test thread calls Deinit. Sends must stop
// producing packets, and the calls themselves must keep returning.
TEST_F(RtpAudioSenderTest, DeinitWhileAnotherThreadSendsIsSafe)
{
    PacketPipeManager pipes;
    auto collector = std::make_shared<Collector>();
    int key = 0;
    std::shared_ptr<PacketPipe> pipe = pipes.JoinPipe(L"audio", &key);
    pipe->AddReceiver(&key, collector.get());
    const media::AudioFormat format(media::CodecType::OPUS, 48000, 2,
                                    std::make_shared<media::OpusAudioCodecParameters>());
    auto sender = CreateRtpAudioSender(m_registry, {}, format, L"Tx", m_manager.get());
    RtpSenderInfo info = Info(format, 10);
    info.SetTcp(&pipes, L"audio");
    ASSERT_TRUE(sender->Init(info).IsOk());
    media::AudioBufferHandle block = Sine(48000, 2, 480);
    std::atomic<bool> stop{false};
    // Counts calls rather than packets, so it keeps rising after Deinit and proves that the audio
    // thread is still calling the sender.
    std::atomic<int> sent{0};
    std::thread audio([&] {
        while (!stop)
        {
            sender->SendBuffer(*block);
            ++sent;
        }
    });
    ASSERT_TRUE(testsupport::WaitFor([&] { return collector->Count() >= 10; }));
    sender->Deinit();
    // Both counters are read after Deinit has returned. A frame in progress at that moment can
    // still arrive later, hence the margin of one below.
    const std::size_t afterDeinit = collector->Count();
    const int callsAtDeinit = sent.load();
    // More than ten further calls must finish on the ended sender before the packet count is
    // compared; otherwise an unchanged count would prove little.
    ASSERT_TRUE(testsupport::WaitFor([&] { return sent.load() > callsAtDeinit + 10; }));
    stop = true;
    // The thread uses the sender, the block and the counters by reference, so it must end before
    // they do.
    audio.join();
    // At most the frame being encoded when Deinit came went out after it.
    EXPECT_LE(collector->Count(), afterDeinit + 1);
    pipe->Leave(&key);
}
} // namespace
