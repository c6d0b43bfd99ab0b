/*
 * Checks how audio samples are written into and read out of RTP packets held in memory. Small
 * helpers build a context, a packet of a given payload type and float test data. The PCM tests
 * wrap a packet in a packetizer that fills its payload in place, then wrap the same packet in a
 * depacketizer and compare values, counts and raw bytes. The compressed tests give a depacketizer
 * a decoder as well, with Opus packets encoded on the spot and compressed PCM frames written by
 * hand. Packetizer, depacketizer and test share the packet by raw pointer, so the packet has to
 * outlive both views and a change to its bytes shows in all of them.
 */
#include "rtp/RtpAudioDepacketizerCompressed.h"
#include "rtp/RtpAudioDepacketizerPcm.h"
#include "rtp/RtpAudioPacketizerPcm.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPcmPayload.h"
#include "rtp/RtpTransportContext.h"

#include "buffers/AudioBufferHandle.h"
#include "codecs/AudioStreamCodecFactory.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "formats/PcmSampleInfo.h"
#include "net/Packet.h"

#include <opus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using media::AudioBufferHandle;
using media::AudioFormat;
using media::CodecType;
using Network::Packet;
using Network::RtpTransportContext;

// The version defaults to 5, for which 24-bit samples travel least significant byte first. Tests
// that pass 1 get them in the opposite order, so the version is part of the byte layout and not
// just a label.
RtpTransportContext Context(CodecType type, std::uint32_t rate, std::uint32_t channels, std::int32_t version = 5)
{
    RtpTransportContext context;
    context.AudioFormat = AudioFormat(type, rate, channels);
    context.PayloadProtocolVersion = version;
    return context;
}

// A packet of the type with `payloadBytes` payload bytes, sized exactly, so
// a read past its end shows under AddressSanitizer.
std::unique_ptr<Packet> PacketWithPayload(std::uint8_t type, const std::vector<std::uint8_t>& payload)
{
    // The packet is given room for header and payload, but its size first covers the header alone.
    // The header can then be written in place, and Append puts the payload straight behind it.
    auto packet = std::make_unique<Packet>(Network::kRtpHeaderSize + payload.size());
    packet->Resize(Network::kRtpHeaderSize);
    Network::RtpHeader(packet->GetData()).Init(Network::kRtpVersion);
    Network::RtpHeader(packet->GetData()).SetPayloadType(type);
    packet->Append(payload.data(), payload.size());
    return packet;
}

// The zero bytes are space to be written over: a packetizer fills the existing payload and doesn't
// grow the packet, so `frames` is also the number of frames it will accept.
std::unique_ptr<Packet> EmptyPayload(std::size_t frames, std::size_t frameBytes)
{
    return PacketWithPayload(80, std::vector<std::uint8_t>(frames * frameBytes, 0));
}

// Sample i is (i % 97 - 48) * scale, so neighbours differ and a shifted or swapped read shows up.
// The default scale gives -0.75 to 0.75; a scale above 1/48 starts outside full scale, which one
// test below wants.
std::vector<float> Ramp(std::size_t n, float scale = 1.0f / 64)
{
    std::vector<float> ramp(n);
    for (std::size_t i = 0; i < n; ++i)
        ramp[i] = (static_cast<float>(i % 97) - 48.0f) * scale;
    return ramp;
}

// Takes the frame count from the vector: 16 values in 2 channels make 8 frames. The size should be
// a multiple of `channels`, since the division drops a remainder.
AudioBufferHandle FloatBuffer(const std::vector<float>& interleaved, std::uint32_t channels, std::uint32_t rate)
{
    auto format = std::make_shared<AudioFormat>(CodecType::PCM32Float, rate, channels);
    AudioBufferHandle buffer = AudioBufferHandle::Allocate(format, static_cast<std::int64_t>(interleaved.size() / channels));
    buffer->AssignFromFloat(interleaved.data(), static_cast<std::int64_t>(interleaved.size() / channels), channels,
                            false);
    return buffer;
}

// One stereo 24-bit frame takes 2 * 3 = 6 bytes, so payloads of 0, 1 and 5 bytes all stop short of
// a frame, 5 being the longest that does.
TEST(RtpPacketView, HeaderOnlyAndShortPayloadsHaveNoView)
{
    RtpTransportContext context = Context(CodecType::PCM24Fixed, 48000, 2);
    for (std::size_t payload : {0u, 1u, 5u})
    {
        std::unique_ptr<Packet> packet = PacketWithPayload(80, std::vector<std::uint8_t>(payload, 7));
        Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), context);
        EXPECT_FALSE(depacketizer.IsValid()) << payload;
        EXPECT_EQ(depacketizer.GetNumChannels(), 0u) << payload;
        EXPECT_EQ(depacketizer.GetNumSamples(), 0u) << payload;
        float out[4] = {};
        // Reads on a view without a frame return 0 samples, so a caller that goes by the count
        // needs no separate check of IsValid.
        EXPECT_EQ(depacketizer.ReadFloat(out, false, 2, 0), 0u);
        EXPECT_EQ(depacketizer.ReadChannelFloat(out, 0, 0, 0), 0u);
    }
    // A null packet is accepted by the constructor and behaves like a packet that is too short.
    Network::RtpAudioDepacketizerPcm noPacket(nullptr, context);
    EXPECT_FALSE(noPacket.IsValid());
    EXPECT_EQ(noPacket.GetNumSamples(), 0u);
}

TEST(RtpPacketView, Type80PayloadsInEveryPcmType)
{
    const std::vector<float> samples{0.5f, -0.25f, 0.75f, -1.0f};
    // Walks the enumeration by number. Types 1 and 2 are the 8-bit ones; from 3 on the types come
    // in pairs, an odd one stored least significant byte first and the even one after it as its
    // twin.
    for (std::uint32_t t = 1; t <= 22; ++t)
    {
        const auto type = static_cast<CodecType>(t);
        const media::PcmSampleInfo& info = media::GetPcmSampleInfo(type);
        RtpTransportContext context = Context(type, 48000, 2);
        // Two stereo frames, with the sample width taken from the type's own table entry so that
        // the payload fits exactly for each width.
        std::unique_ptr<Packet> packet = EmptyPayload(2, 2 * info.BytesPerSample);
        Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
        ASSERT_TRUE(packetizer.IsValid()) << t;
        // The view reads a most-significant-byte-first type as its twin.
        EXPECT_EQ(packetizer.GetView()->GetCodecType(), media::ToLsbFirstPcmCodecType(type)) << t;

        const std::uint64_t written = packetizer.AppendFloat(samples.data(), 2, 2, false);
        // After mapping to the twin, a type that still isn't least significant byte first has no
        // byte order at all. Type 4 maps to 3 and goes on; types 1 and 2 map to themselves, accept
        // nothing and leave the loop here, as there is nothing to read back.
        if (!media::IsLsbFirstPcmCodecType(media::ToLsbFirstPcmCodecType(type)))
        {
            EXPECT_EQ(written, 0u) << t; // 8-bit types
            continue;
        }
        EXPECT_EQ(written, 2u) << t;
        Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), context);
        // 9.0 lies outside the sample range, so a slot that the read leaves untouched fails the
        // comparison.
        std::vector<float> back(4, 9.0f);
        if (info.IsPlanar)
        {
            // Planar payload: channel 0's samples first.
            ASSERT_EQ(depacketizer.ReadFloat(back.data(), true, 2, 0), 2u) << t;
            // The frames (0.5, -0.25) and (0.75, -1.0) become 0.5, 0.75 for channel 0 and then
            // -0.25, -1.0 for channel 1.
            const std::vector<float> planes{samples[0], samples[2], samples[1], samples[3]};
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(back[i], planes[i], 1e-4) << t << " " << i;
        }
        else
        {
            ASSERT_EQ(depacketizer.ReadFloat(back.data(), false, 2, 0), 2u) << t;
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(back[i], samples[i], 1e-4) << t << " " << i;
        }
    }

    // The wire bytes of 16-bit and 32-bit float payloads are least
    // significant byte first whatever the configured order.
    for (CodecType type : {CodecType::PCM16Fixed, CodecType::PCM16FixedM})
    {
        RtpTransportContext context = Context(type, 48000, 1);
        std::unique_ptr<Packet> packet = EmptyPayload(2, 2);
        Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
        const float mono[2] = {0.5f, -1.0f};
        ASSERT_EQ(packetizer.AppendFloat(mono, 1, 2, false), 2u);
        // The payload begins at byte 12, behind the header. 0.5 is stored as 0x4000, giving 00 40,
        // and -1.0 as 0x8000, giving 00 80.
        EXPECT_EQ(packet->GetData()[12], 0x00);
        EXPECT_EQ(packet->GetData()[13], 0x40);
        EXPECT_EQ(packet->GetData()[14], 0x00);
        EXPECT_EQ(packet->GetData()[15], 0x80);
    }
    for (CodecType type : {CodecType::PCM32Float, CodecType::PCM32FloatM})
    {
        RtpTransportContext context = Context(type, 48000, 1);
        std::unique_ptr<Packet> packet = EmptyPayload(1, 4);
        Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
        const float one = 1.0f; // 0x3F800000
        ASSERT_EQ(packetizer.AppendFloat(&one, 1, 1, false), 1u);
        const std::vector<std::uint8_t> bytes(packet->GetData() + 12, packet->GetData() + 16);
        EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3F}));
    }
}

TEST(RtpPacketView, PacketizerStopsAtThePacketsFrames)
{
    RtpTransportContext context = Context(CodecType::PCM16Fixed, 48000, 2);
    // Ten stereo 16-bit frames, 40 bytes. The source holds 16 / 2 = 8 frames, so one append fits
    // whole and the second is cut to the 2 frames left.
    std::unique_ptr<Packet> packet = EmptyPayload(10, 4);
    Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
    AudioBufferHandle source = FloatBuffer(Ramp(16), 2, 48000);
    EXPECT_EQ(packetizer.AppendBuffer(*source), 8u);
    // The second buffer finds room for two frames only.
    EXPECT_EQ(packetizer.AppendBuffer(*source), 2u);
    // The write position counts frames and not bytes or single samples: 8 + 2 = 10. Once it
    // reaches the end, further appends return 0.
    EXPECT_EQ(packetizer.GetWritePosition(), 10u);
    EXPECT_EQ(packetizer.AppendBuffer(*source), 0u);
    EXPECT_EQ(packetizer.AppendSamples(*source, 4, 0), 0u);
    // The size is the same as before the first append, because samples replace payload bytes that
    // were already there.
    EXPECT_EQ(packet->GetSize(), 12u + 40u);

    // Channel counts must agree.
    std::unique_ptr<Packet> other = EmptyPayload(10, 4);
    // A new packet is needed here. On the full one an append returns 0 anyway, which would say
    // nothing about the channel check.
    Network::RtpAudioPacketizerPcm stereo(other.get(), context);
    AudioBufferHandle mono = FloatBuffer(Ramp(4), 1, 48000);
    EXPECT_EQ(stereo.AppendBuffer(*mono), 0u);
    EXPECT_EQ(stereo.AppendFloat(Ramp(4).data(), 1, 4, false), 0u);
    // Planar input is interleaved into the payload.
    const std::vector<float> planes{0.5f, 0.25f, -0.5f, -0.25f};
    // Channel 0 is 0.5, 0.25 and channel 1 is -0.5, -0.25, so the payload reads 0.5, -0.5, 0.25,
    // -0.25. Finding these at frame 0 also shows that the two refused appends didn't move the
    // write position.
    EXPECT_EQ(stereo.AppendFloat(planes.data(), 2, 2, true), 2u);
    Network::RtpAudioDepacketizerPcm back(other.get(), context);
    float out[4] = {};
    ASSERT_EQ(back.ReadFloat(out, false, 2, 0), 2u);
    EXPECT_NEAR(out[0], 0.5f, 1e-4);
    EXPECT_NEAR(out[1], -0.5f, 1e-4);
    EXPECT_NEAR(out[2], 0.25f, 1e-4);
    EXPECT_NEAR(out[3], -0.25f, 1e-4);
}

TEST(RtpPacketView, EightBitStreamsTakeNoSamples)
{
    RtpTransportContext context = Context(CodecType::PCM8FixedU, 16000, 1);
    std::unique_ptr<Packet> packet = EmptyPayload(4, 1);
    Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
    // The view itself is valid and the source agrees in rate and channels, so the zero counts
    // below come from the sample type alone.
    ASSERT_TRUE(packetizer.IsValid());
    AudioBufferHandle source = FloatBuffer(Ramp(4), 1, 16000);
    EXPECT_EQ(packetizer.AppendSamples(*source, 4, 0), 0u);
    EXPECT_EQ(packetizer.AppendFloat(Ramp(4).data(), 1, 4, false), 0u);
    Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), context);
    float out[4] = {};
    EXPECT_EQ(depacketizer.ReadFloat(out, false, 4, 0), 0u);
    EXPECT_EQ(depacketizer.ReadChannelFloat(out, 0, 0, 0), 0u);
}

TEST(RtpPacketView, OldProtocol24BitByteOrderIsFixedExactlyOnce)
{
    // Version 1 selects the old byte order for 24-bit samples; the format is the same as for a
    // current stream.
    RtpTransportContext context = Context(CodecType::PCM24Fixed, 48000, 2, 1);
    const std::vector<float> input = Ramp(24, 1.0f / 50);
    std::unique_ptr<Packet> packet = EmptyPayload(12, 6);
    Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
    AudioBufferHandle source = FloatBuffer(input, 2, 48000);
    // The arguments are the frame count and then the first source frame. Three appends of 5, 4 and
    // 3 frames fill the packet; the last asks for 10 from frame 9, but the source ends at 12.
    // Splitting the work matters: swapping the whole payload on each append would turn the earlier
    // samples back again.
    EXPECT_EQ(packetizer.AppendSamples(*source, 5, 0), 5u);
    EXPECT_EQ(packetizer.AppendSamples(*source, 4, 5), 4u);
    EXPECT_EQ(packetizer.AppendSamples(*source, 10, 9), 3u);

    // Every sample travels most significant byte first, as the fixed-layout
    // reader expects (type 100 is the same layout).
    packet->GetData()[1] = 100;
    // ReadRtpPcmSamples is given no context, so the type byte set above is what selects the
    // layout. Each call pulls one channel, 0 for left and 1 for right.
    std::vector<float> left(12), right(12);
    ASSERT_EQ(Network::ReadRtpPcmSamples(*packet, left.data(), 0, 1, 0, 0), 12u);
    ASSERT_EQ(Network::ReadRtpPcmSamples(*packet, right.data(), 1, 1, 0, 0), 12u);
    for (std::size_t f = 0; f < 12; ++f)
    {
        EXPECT_NEAR(left[f], input[2 * f], 1e-6) << f;
        EXPECT_NEAR(right[f], input[2 * f + 1], 1e-6) << f;
    }
    // The depacketizer below needs type 80 again, the type whose sample format is taken from the
    // context.
    packet->GetData()[1] = 80;

    // The depacketizer turns the samples back once; all its reads agree.
    Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), context);
    std::vector<float> viaFloat(24);
    // The order of the three reads is part of the test. After ReadChannelFloat the stored bytes
    // are in the library's order, so CopyTo, coming last, must not swap them a second time.
    ASSERT_EQ(depacketizer.ReadFloat(viaFloat.data(), false, 12, 0), 12u);
    std::vector<float> viaChannel(12);
    ASSERT_EQ(depacketizer.ReadChannelFloat(viaChannel.data(), 1, 0, 0), 12u);
    AudioBufferHandle copy = FloatBuffer(std::vector<float>(24, 0.0f), 2, 48000);
    ASSERT_EQ(depacketizer.CopyTo(*copy, 12, 0, 0), 12u);
    std::vector<float> viaCopy(24);
    copy->ReadToFloat(viaCopy.data(), 2, false);
    for (std::size_t i = 0; i < 24; ++i)
    {
        // The tolerance covers rounding to 24 bits, where one step is 1 / 8388608, about 1.2e-7.
        // The different read paths see the same integers, so they are compared with each other
        // exactly.
        EXPECT_NEAR(viaFloat[i], input[i], 1e-6) << i;
        EXPECT_EQ(viaCopy[i], viaFloat[i]) << i;
    }
    for (std::size_t f = 0; f < 12; ++f)
        EXPECT_EQ(viaChannel[f], viaFloat[2 * f + 1]) << f;
}

TEST(RtpPacketView, ReadsStayInsideThePayload)
{
    RtpTransportContext context = Context(CodecType::PCM16Fixed, 48000, 2);
    std::unique_ptr<Packet> packet = EmptyPayload(10, 4);
    Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
    const std::vector<float> input = Ramp(20);
    ASSERT_EQ(packetizer.AppendFloat(input.data(), 2, 10, false), 10u);

    Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), context);
    // An exactly sized destination: a read of `count` samples from `start`
    // would run past the payload by `start` frames.
    auto exact = std::make_unique<float[]>(5 * 2);
    // Ten frames are asked for from frame 5, but 5 remain, which is exactly the 10 floats the
    // destination holds. The loop compares from input[10], that is frame 5 times 2 channels.
    EXPECT_EQ(depacketizer.ReadFloat(exact.get(), false, 10, 5), 5u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(exact[i], input[10 + i], 1.0 / 32767) << i;
    // Start 10 is one past the last frame and gives 0 instead of an error.
    EXPECT_EQ(depacketizer.ReadFloat(exact.get(), false, 10, 10), 0u);
    EXPECT_EQ(depacketizer.ReadFloat(exact.get(), true, 3, 8), 2u);
    EXPECT_NEAR(exact[0], input[16], 1.0 / 32767);
    // In planar output the second channel starts after the frames delivered, not after the frames
    // requested. Two of the three requested frames exist, so channel 1 of frame 8, input[17],
    // lands at index 2; with the requested count as stride it would be at index 3.
    EXPECT_NEAR(exact[2], input[17], 1.0 / 32767);

    float channel[10] = {};
    // Here the start frame comes before the count. Both 0 and 100 as the last argument give the 3
    // frames left after frame 7, so a count of 0 doesn't mean an empty read.
    EXPECT_EQ(depacketizer.ReadChannelFloat(channel, 0, 7, 0), 3u);
    EXPECT_EQ(depacketizer.ReadChannelFloat(channel, 0, 7, 100), 3u);
    EXPECT_EQ(depacketizer.ReadChannelFloat(channel, 2, 0, 0), 0u); // no channel 2
    EXPECT_EQ(depacketizer.ReadChannelFloat(channel, 0, 10, 0), 0u);
    // Frame 7, channel 0 of the payload, as stored.
    const std::uint8_t* stored = packet->GetData() + 12 + 7 * 4;
    // Joins the bytes least significant first. Going through uint16_t and then int16_t turns
    // values from 0x8000 up into negative samples.
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(stored[0] | (stored[1] << 8)));
    // 32767 * 32769 is 2^30 - 1, so the factor 32769 / 2^30 is practically 1 / 32767. The
    // comparison is exact, so a change of this factor in the reader breaks the test even where the
    // difference can't be heard.
    EXPECT_EQ(channel[0], static_cast<float>(value) * (32769.0f / 1073741824.0f));

    AudioBufferHandle copy = FloatBuffer(std::vector<float>(4, 0.0f), 2, 48000);
    // The destination holds 4 / 2 = 2 frames, just what is left from frame 8. Unlike
    // ReadChannelFloat, CopyTo takes a count of 0 literally and copies nothing.
    EXPECT_EQ(depacketizer.CopyTo(*copy, 100, 8, 0), 2u);
    EXPECT_EQ(depacketizer.CopyTo(*copy, 0, 8, 0), 0u);
    EXPECT_EQ(depacketizer.CopyTo(*copy, 4, 10, 0), 0u);
}

TEST(RtpPacketView, PartialFramesAndUnknownTypesGiveNoChannelRead)
{
    RtpTransportContext context = Context(CodecType::PCM16Fixed, 48000, 2);
    // Ten bytes: two whole frames and half a frame.
    std::unique_ptr<Packet> partial = PacketWithPayload(80, std::vector<std::uint8_t>(10, 1));
    Network::RtpAudioDepacketizerPcm depacketizer(partial.get(), context);
    // 10 / 4 rounds down to 2 frames. ReadFloat works with those two, while ReadChannelFloat turns
    // down a payload that isn't a whole number of frames.
    EXPECT_EQ(depacketizer.GetNumSamples(), 2u);
    float out[4] = {};
    EXPECT_EQ(depacketizer.ReadChannelFloat(out, 0, 0, 0), 0u);
    EXPECT_EQ(depacketizer.ReadFloat(out, false, 2, 0), 2u);

    for (std::uint8_t type : {std::uint8_t{82}, std::uint8_t{79}, std::uint8_t{127}})
    {
        // Eight bytes would be two whole frames in this context, so the payload type is the one
        // thing left to cause the refusal.
        std::unique_ptr<Packet> packet = PacketWithPayload(type, std::vector<std::uint8_t>(8, 1));
        Network::RtpAudioDepacketizerPcm unknown(packet.get(), context);
        EXPECT_EQ(unknown.ReadChannelFloat(out, 0, 0, 0), 0u) << int{type};
    }
    // Planar views have no interleaved channel to read.
    RtpTransportContext planar = Context(CodecType::PCM16FixedP, 48000, 2);
    // Type and length are in order here, two whole frames of type 80; what differs from the
    // readable case is the planar sample type in the context.
    std::unique_ptr<Packet> packet = EmptyPayload(2, 4);
    Network::RtpAudioDepacketizerPcm planarDepacketizer(packet.get(), planar);
    EXPECT_EQ(planarDepacketizer.ReadChannelFloat(out, 0, 0, 0), 0u);
}

TEST(RtpPacketView, ChannelReadScalesOfEveryWidth)
{
    struct Row
    {
        CodecType type;
        std::vector<std::uint8_t> payload;
        float expected;
    };
    // Each payload is one mono sample, least significant byte first. 01 80 is 0x8001, or -32767,
    // which rounds to -1.0 after scaling. 00 00 80 is the lowest 24-bit value, -8388608 / 8388608
    // = -1, and 01 00 00 is a single step. 0x40000000 / 2^31 is 0.5, and 0xBF400000 is the float
    // -0.75 as it stands.
    const std::vector<Row> rows{
        {CodecType::PCM16Fixed, {0x01, 0x80}, -32767.0f * 32769.0f / 1073741824.0f},
        {CodecType::PCM24Fixed, {0x00, 0x00, 0x80}, -1.0f},
        {CodecType::PCM24Fixed, {0x01, 0x00, 0x00}, 1.0f / 8388608.0f},
        {CodecType::PCM32Fixed, {0x00, 0x00, 0x00, 0x40}, 0.5f},
        {CodecType::PCM32Float, {0x00, 0x00, 0x40, 0xBF}, -0.75f},
    };
    for (const Row& row : rows)
    {
        RtpTransportContext context = Context(row.type, 48000, 1);
        std::unique_ptr<Packet> packet = PacketWithPayload(80, row.payload);
        Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), context);
        float out = 9.0f;
        ASSERT_EQ(depacketizer.ReadChannelFloat(&out, 0, 0, 0), 1u) << static_cast<int>(row.type);
        EXPECT_EQ(out, row.expected) << static_cast<int>(row.type);
    }
    RtpTransportContext wide = Context(CodecType::PCM64Float, 48000, 1);
    // Eight bytes are one whole 64-bit sample, so the channel read returns 0 because of the width
    // and not for want of data.
    std::unique_ptr<Packet> packet = PacketWithPayload(80, std::vector<std::uint8_t>(8, 0));
    Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), wide);
    float out = 0.0f;
    EXPECT_EQ(depacketizer.ReadChannelFloat(&out, 0, 0, 0), 0u);
}

// An Opus stream of 10 ms frames at 48 kHz and packets made by libopus.
class RtpOpusDepacketizer : public ::testing::Test
{
protected:
    // At 48 kHz a 10 ms frame is 480 samples per channel. This configured length is what the
    // depacketizer holds incoming packets to.
    RtpTransportContext StreamContext(std::uint32_t channels)
    {
        auto params = std::make_shared<media::OpusAudioCodecParameters>();
        params->FrameSize = media::kOpusFrameSize10ms;
        RtpTransportContext context;
        context.AudioFormat = AudioFormat(CodecType::OPUS, 48000, channels, params);
        return context;
    }

    // Uses EXPECT because the ASSERT macros return without a value and can't be used in a function
    // that returns one. A failed Init is therefore recorded and the test still carries on with the
    // decoder.
    std::shared_ptr<media::IAudioStreamDecoderSync> Decoder(const RtpTransportContext& context)
    {
        auto decoder = media::CreateAudioStreamDecoderSync(CodecType::OPUS);
        EXPECT_TRUE(decoder && decoder->Init(context.AudioFormat));
        return decoder;
    }

    // `frameSamples` counts per channel and has to be a length Opus knows: at 48 kHz, 480 is 10 ms
    // and 960 is 20 ms. The length and channel count are independent of any StreamContext, which
    // lets tests build packets that don't match their stream.
    std::unique_ptr<Packet> Encode(int channels, int frameSamples)
    {
        int error = 0;
        OpusEncoder* encoder = opus_encoder_create(48000, channels, OPUS_APPLICATION_AUDIO, &error);
        EXPECT_EQ(error, OPUS_OK);
        const std::vector<float> pcm = Ramp(static_cast<std::size_t>(frameSamples * channels), 1.0f / 200);
        std::vector<unsigned char> out(1500);
        const int bytes = opus_encode_float(encoder, pcm.data(), frameSamples, out.data(), 1500);
        opus_encoder_destroy(encoder);
        EXPECT_GT(bytes, 0);
        // opus_encode_float returns the number of bytes it wrote, so the 1500-byte buffer is cut
        // to that before it becomes the payload.
        out.resize(static_cast<std::size_t>(bytes));
        return PacketWithPayload(81, out);
    }

    AudioBufferHandle Destination(std::uint32_t channels, std::int64_t samples)
    {
        return AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, channels),
                                           samples);
    }
};

TEST_F(RtpOpusDepacketizer, DecodesConfiguredFramesAndConcealsLosses)
{
    RtpTransportContext context = StreamContext(2);
    auto decoder = Decoder(context);
    std::unique_ptr<Packet> packet = Encode(2, 480);
    Network::RtpAudioDepacketizerCompressed depacketizer(packet.get(), context, decoder);
    EXPECT_EQ(depacketizer.GetNumChannels(), 2u);
    EXPECT_EQ(depacketizer.GetNumSamples(), 480u);
    AudioBufferHandle destination = Destination(2, 480);
    EXPECT_EQ(depacketizer.CopyTo(*destination, 480, 0, 0), 480u);
    // Opus frames are decoded whole, so a count one short of the frame is refused outright, where
    // the PCM depacketizer would hand over part of its payload.
    EXPECT_EQ(depacketizer.CopyTo(*destination, 479, 0, 0), 0u); // no room
    std::vector<float> floats(480 * 2);
    EXPECT_EQ(depacketizer.ReadFloat(floats.data(), false, 480, 0), 480u);
    // Starting at sample 400 of 480 leaves 80, whatever larger count is asked for.
    EXPECT_EQ(depacketizer.ReadFloat(floats.data(), false, 480, 400), 80u);
    // The packet is good and has a channel 0, yet there are no stored samples to pick a channel
    // from, so this read gives 0.
    EXPECT_EQ(depacketizer.ReadChannelFloat(floats.data(), 0, 0, 0), 0u);

    // A header-only packet: one concealed frame.
    std::unique_ptr<Packet> lost = PacketWithPayload(81, {});
    // Uses the decoder that has just decoded the packet above, and concealment draws on that
    // decoder's state. IsValid is false here although CopyTo still delivers a frame, so a caller
    // that skips invalid packets would lose the concealment.
    Network::RtpAudioDepacketizerCompressed concealed(lost.get(), context, decoder);
    EXPECT_FALSE(concealed.IsValid());
    EXPECT_EQ(concealed.CopyTo(*destination, 480, 0, 0), 480u);
}

TEST_F(RtpOpusDepacketizer, RefusesOtherFrameLengthsAndChannelCounts)
{
    RtpTransportContext mono = StreamContext(1);
    auto decoder = Decoder(mono);
    // Room for 960 samples, enough for the 20 ms packet too, so the refusals below aren't caused
    // by a small destination.
    AudioBufferHandle destination = Destination(1, 960);

    std::unique_ptr<Packet> twentyMs = Encode(1, 960);
    Network::RtpAudioDepacketizerCompressed longer(twentyMs.get(), mono, decoder);
    // GetNumSamples reports what the packet itself holds, 960, even though the stream is set up
    // for 480 and CopyTo then refuses it. The number alone doesn't promise that a copy will
    // succeed.
    EXPECT_EQ(longer.GetNumSamples(), 960u);
    EXPECT_EQ(longer.CopyTo(*destination, 960, 0, 0), 0u);

    // The length matches the stream this time, 480 samples, leaving the channel count as the one
    // mismatch.
    std::unique_ptr<Packet> stereo = Encode(2, 480);
    Network::RtpAudioDepacketizerCompressed wrongChannels(stereo.get(), mono, decoder);
    EXPECT_EQ(wrongChannels.CopyTo(*destination, 960, 0, 0), 0u);
    float out[960 * 2];
    EXPECT_EQ(wrongChannels.ReadFloat(out, false, 960, 0), 0u);

    // A null decoder is accepted at construction; the depacketizer then reports no channels and
    // copies nothing.
    Network::RtpAudioDepacketizerCompressed noDecoder(stereo.get(), mono, nullptr);
    EXPECT_EQ(noDecoder.GetNumChannels(), 0u);
    EXPECT_EQ(noDecoder.CopyTo(*destination, 960, 0, 0), 0u);
}

TEST(RtpCompressedPcmDepacketizer, AnnouncedSamplesMustFitTheRoom)
{
    auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    // 1 ms at 48 kHz is 48 samples per channel, the size of the destination below.
    params->FrameLengthMs = 1;
    RtpTransportContext context;
    context.AudioFormat = AudioFormat(CodecType::CompressedPCM, 48000, 2, params);
    auto decoder = media::CreateAudioStreamDecoderSync(CodecType::CompressedPCM);
    ASSERT_TRUE(decoder && decoder->Init(context.AudioFormat));
    AudioBufferHandle destination =
        AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, 2), 48);

    // A silence frame that claims 65535 samples per channel.
    std::unique_ptr<Packet> silence = PacketWithPayload(82, {0x07, 0x02, 0xFF, 0xFF});
    Network::RtpAudioDepacketizerCompressed huge(silence.get(), context, decoder);
    // The announced number is passed on as it stands in the frame, so the check against the room
    // has to happen in CopyTo. The destination must also keep its 48 samples after the refusal.
    EXPECT_EQ(huge.GetNumSamples(), 65535u);
    EXPECT_EQ(huge.CopyTo(*destination, 48, 0, 0), 0u);
    EXPECT_EQ(destination->GetNumSamples(), 48u);

    // A full 16-bit frame of 48 samples fits.
    std::vector<std::uint8_t> frame{0x05, 0x02};
    // Two leading bytes and 48 samples * 2 channels * 2 bytes make 2 + 192 = 194 bytes.
    frame.resize(2 + 48 * 2 * 2, 0x11);
    std::unique_ptr<Packet> full = PacketWithPayload(82, frame);
    Network::RtpAudioDepacketizerCompressed fits(full.get(), context, decoder);
    EXPECT_EQ(fits.CopyTo(*destination, 48, 0, 0), 48u);
    // Header-only packets conceal nothing for compressed PCM.
    std::unique_ptr<Packet> lost = PacketWithPayload(82, {});
    // Opus delivers a concealed frame for the same kind of packet, so callers can't count on a
    // full frame for each lost packet of any codec.
    Network::RtpAudioDepacketizerCompressed none(lost.get(), context, decoder);
    EXPECT_EQ(none.CopyTo(*destination, 48, 0, 0), 0u);
}
} // namespace

namespace
{
// The old protocols' 24-bit samples are written and read in one pass; the
// bytes and values must be exactly those of the media library's conversion
// followed (or preceded) by the byte swap, including limits, NaN and the
// samples after the last whole group of four.
TEST(RtpPacketView, OldProtocol24BitFloatPathsMatchSwapAndKernel)
{
    // Seventeen special values: beyond full scale, at and just under it, both zero-like signs and
    // values such as 1e-9 and 3.0e-8, which are less than half a 24-bit step. The ramp adds 45
    // more, 62 in all, just enough for 31 stereo frames.
    std::vector<float> input{1.5f,       -2.0f,       1.0f,       -1.0f,        0.99999994f, -0.99999994f,
                             1e-9f,      -1e-9f,      0.5f,       -0.25f,       std::nanf(""), 3.0e-8f,
                             0.123456f,  -0.654321f,  8.0e-7f,    -0.0f,        0.3f};
    // A scale of 1/47 makes the first ramp value -48/47, slightly below -1, so limiting is
    // exercised here as well.
    const std::vector<float> ramp = Ramp(45, 1.0f / 47);
    input.insert(input.end(), ramp.begin(), ramp.end());
    // These give 2, 6, 10 and 62 samples, each leaving 2 after the groups of four, and the first
    // having no whole group at all. The NaN sits at index 10, so it is reached by the 31-frame run
    // alone.
    for (std::uint32_t frames : {1u, 3u, 5u, 31u})
    {
        const std::size_t samples = frames * 2;
        // The contexts differ in the protocol version and nothing else, so packet b serves as the
        // reference and packet a must hold the same samples with their outer bytes exchanged.
        RtpTransportContext old = Context(CodecType::PCM24Fixed, 48000, 2, 1);
        RtpTransportContext plain = Context(CodecType::PCM24Fixed, 48000, 2, 5);
        std::unique_ptr<Packet> a = EmptyPayload(frames, 6);
        std::unique_ptr<Packet> b = EmptyPayload(frames, 6);
        Network::RtpAudioPacketizerPcm oldWriter(a.get(), old);
        Network::RtpAudioPacketizerPcm plainWriter(b.get(), plain);
        ASSERT_EQ(oldWriter.AppendFloat(input.data(), 2, frames, false), frames);
        ASSERT_EQ(plainWriter.AppendFloat(input.data(), 2, frames, false), frames);
        for (std::size_t s = 0; s < samples; ++s)
        {
            const std::uint8_t* x = a->GetData() + 12 + 3 * s;
            const std::uint8_t* y = b->GetData() + 12 + 3 * s;
            EXPECT_EQ(x[0], y[2]) << frames << " " << s;
            EXPECT_EQ(x[1], y[1]) << frames << " " << s;
            EXPECT_EQ(x[2], y[0]) << frames << " " << s;
        }

        Network::RtpAudioDepacketizerPcm oldReader(a.get(), old);
        Network::RtpAudioDepacketizerPcm plainReader(b.get(), plain);
        std::vector<float> fromOld(samples), fromPlain(samples);
        ASSERT_EQ(oldReader.ReadFloat(fromOld.data(), false, frames, 0), frames);
        ASSERT_EQ(plainReader.ReadFloat(fromPlain.data(), false, frames, 0), frames);
        // Exact comparison works even for the NaN input, because both packets hold integers by now
        // and reading an integer can't give NaN.
        for (std::size_t s = 0; s < samples; ++s)
            EXPECT_EQ(fromOld[s], fromPlain[s]) << frames << " " << s;
        // The first use in the library's order swaps once; the values stay.
        std::vector<float> channel(frames);
        ASSERT_EQ(oldReader.ReadChannelFloat(channel.data(), 1, 0, 0), frames);
        // This has to come after the byte loop and the first ReadFloat, since packet a is changed
        // in place. From here on the two packets are identical, headers included.
        EXPECT_EQ(std::vector<std::uint8_t>(a->GetData(), a->GetData() + a->GetSize()),
                  std::vector<std::uint8_t>(b->GetData(), b->GetData() + b->GetSize()));
        // The reader has to remember that its packet is already turned; a second swap would make
        // these values differ from the plain ones.
        ASSERT_EQ(oldReader.ReadFloat(fromOld.data(), false, frames, 0), frames);
        EXPECT_EQ(fromOld, fromPlain);
    }
}
} // namespace
