#include "renderers/CreateRtpPacketRenderer.h"
#include "renderers/RtpFragmentedPacketRenderer.h"
#include "renderers/RtpMissedPacketsRenderer.h"

#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "net/Packet.h"
#include "rtp/RtpFragments.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpTransportContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Network::Packet;

Network::RtpTransportContext OpusContext()
{
    // Frames up to 4000 bytes: three fragments fit.
    auto params = std::make_shared<media::OpusAudioCodecParameters>();
    params->MaxEncodedLength = 4000;
    Network::RtpTransportContext c;
    c.AudioFormat = media::AudioFormat(media::CodecType::OPUS, 48000, 2, params);
    c.UseTcp = false;
    return c;
}

Network::RtpTransportContext CompressedPcmContext()
{
    auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    params->FrameLengthMs = 20;
    params->PcmCodecType = media::CodecType::PCM16Fixed;
    Network::RtpTransportContext c;
    c.AudioFormat = media::AudioFormat(media::CodecType::CompressedPCM, 16000, 2, params);
    return c;
}

// The fragments of a frame of `bytes` bytes, filled with the byte's index.
std::vector<std::unique_ptr<Packet>> Fragments(std::size_t bytes, std::uint32_t timestamp)
{
    std::vector<std::uint8_t> frame(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        frame[i] = static_cast<std::uint8_t>(i * 7);
    auto packets = Network::MakeRtpFramePackets(frame, false);
    for (auto& p : packets)
        Network::RtpHeader(p->GetData()).SetTimestamp(timestamp);
    return packets;
}

struct Sink
{
    std::vector<std::unique_ptr<Packet>> packets;
    std::int64_t samplesPerPacket = 320;
    Network::RtpRenderedPacketCallback Callback()
    {
        return [this](std::unique_ptr<Packet> p) {
            packets.push_back(std::move(p));
            return media::SampleCounter(samplesPerPacket);
        };
    }
};

TEST(RtpPacketRendererFactoryTest, PicksTheRendererByCodec)
{
    EXPECT_NE(dynamic_cast<Network::RtpFragmentedPacketRenderer*>(CreateRtpPacketRenderer(OpusContext(), 4).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Network::RtpMissedPacketsRenderer*>(
                  CreateRtpPacketRenderer(CompressedPcmContext(), 4).get()),
              nullptr);
    Network::RtpTransportContext pcm;
    pcm.AudioFormat = media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 2);
    EXPECT_EQ(CreateRtpPacketRenderer(pcm, 4), nullptr);
}

TEST(RtpFragmentedPacketRendererTest, InitNeedsACompressedFormatAndACallback)
{
    Network::RtpTransportContext pcm;
    pcm.AudioFormat = media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 2);
    Network::RtpFragmentedPacketRenderer bad(pcm, 4);
    EXPECT_NE(bad.Init([](std::unique_ptr<Packet>) { return media::SampleCounter(0); }).GetText().find(
                  L"Can't initialize - invalid audio format"),
              std::wstring::npos);
    Network::RtpFragmentedPacketRenderer noCallback(OpusContext(), 4);
    EXPECT_EQ(noCallback.Init(nullptr).GetText(), L"RtpFragmentedPacketRenderer: Can't initialize - callback is not set");
    EXPECT_EQ(noCallback.Process(Packet::Create(20)).GetText(),
              L"RtpPacketRenderer: Can't process packet - not initialized yet");
}

TEST(RtpFragmentedPacketRendererTest, WholeFramesAndCompleteFragmentSetsPassIntact)
{
    Network::RtpFragmentedPacketRenderer renderer(OpusContext(), 4);
    Sink sink;
    ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
    for (std::size_t bytes : {std::size_t{100}, std::size_t{1461}, std::size_t{1470}})
    {
        auto packets = Fragments(bytes, static_cast<std::uint32_t>(bytes));
        for (auto& p : packets)
            ASSERT_TRUE(renderer.Process(std::move(p)).IsOk());
        ASSERT_FALSE(sink.packets.empty());
        const Packet& out = *sink.packets.back();
        ASSERT_EQ(out.GetSize(), 12 + bytes) << bytes;
        EXPECT_FALSE(Network::RtpHeader(const_cast<std::uint8_t*>(out.GetData())).GetExtension());
        for (std::size_t i = 0; i < bytes; ++i)
            ASSERT_EQ(out.GetData()[12 + i], static_cast<std::uint8_t>(i * 7)) << bytes << " at " << i;
    }
    EXPECT_EQ(sink.packets.size(), 3u);
}

TEST(RtpFragmentedPacketRendererTest, IncompleteFramesComeOutAsHeaderOnlyForConcealment)
{
    struct Case
    {
        const char* what;
        std::vector<int> steps; // fragment index, or -1 for a lost-packet signal
        std::size_t expectedSize;
    };
    // Three fragments (2904 bytes); 12 is the header-only concealment marker.
    const std::vector<Case> cases{
        {"all in order", {0, 1, 2}, 12 + 2904},
        {"middle missing", {0, 2}, 12},
        {"loss signal after the first", {0, -1, 1, 2}, 12},
        {"swapped", {1, 0, 2}, 12},
        {"duplicate in the middle", {0, 1, 1, 2}, 12},
    };
    for (const Case& c : cases)
    {
        Network::RtpFragmentedPacketRenderer renderer(OpusContext(), 4);
        Sink sink;
        ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
        auto fragments = Fragments(2904, 960);
        ASSERT_EQ(fragments.size(), 3u);
        for (int step : c.steps)
        {
            if (step < 0)
            {
                ASSERT_TRUE(renderer.Process(nullptr).IsOk());
                continue;
            }
            auto copy = std::make_unique<Packet>(*fragments[static_cast<std::size_t>(step)]);
            ASSERT_TRUE(renderer.Process(std::move(copy)).IsOk());
        }
        ASSERT_EQ(sink.packets.size(), 1u) << c.what;
        EXPECT_EQ(sink.packets[0]->GetSize(), c.expectedSize) << c.what;
    }
}

TEST(RtpFragmentedPacketRendererTest, AFrameLeftUnfinishedIsConcealedAndLateCopiesAreIgnored)
{
    Network::RtpFragmentedPacketRenderer renderer(OpusContext(), 4);
    Sink sink;
    ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
    auto first = Fragments(2904, 960);
    auto second = Fragments(2904, 1920);
    ASSERT_TRUE(renderer.Process(std::move(first[0])).IsOk());
    for (auto& p : second)
        ASSERT_TRUE(renderer.Process(std::make_unique<Packet>(*p)).IsOk());
    ASSERT_EQ(sink.packets.size(), 2u);
    EXPECT_EQ(sink.packets[0]->GetSize(), 12u); // the first frame, concealed
    EXPECT_EQ(Network::RtpHeader(sink.packets[0]->GetData()).GetTimestamp(), 960u);
    EXPECT_EQ(sink.packets[1]->GetSize(), 12u + 2904u);
    // A late copy of the last fragment of the frame just handed on.
    ASSERT_TRUE(renderer.Process(std::make_unique<Packet>(*second[2])).IsOk());
    EXPECT_EQ(sink.packets.size(), 2u);
}

TEST(RtpFragmentedPacketRendererTest, EveryLostFrameIsConcealedExactlyOnce)
{
    struct Case
    {
        const char* what;
        // Frames of 1 or 3 fragments by timestamp; -1 a lost-packet signal.
        std::vector<std::pair<int, int>> steps; // (frame, fragment) or (-1, -1)
        std::vector<std::size_t> sizes;          // what reaches the decoder
    };
    const std::size_t whole = 12 + 100;
    const std::vector<Case> cases{
        {"single-packet frame lost", {{0, 0}, {-1, -1}, {2, 0}}, {whole, 12, whole}},
        {"two lost in a row", {{0, 0}, {-1, -1}, {-1, -1}, {3, 0}}, {whole, 12, 12, whole}},
        {"first fragment lost", {{0, 0}, {-1, -1}, {1, 1}, {1, 2}, {2, 0}}, {whole, 12, whole}},
        {"last fragment lost", {{1, 0}, {1, 1}, {-1, -1}, {2, 0}}, {12, whole}},
    };
    for (const Case& c : cases)
    {
        Network::RtpFragmentedPacketRenderer renderer(OpusContext(), 4);
        Sink sink;
        ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
        // Frame 1 is the big one (three fragments); the others are small.
        std::vector<std::vector<std::unique_ptr<Packet>>> frames;
        for (int f = 0; f < 4; ++f)
            frames.push_back(Fragments(f == 1 ? 2904 : 100, static_cast<std::uint32_t>(480 * f)));
        for (const auto& [frame, fragment] : c.steps)
        {
            if (frame < 0)
                ASSERT_TRUE(renderer.Process(nullptr).IsOk());
            else
                ASSERT_TRUE(renderer
                                .Process(std::make_unique<Packet>(
                                    *frames[static_cast<std::size_t>(frame)][static_cast<std::size_t>(fragment)]))
                                .IsOk());
        }
        std::vector<std::size_t> sizes;
        for (const auto& p : sink.packets)
            sizes.push_back(p->GetSize());
        EXPECT_EQ(sizes, c.sizes) << c.what;
    }
}

TEST(RtpFragmentedPacketRendererTest, MalformedFragmentsAreRefusedAndFramesStayBounded)
{
    Network::RtpFragmentedPacketRenderer renderer(OpusContext(), 4);
    Sink sink;
    ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
    auto fragments = Fragments(2904, 960);
    // Truncated inside the extension; index not below the count; count 0.
    auto shortOne = std::make_unique<Packet>(*fragments[0]);
    shortOne->Resize(16);
    EXPECT_FALSE(renderer.Process(std::move(shortOne)).IsOk());
    for (std::uint8_t count : {std::uint8_t{0}, std::uint8_t{2}})
    {
        auto bad = std::make_unique<Packet>(*fragments[2]);
        bad->GetData()[19] = count;
        EXPECT_FALSE(renderer.Process(std::move(bad)).IsOk());
    }
    auto tiny = Packet::Create(4);
    tiny->Resize(4);
    EXPECT_FALSE(renderer.Process(std::move(tiny)).IsOk());
    EXPECT_TRUE(sink.packets.empty());

    // A frame claiming 60000 fragments cannot grow past the largest payload.
    for (std::uint16_t i = 0; i < 2000; ++i)
    {
        auto p = std::make_unique<Packet>(*fragments[0]);
        p->GetData()[16] = static_cast<std::uint8_t>(i >> 8);
        p->GetData()[17] = static_cast<std::uint8_t>(i & 0xFF);
        p->GetData()[18] = 0xEA;
        p->GetData()[19] = 0x60;
        ASSERT_TRUE(renderer.Process(std::move(p)).IsOk());
    }
    auto last = std::make_unique<Packet>(*fragments[2]);
    last->GetData()[16] = 0xEA;
    last->GetData()[17] = 0x5F;
    last->GetData()[18] = 0xEA;
    last->GetData()[19] = 0x60;
    ASSERT_TRUE(renderer.Process(std::move(last)).IsOk());
    ASSERT_EQ(sink.packets.size(), 1u);
    EXPECT_EQ(sink.packets[0]->GetSize(), 12u);
    EXPECT_LE(sink.packets[0]->GetCapacity(), 12u + 4000u);
}

std::unique_ptr<Packet> PacketAt(std::uint32_t timestamp)
{
    auto p = Packet::Create(20);
    p->Resize(14);
    Network::RtpHeader h(p->GetData());
    h.Init(2);
    h.SetTimestamp(timestamp);
    return p;
}

TEST(RtpMissedPacketsRendererTest, GapsAreFilledWithSilenceFramesBeforeThePacket)
{
    Network::RtpMissedPacketsRenderer renderer(CompressedPcmContext(), 4); // F = 320, limit 8 frames
    Sink sink;
    ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
    ASSERT_TRUE(renderer.Process(PacketAt(680)).IsOk()); // expected next: 1000
    ASSERT_TRUE(renderer.Process(PacketAt(1480)).IsOk());
    ASSERT_EQ(sink.packets.size(), 4u);
    for (std::size_t i : {std::size_t{1}, std::size_t{2}})
    {
        const Packet& filler = *sink.packets[i];
        ASSERT_EQ(filler.GetSize(), 16u);
        EXPECT_EQ(filler.GetData()[12], 4 | 3); // 16-bit samples, silence
        EXPECT_EQ(filler.GetData()[13], 2);     // channels
    }
    const auto samples = [&](std::size_t i) { return (sink.packets[i]->GetData()[14] << 8) | sink.packets[i]->GetData()[15]; };
    EXPECT_EQ(samples(1), 320);
    EXPECT_EQ(samples(2), 160);
    EXPECT_EQ(Network::RtpHeader(sink.packets[3]->GetData()).GetTimestamp(), 1480u);
}

TEST(RtpMissedPacketsRendererTest, LateAndHugeGapsAreReportedAndThePacketStillDelivered)
{
    Network::RtpMissedPacketsRenderer renderer(CompressedPcmContext(), 4);
    Sink sink;
    ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
    ASSERT_TRUE(renderer.Process(PacketAt(680)).IsOk());
    const ErrInfo late = renderer.Process(PacketAt(900));
    EXPECT_NE(late.GetText().find(L"Too many missed samples: "), std::wstring::npos);
    EXPECT_EQ(sink.packets.size(), 2u);
    renderer.Reset();
    ASSERT_TRUE(renderer.Process(PacketAt(5000)).IsOk());
    EXPECT_EQ(sink.packets.size(), 3u);
    EXPECT_TRUE(renderer.Process(nullptr).IsOk());
}

TEST(RtpMissedPacketsRendererTest, AFrameSizeOfZeroIsAnErrorNotAnEndlessLoop)
{
    auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    params->FrameLengthMs = 20;
    Network::RtpTransportContext c;
    c.AudioFormat = media::AudioFormat(media::CodecType::CompressedPCM, 800, 1, params); // 800 / 1000 = 0
    Network::RtpMissedPacketsRenderer renderer(c, 4);
    Sink sink;
    ASSERT_TRUE(renderer.Init(sink.Callback()).IsOk());
    ASSERT_TRUE(renderer.Process(PacketAt(0)).IsOk());
    EXPECT_EQ(renderer.Process(PacketAt(640)).GetText(), L"Couldn't calculate frame size, RtpContext is corrupted");
    EXPECT_EQ(sink.packets.size(), 2u);
}
} // namespace
