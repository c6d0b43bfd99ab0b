/*
 * Pins the byte layout of RTP packets and the rules that tie payload types to audio formats. The
 * tests go from the 12-byte header through the payload type tables to packet creation and the
 * conversion between float samples and packed PCM, and end with performance counter arithmetic. A
 * payload type fixes bytes per sample and channel count, and from these follow packet size, frame
 * count and sample positions. Invalid input is expected to give 0, an empty optional or a clipped
 * count. Most expected values are literal tables, so a change in the wire format shows up as a
 * failed row.
 */
#include "rtp/RtpHeader.h"
#include "rtp/RtpPacket.h"
#include "rtp/RtpPayloadTypes.h"
#include "rtp/RtpPcmPayload.h"
#include "rtp/RtpPerfTime.h"

#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/Packet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace
{
using media::AudioFormat;
using media::CodecType;
using Network::Packet;

std::vector<std::uint8_t> Bytes(const Packet& packet)
{
    return std::vector<std::uint8_t>(packet.GetData(), packet.GetData() + packet.GetSize());
}

Packet PacketOf(const std::vector<std::uint8_t>& bytes)
{
    Packet packet;
    packet.Append(bytes.data(), bytes.size());
    return packet;
}

// The header object is a view: its setters change the packet's own bytes, which is why the packet
// is compared after the calls.
TEST(RtpHeader, FieldsAreWrittenBigEndianInPlace)
{
    Packet packet;
    // Four bytes more than the header, to show that the setters leave the payload alone.
    packet.Resize(16);
    std::optional<Network::RtpHeader> header = Network::RtpHeader::FromPacket(packet);
    ASSERT_TRUE(header);
    header->Init(Network::kRtpVersion);
    header->SetPayloadType(81);
    header->SetSequenceNumber(0x1234);
    header->SetTimestamp(0xA1B2C3D4u);
    header->SetSsrc(5004);
    header->SetExtension(true);
    // 0x90 is version 2 in the top two bits (0x80) plus the extension bit 0x10. The SSRC 5004 is
    // 0x138C and fills the last two of its four bytes.
    const std::vector<std::uint8_t> expected{0x90, 81,   0x12, 0x34, 0xA1, 0xB2, 0xC3, 0xD4,
                                             0x00, 0x00, 0x13, 0x8C, 0,    0,    0,    0};
    EXPECT_EQ(Bytes(packet), expected);
    EXPECT_EQ(header->GetVersion(), 2);
    EXPECT_TRUE(header->GetExtension());
    EXPECT_EQ(header->GetPayloadType(), 81);
    EXPECT_EQ(header->GetSequenceNumber(), 0x1234);
    EXPECT_EQ(header->GetTimestamp(), 0xA1B2C3D4u);
    EXPECT_EQ(header->GetSsrc(), 5004u);

    // The extension flag is replaced, the marker bit survives a new type.
    header->SetExtension(false);
    // The marker is the top bit of byte 1, set by hand here. Setting type 100 (0x64) may replace
    // the low seven bits only, turning 0x83 into 0xE4.
    packet.GetData()[1] = 0x80 | 3;
    header->SetPayloadType(100);
    EXPECT_EQ(packet.GetData()[0], 0x80);
    EXPECT_EQ(packet.GetData()[1], 0x80 | 100);
    EXPECT_TRUE(header->GetMarker());
    EXPECT_EQ(header->GetPayloadType(), 100);
}

// Sizes 0 to 11 are too small for a header. The type lookup answers 0 for them, the same value
// that stands for "no type" elsewhere.
TEST(RtpHeader, ShortDatagramsHaveNoHeader)
{
    for (std::size_t size = 0; size < Network::kRtpHeaderSize; ++size)
    {
        Packet packet;
        packet.Resize(size);
        EXPECT_FALSE(Network::RtpHeader::FromPacket(packet)) << size;
        EXPECT_EQ(Network::GetRtpPayloadType(std::span<const std::uint8_t>(packet.GetData(), size)), 0) << size;
    }
}

// Five types have a second number for protocol version 0. With the top bit set, that number is
// twice the canonical one: 72 + 128 = 200 = 2 * 100.
TEST(RtpPayloadTypes, Version0FormsMapBothWays)
{
    const std::vector<std::pair<int, int>> pairs{{100, 72}, {101, 74}, {106, 84}, {107, 86}, {108, 88}};
    for (const auto& [canonical, v0] : pairs)
    {
        EXPECT_EQ(Network::ToVersion0PayloadType(canonical), v0);
        EXPECT_EQ(Network::FromVersion0PayloadType(v0), canonical);
    }
    // Types outside the five pairs pass through both functions unchanged, so callers can convert
    // without checking first.
    for (int type : {0, 80, 81, 95, 109, 125, 127})
    {
        EXPECT_EQ(Network::ToVersion0PayloadType(type), type);
        EXPECT_EQ(Network::FromVersion0PayloadType(type), type);
    }
}

// Bytes per sample, channels and rate all read 0 where a type does not fix them, so callers must
// handle 0 before dividing by a frame size.
TEST(RtpPayloadTypes, KnownSetAndLayoutOfEveryType)
{
    struct Row
    {
        int type, bytes, channels, rate;
    };
    // The fixed-layout table, row by row.
    const std::vector<Row> rows{
        {90, 2, 64, 16000},  {91, 2, 64, 48000},  {92, 2, 128, 16000}, {93, 2, 128, 48000}, {94, 2, 2, 16000},
        {95, 2, 2, 48000},   {96, 2, 4, 16000},   {97, 2, 4, 48000},   {98, 2, 6, 16000},   {99, 2, 6, 48000},
        {100, 3, 2, 48000},  {101, 3, 2, 44100},  {102, 2, 5, 16000},  {103, 2, 9, 16000},  {104, 2, 13, 16000},
        {105, 2, 16, 16000}, {106, 2, 17, 16000}, {107, 2, 1, 16000},  {108, 2, 17, 48000}, {109, 2, 16, 48000},
        {110, 2, 1, 48000},  {111, 2, 17, 32000}, {112, 2, 16, 32000}, {113, 2, 1, 32000},  {114, 2, 96, 16000},
        {115, 2, 96, 32000}, {116, 2, 96, 48000}, {117, 2, 8, 16000},  {118, 2, 8, 32000},  {119, 2, 8, 48000},
        {120, 2, 24, 16000}, {121, 2, 24, 32000}, {122, 2, 24, 48000}, {123, 2, 32, 16000}, {124, 2, 32, 32000},
        {125, 2, 32, 48000},
        // Version-0 forms: the canonical layout, no rate of their own.
        {72, 3, 2, 0},       {74, 3, 2, 0},       {84, 2, 17, 0},      {86, 2, 1, 0},       {88, 2, 17, 0},
        // No fixed layout.
        {80, 0, 0, 0},       {81, 0, 0, 0},       {82, 0, 0, 0},       {89, 0, 0, 0},       {126, 0, 0, 0},
        {0, 0, 0, 0},        {73, 0, 0, 0},
    };
    for (const Row& row : rows)
    {
        const auto type = static_cast<std::uint8_t>(row.type);
        EXPECT_EQ(Network::RtpPcmBytesPerSample(type), static_cast<std::uint32_t>(row.bytes)) << row.type;
        EXPECT_EQ(Network::RtpPcmChannels(type), static_cast<std::uint32_t>(row.channels)) << row.type;
        EXPECT_EQ(Network::RtpPcmSampleRate(type), static_cast<std::uint32_t>(row.rate)) << row.type;
    }
    // Runs through the whole seven-bit range. Being known is not the same as having a layout: 80
    // and 81 are known without one, and 82 is outside this set.
    for (int type = 0; type < 128; ++type)
    {
        const bool known = type == 72 || type == 74 || type == 80 || type == 81 || type == 84 || type == 86 ||
                           type == 88 || (type >= 90 && type <= 125);
        EXPECT_EQ(Network::IsKnownRtpPayloadType(static_cast<std::uint8_t>(type)), known) << type;
    }
}

// This is the table read in the other direction, for 16-bit samples. 48000 Hz stereo gives 95 and
// not 100, which has the same rate and channels but 24-bit samples. A pair without a type gives 0.
TEST(RtpPayloadTypes, SixteenBitTypeOfRateAndChannels)
{
    struct Row
    {
        std::uint32_t rate, channels;
        int type;
    };
    const std::vector<Row> rows{
        {16000, 1, 107},  {32000, 1, 113},  {48000, 1, 110},  {16000, 2, 94},  {32000, 2, 0},    {48000, 2, 95},
        {16000, 4, 96},   {32000, 4, 0},    {48000, 4, 97},   {16000, 6, 98},  {32000, 6, 0},    {48000, 6, 99},
        {16000, 8, 117},  {32000, 8, 118},  {48000, 8, 119},  {16000, 16, 105}, {32000, 16, 112}, {48000, 16, 109},
        {16000, 17, 106}, {32000, 17, 111}, {48000, 17, 108}, {16000, 24, 120}, {32000, 24, 121}, {48000, 24, 122},
        {16000, 32, 123}, {32000, 32, 124}, {48000, 32, 125}, {16000, 64, 90},  {32000, 64, 0},   {48000, 64, 91},
        {16000, 96, 114}, {32000, 96, 115}, {48000, 96, 116}, {16000, 128, 92}, {32000, 128, 0},  {48000, 128, 93},
        // Readable but never chosen, and pairs without a row.
        {16000, 5, 0},    {16000, 9, 0},    {16000, 13, 0},   {44100, 2, 0},    {8000, 1, 0},     {48000, 3, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Network::RtpPcmPayloadType(row.rate, row.channels), row.type) << row.rate << "/" << row.channels;
}

// The protocol version decides first. Versions 2 to 5 give PCM the general type 80, while versions
// 0 and 1 choose a type by sample width, rate and channels. Version 0 then swaps in the second
// number where one exists: 24-bit 48000 Hz stereo is 100 at version 1 and 72 at version 0, but
// 32000 Hz mono stays 113 at both.
TEST(RtpPayloadTypes, TypeOfEveryFormatAndProtocolVersion)
{
    struct Row
    {
        CodecType codec;
        std::uint32_t rate, channels;
        std::int32_t version;
        int type;
    };
    const std::vector<Row> rows{
        // Opus and compressed PCM by version.
        {CodecType::OPUS, 48000, 2, 6, 0},
        {CodecType::OPUS, 48000, 2, 5, 81},
        {CodecType::OPUS, 48000, 2, 3, 81},
        {CodecType::OPUS, 48000, 2, 2, 80},
        {CodecType::OPUS, 48000, 2, 1, 0},
        {CodecType::CompressedPCM, 48000, 2, 3, 0},
        {CodecType::CompressedPCM, 48000, 2, 4, 82},
        {CodecType::CompressedPCM, 48000, 2, 5, 82},
        {CodecType::G726, 8000, 1, 5, 0},
        {CodecType::G726, 8000, 1, 2, 80},
        {CodecType::MP3, 48000, 2, 4, 0},
        // PCM from version 2 on: 80 whatever the layout.
        {CodecType::PCM32FloatP, 44100, 3, 2, 80},
        {CodecType::PCM16FixedM, 48000, 2, 5, 80},
        // 24-bit stereo at versions 0 and 1, byte order plays no part.
        {CodecType::PCM24Fixed, 48000, 2, 1, 100},
        {CodecType::PCM24FixedM, 48000, 2, 1, 100},
        {CodecType::PCM24Fixed, 48000, 2, 0, 72},
        {CodecType::PCM24Fixed, 44100, 2, 1, 101},
        {CodecType::PCM24Fixed, 44100, 2, 0, 74},
        {CodecType::PCM24Fixed, 32000, 2, 1, 0},
        {CodecType::PCM24Fixed, 48000, 1, 1, 0},
        {CodecType::PCM24FixedP, 48000, 2, 1, 0},
        // 16-bit through the table.
        {CodecType::PCM16Fixed, 32000, 2, 1, 0},
        {CodecType::PCM16Fixed, 32000, 1, 1, 113},
        {CodecType::PCM16Fixed, 32000, 1, 0, 113},
        {CodecType::PCM16Fixed, 16000, 1, 0, 86},
        {CodecType::PCM16FixedM, 16000, 17, 0, 84},
        {CodecType::PCM16Fixed, 48000, 17, 0, 88},
        {CodecType::PCM16Fixed, 48000, 2, 1, 95},
        {CodecType::PCM16FixedP, 48000, 2, 1, 0},
        {CodecType::PCM32Float, 48000, 2, 1, 0},
        {CodecType::PCM32Fixed, 48000, 2, 0, 0},
        // Versions outside 0 to 5.
        {CodecType::PCM16Fixed, 48000, 2, -1, 0},
        {CodecType::PCM16Fixed, 48000, 2, 6, 0},
    };
    for (const Row& row : rows)
    {
        const AudioFormat format(row.codec, row.rate, row.channels);
        EXPECT_EQ(Network::GetRtpPayloadType(format, row.version), row.type)
            << static_cast<int>(row.codec) << " " << row.rate << "/" << row.channels << " v" << row.version;
    }
    // A null format pointer and a default-constructed format are both accepted and give 0.
    EXPECT_EQ(Network::GetRtpPayloadType(nullptr, 5), 0);
    EXPECT_EQ(Network::GetRtpPayloadType(AudioFormat(), 5), 0);
}

// An empty optional means that the type announces nothing, as for 79. Type 80 is different: it
// returns a format whose codec is undefined and whose rate and channels are 0. Types 81 and 82
// name the codec but leave rate and channels at 0.
TEST(RtpPayloadTypes, FormatAnnouncedByAReceivedType)
{
    struct Row
    {
        int type;
        bool present;
        CodecType codec;
        std::uint32_t rate, channels;
    };
    // Version-0 numbers are resolved to their canonical type first, so 72 announces 48000 Hz here
    // although the rate table gives 0 for it.
    const std::vector<Row> rows{
        {80, true, CodecType::Undefined, 0, 0},       {81, true, CodecType::OPUS, 0, 0},
        {82, true, CodecType::CompressedPCM, 0, 0},   {72, true, CodecType::PCM24Fixed, 48000, 2},
        {100, true, CodecType::PCM24Fixed, 48000, 2}, {74, true, CodecType::PCM24Fixed, 44100, 2},
        {86, true, CodecType::PCM16Fixed, 16000, 1},  {84, true, CodecType::PCM16Fixed, 16000, 17},
        {88, true, CodecType::PCM16Fixed, 48000, 17}, {93, true, CodecType::PCM16Fixed, 48000, 128},
        {125, true, CodecType::PCM16Fixed, 48000, 32}, {79, false, CodecType::Undefined, 0, 0},
        {126, false, CodecType::Undefined, 0, 0},     {0, false, CodecType::Undefined, 0, 0},
    };
    for (const Row& row : rows)
    {
        const std::optional<AudioFormat> format = Network::GetRtpPayloadFormat(static_cast<std::uint8_t>(row.type));
        ASSERT_EQ(format.has_value(), row.present) << row.type;
        // Rows without a format end here, because the checks below dereference the optional.
        if (!format)
            continue;
        EXPECT_EQ(format->GetCodecType(), row.codec) << row.type;
        EXPECT_EQ(format->GetSampleFreq(), row.rate) << row.type;
        EXPECT_EQ(format->GetNumChans(), row.channels) << row.type;
    }
}

// Size is 12 + frames * channels * bytes per sample: type 72 with 2 frames gives 12 + 2 * 2 * 3 =
// 24. Types without a layout get the bare header, whatever frame count is asked for.
TEST(RtpPcmPayload, CreatedPacketsHaveTheirSizeAndTypeByte)
{
    struct Row
    {
        int type;
        std::uint32_t frames;
        std::size_t size;
        std::uint8_t byte1;
    };
    // The version-0 types carry the marker bit, so 72 is stored as 0xC8. Types 82 and 127 are
    // stored doubled, as 0xA4 and 0xFE; the others are stored as they are.
    const std::vector<Row> rows{
        {72, 2, 12 + 2 * 6, 0xC8}, {74, 1, 18, 0xCA},        {84, 1, 12 + 34, 0xD4}, {86, 3, 18, 0xD6},
        {88, 1, 46, 0xD8},         {100, 2, 24, 100},        {95, 4, 28, 95},        {93, 1, 12 + 256, 93},
        {80, 10, 12, 80},          {81, 10, 12, 81},         {82, 10, 12, 0xA4},     {127, 5, 12, 0xFE},
    };
    for (const Row& row : rows)
    {
        std::unique_ptr<Packet> packet = Network::CreateRtpPcmPacket(static_cast<std::uint8_t>(row.type), row.frames);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->GetSize(), row.size) << row.type;
        EXPECT_EQ(packet->GetData()[0], 0x80) << row.type;
        EXPECT_EQ(packet->GetData()[1], row.byte1) << row.type;
        // Sequence number, timestamp, SSRC and samples all start as zero, so a new PCM packet
        // holds silence until samples are written.
        for (std::size_t i = 2; i < packet->GetSize(); ++i)
            ASSERT_EQ(packet->GetData()[i], 0) << row.type;
    }
}

// The type read from the packet is 72 although byte 1 is 0xC8, because the marker bit is masked
// off. Format and frame count then work with 72 directly, without a conversion by the caller.
TEST(RtpPcmPayload, Version0PacketReadsBackAsItsCanonicalFormat)
{
    std::unique_ptr<Packet> packet = Network::CreateRtpPcmPacket(72, 4);
    EXPECT_EQ(packet->GetData()[1], 0xC8);
    const std::uint8_t type = Network::GetRtpPayloadType(std::span<const std::uint8_t>(packet->GetData(), packet->GetSize()));
    EXPECT_EQ(type, 72);
    EXPECT_EQ(Network::FromVersion0PayloadType(type), 100);
    const std::optional<AudioFormat> format = Network::GetRtpPayloadFormat(type);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->GetCodecType(), CodecType::PCM24Fixed);
    EXPECT_EQ(format->GetNumChans(), 2u);
    EXPECT_EQ(format->GetSampleFreq(), 48000u);
    EXPECT_EQ(Network::GetRtpPcmFrameCount(*packet), 4u);
}

// Fixes clipping, truncation toward zero and byte order in both widths. The byte orders differ:
// 24-bit samples go out most significant byte first, 16-bit samples least significant byte first.
TEST(RtpPcmPayload, ScalarRulesGiveTheGoldenBytes)
{
    // 24-bit stereo (type 100): channel 0 then channel 1 of each frame, most
    // significant byte first.
    Network::RtpPacket packet24 = Network::RtpPacket::Create(100, 4);
    const float left[4] = {1.5f, -1.0f, 0.5f, -0.25f};
    const float right[4] = {1.0f, -2.0f, 0.0f, 1e-7f};
    // The arguments after the source are the channel and the step between source samples. Each
    // call fills one channel in all 4 frames and leaves the other channel's bytes alone.
    EXPECT_EQ(packet24.WriteSamples(left, 0, 1), 4u);
    EXPECT_EQ(packet24.WriteSamples(right, 1, 1), 4u);
    const std::vector<std::uint8_t> payload24(packet24.GetData() + 12, packet24.GetData() + packet24.GetSize());
    const std::vector<std::uint8_t> expected24{
        0x7F, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, // 1.5 clips, 1.0 is the maximum
        0x80, 0x00, 0x00, 0x80, 0x00, 0x00, // -1.0 and below give -8388608
        0x3F, 0xFF, 0xFF, 0x00, 0x00, 0x00, // 0.5 x 8388607 = 4194303.5 truncated
        0xE0, 0x00, 0x01, 0x00, 0x00, 0x00, // -0.25 x 8388607 = -2097151.75 truncated; 1e-7 gives 0
    };
    EXPECT_EQ(payload24, expected24);

    // 16-bit mono (type 110), least significant byte first.
    Network::RtpPacket packet16 = Network::RtpPacket::Create(110, 5);
    const float mono[5] = {-1.0f, 1.0f, 0.5f, -0.5f, 2.0f};
    EXPECT_EQ(packet16.WriteSamples(mono, 0, 1), 5u);
    const std::vector<std::uint8_t> payload16(packet16.GetData() + 12, packet16.GetData() + packet16.GetSize());
    // The scale is 32767 on both sides, so -1.0 gives -32767 (0x8001) and not -32768, unlike the
    // 24-bit case, which reaches its lowest value. 0.5 * 32767 = 16383.5 is cut to 16383 (0x3FFF),
    // and 2.0 clips to 0x7FFF.
    const std::vector<std::uint8_t> expected16{0x01, 0x80, 0xFF, 0x7F, 0xFF, 0x3F, 0x01, 0xC0, 0xFF, 0x7F};
    EXPECT_EQ(payload16, expected16);

    // NaN fails every ordered comparison, so clamping by comparisons may let it through, and
    // converting it to an integer is undefined. Both functions must return 0 for it.
    EXPECT_EQ(Network::RtpPcmFloatTo24(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Network::RtpPcmFloatTo16(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(RtpPcmPayload, ReadsBackWithTheFixedScales)
{
    Packet packet = PacketOf({0x80, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // header, type 100
                              0x7F, 0xFF, 0xFF, 0x80, 0x00, 0x00,      // frame 0
                              0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF});    // frame 1
    float out[4] = {9, 9, 9, 9};
    // The last two arguments are the first frame and the frame count, where a count of 0 means up
    // to the end. A step of 2 with the second call starting at out + 1 interleaves both channels
    // in one buffer.
    EXPECT_EQ(Network::ReadRtpPcmSamples(packet, out, 0, 2, 0, 0), 2u);
    EXPECT_EQ(Network::ReadRtpPcmSamples(packet, out + 1, 1, 2, 0, 0), 2u);
    EXPECT_FLOAT_EQ(out[0], 8388607.0f / 8388608.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f / 8388608.0f);
    EXPECT_FLOAT_EQ(out[3], -1.0f / 8388608.0f);

    Packet packet16 = PacketOf({0x80, 110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x80, 0xFF, 0x7F});
    float mono[2] = {};
    EXPECT_EQ(Network::ReadRtpPcmSamples(packet16, mono, 0, 1, 0, 0), 2u);
    // These are exact float comparisons: the 16-bit scale is multiplication by the float nearest
    // to 1/32767, written once as a quotient and once as a literal.
    EXPECT_EQ(mono[0], -32767.0f * (1.0f / 32767.0f));
    EXPECT_EQ(mono[1], 32767.0f * 3.0518509e-05f);
}

// Start frame, count and channel may all point past the packet. The functions handle the frames
// that exist and return how many that was.
TEST(RtpPcmPayload, CountsAreClippedToThePacket)
{
    Network::RtpPacket packet = Network::RtpPacket::Create(95, 8); // 16-bit stereo
    // The values run from 0 to 15/32, so nothing clips, and neighbours differ by far more than the
    // 1/32767 tolerance used below.
    std::vector<float> ramp(16);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 32.0f;

    // Starting at frame 6 of 8, a count of 10 is cut to 2, so ramp[0] and ramp[1] land in frames 6
    // and 7 of channel 1. Starting at frame 8 writes nothing.
    EXPECT_EQ(Network::WriteRtpPcmSamples(*packet.GetPacket(), ramp.data(), 1, 1, 6, 10), 2u);
    EXPECT_EQ(Network::WriteRtpPcmSamples(*packet.GetPacket(), ramp.data(), 1, 1, 8, 1), 0u);
    EXPECT_EQ(Network::WriteRtpPcmSamples(*packet.GetPacket(), ramp.data(), 2, 1, 0, 1), 0u); // no channel 2
    // Eight frames at a step of 2 read ramp[0] to ramp[14], which is why the ramp holds 16 values.
    EXPECT_EQ(packet.WriteSamples(ramp.data(), 0, 2), 8u); // every other sample

    std::vector<float> out(8, -5.0f);
    EXPECT_EQ(packet.ReadSamples(out.data(), 0, 1, 0, 0), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(out[i], ramp[2 * i], 1.0 / 32767) << i;
    // Reads back the two frames written to channel 1 earlier, which shows that filling channel 0
    // did not disturb them.
    EXPECT_EQ(packet.ReadSamples(out.data(), 1, 1, 6, 100), 2u);
    EXPECT_NEAR(out[0], ramp[0], 1.0 / 32767);
    EXPECT_NEAR(out[1], ramp[1], 1.0 / 32767);
    EXPECT_EQ(packet.ReadSamples(out.data(), 1, 1, 8, 0), 0u);

    // Silences channel 0 from frame 2 on; the count of 100 is cut to the 6 frames left.
    EXPECT_EQ(packet.WriteSilence(0, 2, 100), 6u);
    EXPECT_EQ(packet.ReadSamples(out.data(), 0, 1, 0, 0), 8u);
    // Frame 1 holds ramp[2] = 0.0625 and must survive. Frame 0 would prove nothing, as its value
    // was 0 from the start.
    EXPECT_NE(out[1], 0.0f);
    for (std::size_t i = 2; i < 8; ++i)
        EXPECT_EQ(out[i], 0.0f) << i;

    // A default-constructed RtpPacket has no samples; reads and writes return 0 instead of
    // failing.
    Network::RtpPacket empty;
    EXPECT_EQ(empty.GetSampleCount(), 0u);
    EXPECT_EQ(empty.WriteSamples(ramp.data(), 0, 1), 0u);
    EXPECT_EQ(empty.ReadSamples(out.data(), 0, 1, 0, 0), 0u);
}

// The frame count comes from the datagram's size and type byte, so it has to be right for any
// length, and the sample functions must agree with it.
TEST(RtpPcmPayload, BadDatagramsHoldNoFrames)
{
    // 0 to 19 bytes of a known fixed-layout type, and types without layout.
    for (std::size_t size = 0; size < 20; ++size)
    {
        std::vector<std::uint8_t> bytes(size, 0);
        // Byte 1 holds the type, so shorter buffers have no place for it.
        if (size >= 2)
            bytes[1] = 100;
        // An exact-size copy, so an over-read shows under AddressSanitizer.
        auto exact = std::make_unique<std::uint8_t[]>(size + 1);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        const std::uint64_t frames = Network::GetRtpPcmFrameCount(std::span<const std::uint8_t>(exact.get(), size));
        // Type 100 needs 2 * 3 = 6 bytes a frame, so the first complete frame is reached at 12 + 6
        // = 18 bytes. The 19th byte does not add another.
        EXPECT_EQ(frames, size >= 18 ? 1u : 0u) << size;

        Packet packet = PacketOf(bytes);
        float out[4] = {};
        EXPECT_EQ(Network::ReadRtpPcmSamples(packet, out, 0, 1, 0, 0), size >= 18 ? 1u : 0u) << size;
        // Asks for 4 frames on channel 1 and gets at most the one that fits.
        EXPECT_EQ(Network::WriteRtpPcmSamples(packet, out, 1, 1, 0, 4), size >= 18 ? 1u : 0u) << size;
    }
    // Trailing bytes that are not a whole frame are not counted.
    Packet partial = PacketOf({0x80, 95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Network::GetRtpPcmFrameCount(partial), 1u);
    // Types without a fixed layout.
    for (std::uint8_t type : {std::uint8_t{80}, std::uint8_t{81}, std::uint8_t{82}, std::uint8_t{127}})
    {
        Packet packet = PacketOf({0x80, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_EQ(Network::GetRtpPcmFrameCount(packet), 0u) << int{type};
    }
}

// Converts a tick count and its frequency to time units, rounding down: 1'234'567'891 ticks at 1
// GHz are 1'234'567 microseconds.
TEST(RtpPerfTime, ConversionsOfCounterAndFrequency)
{
    constexpr std::uint64_t kGiga = 1'000'000'000;
    EXPECT_EQ(Network::PerfTimeUs(1'234'567'891, kGiga), 1'234'567u);
    EXPECT_EQ(Network::PerfTime100ns(1'234'567'891, kGiga), 12'345'678u);
    EXPECT_EQ(Network::PerfTimeMs(1'234'567'891, kGiga), 1'234u);
    // No overflow for the largest counter.
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    // Multiplying the counter by 10'000'000 before dividing would overflow 64 bits from about
    // 1.8e12 ticks, roughly half an hour at 1 GHz, so the conversion has to avoid that product.
    EXPECT_EQ(Network::PerfTime100ns(max, kGiga), max / 100);
    EXPECT_EQ(Network::PerfTimeUs(max, kGiga), max / 1000);
    for (std::uint64_t counter : {std::uint64_t{0}, std::uint64_t{5}, max})
    {
        // A frequency of 0 gives 0 for all three units instead of a division by zero.
        EXPECT_EQ(Network::PerfTimeUs(counter, 0), 0u);
        EXPECT_EQ(Network::PerfTimeMs(counter, 0), 0u);
        EXPECT_EQ(Network::PerfTime100ns(counter, 0), 0u);
    }
    const std::uint64_t before = Network::GetPerfTimeUs();
    // Two readings may fall within the same microsecond, so equality is allowed; the clock just
    // must not run backwards.
    EXPECT_GE(Network::GetPerfTimeUs(), before);
    EXPECT_GT(Network::GetPerfTime100ns(), 0u);
}
} // namespace
