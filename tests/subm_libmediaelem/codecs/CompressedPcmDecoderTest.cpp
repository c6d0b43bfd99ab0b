// Compressed-PCM decoder: sample counts and channel counts of well-formed
// and malformed packets, decoding into outputs of other sample types and
// layouts and into outputs that must grow, and received bytes that are
// truncated, oversized, random or whose channel mask runs past the end.

#include "codecs/AudioDecoderSyncCompressedPcm.h"

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using media::AlignedMemoryBuffer;
using media::AudioBufferHandle;
using media::AudioDecoderSyncCompressedPcm;
using media::AudioFormat;
using media::CodecType;
using media::SampleCounter;
using Bytes = std::vector<uint8_t>;

// Attaches codec parameters because Init refuses a CompressedPCM format that has none. With 20 ms
// frames the default rate gives 48000 * 20 / 1000 = 960 samples per channel.
AudioFormat StreamFormat(uint32_t channels, uint32_t sampleFreq = 48000)
{
    auto pars = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    pars->FrameLengthMs = 20;
    pars->MaxEncodedLength = 1472;
    return AudioFormat(CodecType::CompressedPCM, sampleFreq, channels, pars);
}

// The default of 0 samples gives an output without room, so a successful Decode into it also has
// to grow it. The rate stays 48000 Hz whatever rate the decoder was set up with.
AudioBufferHandle Output(CodecType type, uint32_t channels, int64_t samples = 0)
{
    return AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(type, 48000, channels), samples);
}

// Wraps packet bytes in the block type that Decode takes. An empty packet becomes a block into
// which nothing was put, which is a different case from passing no block at all.
std::shared_ptr<AlignedMemoryBuffer> PcmBlock(const Bytes& bytes)
{
    auto block = std::make_shared<AlignedMemoryBuffer>();
    if (!bytes.empty())
        block->PutDataToBuffer(0, bytes.data(), bytes.size());
    return block;
}

// Full packet header byte 0 for a sample format code.
constexpr uint8_t Full(uint8_t code)
{
    // The low two bits hold the packet kind and the sample format code starts at bit 2, so Full(1)
    // is 1 | 4 = 0x05 and Full(2) is 1 | 8 = 0x09.
    return static_cast<uint8_t>(1 | code << 2);
}
constexpr uint8_t Masked(uint8_t code)
{
    // Kind 2 in the low bits: Masked(1) is 2 | 4 = 0x06. After the channel count such a packet
    // carries a mask with one bit per channel, lowest bit first, in as many whole bytes as the
    // count needs.
    return static_cast<uint8_t>(2 | code << 2);
}

// Takes the header by value and appends to that copy, so a packet already in a list can be passed
// in and extended without being changed itself.
Bytes WithPayload(Bytes header, std::size_t payload, uint8_t fill = 0x11)
{
    header.insert(header.end(), payload, fill);
    return header;
}

// Copies the buffer's bytes as they lie in memory: interleaved outputs come back frame by frame,
// planar ones channel after channel. The expected lists of the planar cases are ordered
// accordingly.
std::vector<int16_t> ReadS16(const media::AudioBuffer& buffer)
{
    std::vector<int16_t> out(buffer.GetSizeBytes() / 2);
    if (!out.empty())
        std::memcpy(out.data(), buffer.GetData(), out.size() * 2);
    return out;
}

TEST(CompressedPcmDecoderTest, SampleCountsOfPackets)
{
    // `samples` counts frames, that is samples per channel, and 0 stands for a packet that is
    // refused or holds nothing.
    struct Case
    {
        std::string what;
        Bytes packet;
        int64_t samples;
    };
    // The count is payload / (present channels * sample size), and a remainder makes it 0. Stereo
    // 24-bit: 960 / (2 * 3) = 160, while 962 leaves 2 bytes over. The mask 0x01, 0x02 marks
    // channels 0 and 9, so 40 / (2 * 2) = 10. Of 0xFD only bits 0 and 1 matter for two channels;
    // bit 1 is clear, so one channel remains and 8 / 2 = 4. A silence packet is exactly 4 bytes
    // with its count high byte first: 0x03C0 = 960.
    const std::vector<Case> cases = {
        {"stereo 24-bit, 960 payload bytes", WithPayload({Full(2), 2}, 960), 160},
        {"stereo 24-bit, 962 payload bytes: no whole frames", WithPayload({Full(2), 2}, 962), 0},
        {"stereo 16-bit, 6 payload bytes: one and a half frames", WithPayload({Full(1), 2}, 6), 0},
        {"full header without samples", {Full(1), 2}, 0},
        {"masked, 2 of 10 channels, 16-bit", WithPayload({Masked(1), 10, 0x01, 0x02}, 40), 10},
        {"masked with a partial frame", WithPayload({Masked(1), 10, 0x01, 0x02}, 42), 0},
        {"masked without payload", {Masked(1), 2, 0x01}, 0},
        {"masked without any channel", WithPayload({Masked(1), 2, 0x00}, 8), 0},
        {"masked, mask runs past the end", {Masked(1), 16, 0x01}, 0},
        {"masked, stray mask bits beyond the channels", WithPayload({Masked(1), 2, 0xFD}, 8), 4},
        {"silence of 960", {0x07, 0x02, 0x03, 0xC0}, 960},
        {"silence of 5 bytes", {0x07, 0x02, 0x03, 0xC0, 0x00}, 0},
        {"silence of 3 bytes", {0x07, 0x02, 0x03}, 0},
        {"kind 0", WithPayload({0x04, 2}, 8), 0},
        {"sample format code 0", WithPayload({0x01, 2}, 8), 0},
        {"sample format code 5", WithPayload({0x15, 2}, 8), 0},
        {"no channels", WithPayload({Full(1), 0}, 8), 0},
        {"one byte", {Full(1)}, 0},
        {"empty", {}, 0},
    };
    AudioDecoderSyncCompressedPcm decoder;
    ASSERT_TRUE(decoder.Init(StreamFormat(2)));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decoder.GetSamplesCount(c.packet.data(), c.packet.size()).Get(), c.samples);
    }
    // A null pointer must give 0 even though the size claims 10 bytes.
    EXPECT_EQ(decoder.GetSamplesCount(nullptr, 10).Get(), 0);
}

TEST(CompressedPcmDecoderTest, ChannelsAndConfiguration)
{
    AudioDecoderSyncCompressedPcm decoder;
    // One whole frame of 6 channels: 6 * 2 = 12 payload bytes. The channel count differs from the
    // stream's 2 on purpose, to show where GetChannels takes its answer from.
    const Bytes packet = WithPayload({Full(1), 6}, 12);
    EXPECT_EQ(decoder.GetChannels(packet.data(), packet.size()), 0) << "before Init";
    EXPECT_EQ(decoder.GetFrameSize().Get(), 0);
    // Two refused set-ups, one without codec parameters and one at 44100 Hz, come before the good
    // one on the same object, so a failed Init must not block a later one.
    EXPECT_FALSE(decoder.Init(AudioFormat(CodecType::CompressedPCM, 48000, 2)));
    EXPECT_FALSE(decoder.Init(StreamFormat(2, 44100)));
    ASSERT_TRUE(decoder.Init(StreamFormat(2, 16000)));
    // 16000 * 20 / 1000 = 320 samples per channel.
    EXPECT_EQ(decoder.GetFrameSize().Get(), 320);
    // The answer is the 6 from the packet's header, not the 2 of the stream. A caller can thus
    // compare the two before decoding.
    EXPECT_EQ(decoder.GetChannels(packet.data(), packet.size()), 6);
    const Bytes kind0 = {0x04, 6};
    EXPECT_EQ(decoder.GetChannels(kind0.data(), kind0.size()), 0);
    // One byte ends before the channel count at byte 1, so there is nothing to report.
    EXPECT_EQ(decoder.GetChannels(packet.data(), 1), 0);
    EXPECT_EQ(decoder.GetChannels(nullptr, 4), 0);
    const auto* types = decoder.GetSupportedOutputTypes();
    ASSERT_NE(types, nullptr);
    // The order is part of the check: float is listed ahead of 16-bit.
    EXPECT_EQ(*types, (std::vector<CodecType>{CodecType::PCM32Float, CodecType::PCM16Fixed}));
}

TEST(CompressedPcmDecoderTest, DecodesIntoOtherTypesAndLayouts)
{
    // Stereo 16-bit samples: frame 0 = (0x4000, -0x2000), frame 1 = (0x1000,
    // 0x0800); and the same with only the right channel present.
    const Bytes full = {Full(1), 2, 0x00, 0x40, 0x00, 0xE0, 0x00, 0x10, 0x00, 0x08};
    // Mask 0x02 has only bit 1 set, so the payload is the right channel alone: 0x00, 0xE0 is
    // 0xE000 little-endian, or -0x2000. The absent left channel has to come out as zeros.
    const Bytes masked = {Masked(1), 2, 0x02, 0x00, 0xE0, 0x00, 0x08};
    struct Case
    {
        std::string what;
        const Bytes* packet;
        CodecType outputType;
        std::vector<int16_t> expected; // interleaved, read back as 16-bit
    };
    // The planar rows hold the same samples as the interleaved ones, regrouped as both left
    // samples and then both right ones.
    const std::vector<Case> cases = {
        {"full into PCM16Fixed", &full, CodecType::PCM16Fixed, {0x4000, -0x2000, 0x1000, 0x0800}},
        {"full into planar PCM16FixedP", &full, CodecType::PCM16FixedP, {0x4000, 0x1000, -0x2000, 0x0800}},
        {"masked into PCM16Fixed", &masked, CodecType::PCM16Fixed, {0, -0x2000, 0, 0x0800}},
        {"masked into planar PCM16FixedP", &masked, CodecType::PCM16FixedP, {0, 0, -0x2000, 0x0800}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioDecoderSyncCompressedPcm decoder;
        ASSERT_TRUE(decoder.Init(StreamFormat(2)));
        AudioBufferHandle output = Output(c.outputType, 2);
        SampleCounter position = 0;
        EXPECT_EQ(decoder.Decode(PcmBlock(*c.packet), *output, position).Get(), 2);
        EXPECT_EQ(ReadS16(*output), c.expected);
    }

    // Float output: the 16-bit levels scaled to +-1.
    AudioDecoderSyncCompressedPcm decoder;
    // Division by 32768 gives 0x4000 -> 0.5, -0x2000 -> -0.25, 0x1000 -> 0.125 and 0x0800 ->
    // 0.0625. All four are exact in a float, so the values can be compared for equality.
    ASSERT_TRUE(decoder.Init(StreamFormat(2)));
    AudioBufferHandle floats = Output(CodecType::PCM32Float, 2);
    SampleCounter position = 0;
    ASSERT_EQ(decoder.Decode(PcmBlock(full), *floats, position).Get(), 2);
    std::vector<float> values(4);
    std::memcpy(values.data(), floats->GetData(), 16);
    EXPECT_EQ(values, (std::vector<float>{0.5f, -0.25f, 0.125f, 0.0625f}));
}

TEST(CompressedPcmDecoderTest, OutputGrowsAndEndsAfterTheDecodedSamples)
{
    // Left channel only, with the 16-bit samples 1, 2 and 3, which makes three frames.
    const Bytes masked = {Masked(1), 2, 0x01, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00};
    // A silence packet of 0x0002 = 2 frames for two channels.
    const Bytes silence = {0x07, 0x02, 0x00, 0x02};
    struct Case
    {
        std::string what;
        const Bytes* packet;
        int64_t outputSamples;
        int64_t position;
        std::vector<int16_t> tail; // samples from the position on
    };
    // The output must end at position + decoded frames, whether it was shorter or longer before.
    // The first case grows it from 1 frame to 1 + 3 = 4, the second cuts it from 10 to 2 + 3 = 5,
    // and the third takes it from 0 to 3 + 2 = 5.
    const std::vector<Case> cases = {
        {"masked into a too short output", &masked, 1, 1, {1, 0, 2, 0, 3, 0}},
        {"masked into a longer output: it is cut after the packet", &masked, 10, 2, {1, 0, 2, 0, 3, 0}},
        {"silence into a too short output", &silence, 0, 3, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioDecoderSyncCompressedPcm decoder;
        ASSERT_TRUE(decoder.Init(StreamFormat(2)));
        AudioBufferHandle output = Output(CodecType::PCM16Fixed, 2, c.outputSamples);
        // The 0x55 pattern makes stale contents visible: in the case with 10 frames, the absent
        // right channel reads 0 only if Decode writes the zeros itself.
        if (output->GetSizeBytes() != 0)
            std::memset(output->GetData(), 0x55, output->GetSizeBytes());
        SampleCounter position = c.position;
        // `tail` is interleaved stereo, so its length is halved to get frames.
        const int64_t n = static_cast<int64_t>(c.tail.size() / 2);
        EXPECT_EQ(decoder.Decode(PcmBlock(*c.packet), *output, position).Get(), n);
        EXPECT_EQ(static_cast<int64_t>(output->GetNumSamples()), c.position + n);
        const std::vector<int16_t> all = ReadS16(*output);
        // Only samples from the position on are compared; what lies before it is left open.
        EXPECT_EQ(std::vector<int16_t>(all.begin() + 2 * c.position, all.end()), c.tail);
    }
}

TEST(CompressedPcmDecoderTest, MalformedPacketsDecodeToNothing)
{
    struct Case
    {
        std::string what;
        Bytes packet;
        uint32_t outputChannels;
    };
    // The first two packets are well formed and are refused only because their channel count
    // differs from the output's. The packet with 200 channels gets an output of 200 channels
    // instead, so that it passes that comparison and fails on its mask, which needs 25 bytes and
    // has 2.
    const std::vector<Case> cases = {
        {"full packet for 4 channels into stereo", WithPayload({Full(1), 4}, 16), 2},
        {"masked packet for 16 channels into stereo", WithPayload({Masked(4), 16, 0xFF, 0xFF}, 64 * 16), 2},
        {"masked packet for 1 channel into stereo", WithPayload({Masked(1), 1, 0x01}, 2), 2},
        {"mask runs past the end", {Masked(1), 200, 0xFF, 0xFF}, 200},
        {"silence of 5 bytes", {0x07, 0x02, 0x03, 0xC0, 0x00}, 2},
        {"partial frame", WithPayload({Full(3), 2}, 12), 2},
        {"kind 0", WithPayload({0x00, 2}, 8), 2},
        {"format code 0", WithPayload({0x01, 2}, 8), 2},
        {"one byte", {Full(1)}, 2},
        {"empty block", {}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioDecoderSyncCompressedPcm decoder;
        ASSERT_TRUE(decoder.Init(StreamFormat(c.outputChannels)));
        AudioBufferHandle output = Output(CodecType::PCM16Fixed, c.outputChannels, 3);
        SampleCounter position = 1;
        EXPECT_EQ(decoder.Decode(PcmBlock(c.packet), *output, position).Get(), 0);
        // A refused packet must leave the length at 3 frames. Cutting the output to the position
        // before checking the packet would leave 1.
        EXPECT_EQ(output->GetNumSamples(), 3u);
    }

    AudioDecoderSyncCompressedPcm decoder;
    AudioBufferHandle output = Output(CodecType::PCM16Fixed, 2);
    SampleCounter position = 0;
    // This packet decodes to 8 / (2 * 2) = 2 frames under normal conditions, so each 0 below that
    // involves it comes from the condition named beside it.
    const Bytes good = WithPayload({Full(1), 2}, 8);
    EXPECT_EQ(decoder.Decode(PcmBlock(good), *output, position).Get(), 0) << "before Init";
    ASSERT_TRUE(decoder.Init(StreamFormat(2)));
    EXPECT_EQ(decoder.Decode(nullptr, *output, position).Get(), 0) << "no packet";
    SampleCounter negative = -1;
    EXPECT_EQ(decoder.Decode(PcmBlock(good), *output, negative).Get(), 0) << "negative position";
    AudioBufferHandle coded =
        AudioBufferHandle::AllocateEmpty(std::make_shared<AudioFormat>(CodecType::OPUS, 48000, 2));
    EXPECT_EQ(decoder.Decode(PcmBlock(good), *coded, position).Get(), 0) << "output not PCM";
}

// Truncations of valid packets and random bytes: the decoder either refuses
// the packet or decodes exactly what GetSamplesCount announced.
TEST(CompressedPcmDecoderTest, TruncatedAndRandomPacketsNeverCrash)
{
    // In order: 20 frames of 3 channels with 4-byte samples; 10 frames of 12 channels, of which
    // the mask marks 0, 7 and 11, with 3-byte samples; and 0x0100 = 256 frames of silence for 3
    // channels.
    std::vector<Bytes> packets = {
        WithPayload({Full(4), 3}, 3 * 4 * 20),
        WithPayload({Masked(2), 12, 0x81, 0x08}, 3 * 3 * 10),
        {0x07, 0x03, 0x01, 0x00},
    };
    // Fixed before the loop appends to the same vector, so only the three originals are cut and
    // not their truncations in turn.
    const std::size_t valid = packets.size();
    for (std::size_t i = 0; i < valid; ++i)
    {
        for (std::size_t cut = 0; cut < packets[i].size(); ++cut)
            packets.emplace_back(packets[i].begin(), packets[i].begin() + static_cast<std::ptrdiff_t>(cut));
        packets.push_back(WithPayload(packets[i], 1)); // one byte too many
    }
    // A fixed seed repeats the same packets from run to run, so a failure can be reproduced.
    std::mt19937 rng(42);
    for (int i = 0; i < 3000; ++i)
    {
        Bytes bytes(std::uniform_int_distribution<std::size_t>(0, 300)(rng));
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(rng());
        // A random channel byte would match 3 or 12 only about twice in 256. Setting it in every
        // second packet gets many more of them past the channel comparison.
        if (bytes.size() >= 2 && i % 2 == 0)
            bytes[1] = static_cast<uint8_t>(i % 3 == 0 ? 3 : 12); // reach the kinds' checks
        packets.push_back(std::move(bytes));
    }

    const CodecType outputs[] = {CodecType::PCM16Fixed, CodecType::PCM32Float, CodecType::PCM24FixedP};
    for (const uint32_t channels : {3u, 12u})
    {
        // One decoder takes the whole list, so a refused packet must not disturb the ones after
        // it.
        AudioDecoderSyncCompressedPcm decoder;
        ASSERT_TRUE(decoder.Init(StreamFormat(channels)));
        for (const CodecType type : outputs)
        {
            AudioBufferHandle output = Output(type, channels);
            for (const Bytes& p : packets)
            {
                SampleCounter position = 2;
                // Every packet starts from a 2-frame output, because the previous one may have
                // grown it. The length check of 2 + n below relies on this.
                output->Resize(2, false);
                const int64_t n = decoder.Decode(PcmBlock(p), *output, position).Get();
                const int64_t announced = decoder.GetSamplesCount(p.data(), p.size()).Get();
                if (n != 0)
                {
                    EXPECT_EQ(n, announced);
                    EXPECT_EQ(static_cast<int64_t>(output->GetNumSamples()), 2 + n);
                }
                else if (decoder.GetChannels(p.data(), p.size()) == static_cast<int32_t>(channels))
                {
                    // GetSamplesCount does not know the output's channel count and may announce
                    // samples for a packet that Decode refuses. A refusal has to match a count of
                    // 0 only when the channel counts agree.
                    EXPECT_EQ(announced, 0);
                }
            }
        }
    }
    // The valid packets decode where their channel count fits.
    AudioDecoderSyncCompressedPcm decoder;
    ASSERT_TRUE(decoder.Init(StreamFormat(12)));
    AudioBufferHandle output = Output(CodecType::PCM16Fixed, 12);
    SampleCounter position = 0;
    // Index 1 is still the masked 12-channel packet, since everything else was appended behind the
    // originals. Its payload of 90 bytes at 3 * 3 bytes a frame gives 10.
    EXPECT_EQ(decoder.Decode(PcmBlock(packets[1]), *output, position).Get(), 10);
}
} // namespace
