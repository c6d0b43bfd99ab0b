// The Opus decoder of the synchronous codec family. Its samples are compared
// with a libopus decoder fed the same packets, lost packets included
// (concealment): mono, stereo and multistream, streams coded with DTX and
// in-band FEC, into the two output types Opus writes directly and into one
// that goes through the float buffer. Bad packets (truncated, oversized,
// random, longer than the configured frame) must never make the decoder
// write outside the output.

#include "codecs/AudioDecoderSyncOpus.h"

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/OpusCodecParameters.h"

#include <gtest/gtest.h>

#include <opus.h>
#include <opus_multistream.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using media::AlignedMemoryBuffer;
using media::AudioBufferHandle;
using media::AudioDecoderSyncOpus;
using media::AudioFormat;
using media::CodecType;
using media::OpusAudioCodecParameters;
using media::SampleCounter;

// One test stream's settings, shared by the format builder, the libopus encoder and the reference
// decoder, so that all three agree. Zero streams with an empty mapping means that no layout was
// chosen, which CompleteLayout resolves for more than two channels.
struct OpusStream
{
    uint32_t rate = 48000;
    uint32_t channels = 1;
    // This holds one of the library's frame size constants, not a number of samples;
    // OpusDecodeFrameSamples turns it into samples.
    int32_t frameSize = media::kOpusFrameSize20ms;
    bool dtx = false;
    // The expected loss in percent. Any value above 0 also switches on in-band FEC in
    // EncodeStream, so there is no separate FEC flag.
    int32_t loss = 0;
    int32_t streams = 0;
    int32_t coupled = 0;
    std::vector<uint8_t> mapping;
};

int OpusDecodeFrameSamples(const OpusStream& s)
{
    // The result is per channel. For 20 ms at 48000 Hz it is 20000 / 1000 * 48 = 960.
    return static_cast<int>(media::OpusFrameSizeToDurationUs(s.frameSize) / 1000 * (s.rate / 1000));
}

AudioFormat MakeOpusDecodeFormat(const OpusStream& s)
{
    // The layout is passed on as it stands, without CompleteLayout. When streams is 0 the decoder
    // under test therefore has to find the default layout itself, and the comparison with libopus
    // shows whether it chose the same one.
    auto params = std::make_shared<OpusAudioCodecParameters>();
    params->FrameSize = s.frameSize;
    params->DTX = s.dtx;
    params->PacketsLossPercents = s.loss;
    params->Streams = s.streams;
    params->CoupledStreams = s.coupled;
    params->ChannelMapping = s.mapping;
    return AudioFormat(CodecType::OPUS, s.rate, s.channels, params);
}

// The layout a stream of more than two channels uses when none is given.
void CompleteLayout(OpusStream& s)
{
    // Each channel becomes its own uncoupled stream: four channels give streams = 4, coupled = 0
    // and mapping {0, 1, 2, 3}. A stream that already has a layout, or has one or two channels, is
    // left untouched.
    if (s.channels > 2 && s.streams == 0 && s.mapping.empty())
    {
        s.streams = static_cast<int32_t>(s.channels);
        for (uint32_t c = 0; c < s.channels; ++c)
            s.mapping.push_back(static_cast<uint8_t>(c));
    }
}

std::vector<float> OpusDecodeSignal(uint32_t channels, uint32_t rate, int64_t frames)
{
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    // The fixed seed makes the signal identical on every call with the same arguments, so a
    // failure can be reproduced.
    uint32_t lcg = 7;
    for (int64_t i = 0; i < frames; ++i)
    {
        // The gap gives DTX something to act on. With 30 packets of 960 samples, frames is 28800
        // and samples 9601 to 14399 are silent, which is about packets 10 to 14.
        const bool silent = i > frames / 3 && i < frames / 2;
        for (uint32_t c = 0; c < channels; ++c)
        {
            // The unsigned product wraps by definition, and the upper 16 bits become noise from
            // -0.5 up to just below 0.5. It is scaled by 0.02 and the tone by 0.3, so the sum
            // stays near 0.31 at most and cannot clip.
            lcg = lcg * 1664525u + 1013904223u;
            const double noise = static_cast<double>(lcg >> 16) / 65536.0 - 0.5;
            // Every channel has its own pitch, 250 Hz, 340 Hz, 430 Hz and so on, so channels
            // swapped by a wrong mapping would not compare equal.
            const double tone = std::sin(2.0 * M_PI * (250.0 + 90.0 * c) * static_cast<double>(i) / rate);
            out[static_cast<size_t>(i) * channels + c] = silent ? 0.0f : static_cast<float>(0.3 * tone + 0.02 * noise);
        }
    }
    return out;
}

// Packets of `frames` frames of duration `frameSize`, coded by libopus.
std::vector<std::vector<uint8_t>> EncodeStream(OpusStream s, int frames)
{
    // The stream was taken by value, so filling in its layout here does not reach the caller,
    // whose format still goes to the decoder without one.
    CompleteLayout(s);
    const int frame = OpusDecodeFrameSamples(s);
    // One or two channels: a single stream, coupled for stereo, which is
    // what the plain encoder writes.
    if (s.channels <= 2)
    {
        s.streams = 1;
        s.coupled = s.channels == 2 ? 1 : 0;
        s.mapping = s.channels == 2 ? std::vector<uint8_t>{0, 1} : std::vector<uint8_t>{0};
    }
    int error = OPUS_OK;
    OpusMSEncoder* enc =
        opus_multistream_encoder_create(static_cast<int32_t>(s.rate), static_cast<int>(s.channels), s.streams,
                                        s.coupled, s.mapping.data(), OPUS_APPLICATION_VOIP, &error);
    EXPECT_EQ(error, OPUS_OK);
    // Both this and the loss percentage below are needed: libopus spends bits on in-band FEC only
    // when it is also told to expect loss.
    opus_multistream_encoder_ctl(enc, OPUS_SET_INBAND_FEC(s.loss > 0 ? 1 : 0));
    opus_multistream_encoder_ctl(enc, OPUS_SET_PACKET_LOSS_PERC(s.loss));
    opus_multistream_encoder_ctl(enc, OPUS_SET_DTX(s.dtx ? 1 : 0));
    // The signal is made in one piece and cut into packets, so the tone runs on across packet
    // borders and a break heard by the decoder would not come from the input.
    const std::vector<float> pcm = OpusDecodeSignal(s.channels, s.rate, static_cast<int64_t>(frame) * frames);
    std::vector<std::vector<uint8_t>> packets;
    for (int f = 0; f < frames; ++f)
    {
        std::vector<uint8_t> packet(4000);
        const int n = opus_multistream_encode_float(enc, pcm.data() + static_cast<size_t>(f) * frame * s.channels,
                                                    frame, packet.data(), static_cast<opus_int32>(packet.size()));
        EXPECT_GT(n, 0);
        // A libopus error is negative, and cast straight to size_t it would ask for an enormous
        // vector. EXPECT_GT does not end the function, so the failed packet is stored empty
        // instead.
        packet.resize(n > 0 ? static_cast<size_t>(n) : 0);
        packets.push_back(std::move(packet));
    }
    opus_multistream_encoder_destroy(enc);
    return packets;
}

std::shared_ptr<AlignedMemoryBuffer> OpusBlock(const std::vector<uint8_t>& bytes)
{
    auto block = std::make_shared<AlignedMemoryBuffer>();
    EXPECT_TRUE(block->PutDataToBuffer(0, bytes.data(), bytes.size()));
    return block;
}

// A libopus decoder fed by hand; null packets are concealed.
class ReferenceDecoder
{
public:
    // Exactly one of the two libopus decoders is created: the plain one for mono and stereo, the
    // multistream one above that. Decode picks its calls by testing m_ms.
    explicit ReferenceDecoder(OpusStream s) : m_stream(s)
    {
        CompleteLayout(m_stream);
        int error = OPUS_OK;
        if (s.channels <= 2)
            m_dec = opus_decoder_create(static_cast<int32_t>(s.rate), static_cast<int>(s.channels), &error);
        else
            m_ms = opus_multistream_decoder_create(static_cast<int32_t>(s.rate), static_cast<int>(s.channels),
                                                   m_stream.streams, m_stream.coupled, m_stream.mapping.data(), &error);
        EXPECT_EQ(error, OPUS_OK);
    }
    ~ReferenceDecoder()
    {
        if (m_dec)
            opus_decoder_destroy(m_dec);
        if (m_ms)
            opus_multistream_decoder_destroy(m_ms);
    }
    // The destructor frees raw libopus handles, so a copy would free them a second time.
    ReferenceDecoder(const ReferenceDecoder&) = delete;
    ReferenceDecoder& operator=(const ReferenceDecoder&) = delete;

    // Decoded float samples, or 16-bit values widened to float.
    std::vector<float> Decode(const std::vector<uint8_t>* packet, bool asFloat)
    {
        // For a packet, room is only an upper limit and covers the longest one, 120 ms, or 5760
        // samples at 48000 Hz. With null data libopus takes this argument as the length of the gap
        // to conceal, so it must be exactly one configured frame or the reference would produce
        // too much audio.
        const int room = packet ? static_cast<int>(m_stream.rate / 1000 * 120) : OpusDecodeFrameSamples(m_stream);
        const unsigned char* data = packet ? packet->data() : nullptr;
        const auto len = packet ? static_cast<opus_int32>(packet->size()) : 0;
        std::vector<float> f(static_cast<size_t>(room) * m_stream.channels);
        std::vector<opus_int16> s(f.size());
        int n = 0;
        // The 16-bit result comes from libopus's own integer call and is not rounded here from
        // floats, so the comparison covers the same conversion that libopus applies.
        if (asFloat)
            n = m_ms ? opus_multistream_decode_float(m_ms, data, len, f.data(), room, 0)
                     : opus_decode_float(m_dec, data, len, f.data(), room, 0);
        else
            n = m_ms ? opus_multistream_decode(m_ms, data, len, s.data(), room, 0)
                     : opus_decode(m_dec, data, len, s.data(), room, 0);
        EXPECT_GT(n, 0);
        f.resize(n > 0 ? static_cast<size_t>(n) * m_stream.channels : 0);
        // Every 16-bit value fits a float exactly, so the widening costs nothing and callers may
        // compare with plain equality.
        if (!asFloat)
            for (size_t i = 0; i < f.size(); ++i)
                f[i] = s[i];
        return f;
    }

private:
    OpusStream m_stream;
    OpusDecoder* m_dec = nullptr;
    OpusMSDecoder* m_ms = nullptr;
};

// The output's samples as floats (16-bit values unscaled).
std::vector<float> Samples(const media::AudioBuffer& buffer, int64_t from)
{
    const uint64_t channels = buffer.GetNumChans();
    // Here from counts samples per channel and must not exceed the buffer's count, since the
    // unsigned subtraction would wrap. A mono buffer of 1920 samples read from 960 gives 960
    // values.
    const uint64_t n = (buffer.GetNumSamples() - static_cast<uint64_t>(from)) * channels;
    std::vector<float> out(n);
    const uint8_t* base = buffer.GetData() + static_cast<uint64_t>(from) * buffer.GetBytesPerFrame();
    for (uint64_t i = 0; i < n; ++i)
    {
        switch (buffer.GetCodecType())
        {
        case CodecType::PCM16Fixed:
        {
            int16_t v = 0;
            std::memcpy(&v, base + 2 * i, 2);
            out[i] = v;
            break;
        }
        case CodecType::PCM32Float:
            std::memcpy(&out[i], base + 4 * i, 4);
            break;
        case CodecType::PCM64Float:
        {
            double d = 0;
            std::memcpy(&d, base + 8 * i, 8);
            out[i] = static_cast<float>(d);
            // A double that came from a float survives the trip back to float unchanged. Scaling
            // or extra arithmetic in the decoder's conversion would generally leave digits a float
            // cannot hold.
            EXPECT_EQ(static_cast<double>(out[i]), d) << "float samples widen exactly";
            break;
        }
        default:
            // Types other than the three above cannot be read back here, so a test using one, such
            // as PCM24Fixed, has to check counts and results only.
            ADD_FAILURE();
        }
    }
    return out;
}

AudioBufferHandle Output(CodecType type, const OpusStream& s, int64_t samples)
{
    AudioBufferHandle out =
        AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(type, s.rate, s.channels), samples);
    // ASSERT_TRUE returns without a value and so cannot be used in a function that returns one.
    // Callers get the empty handle along with the recorded failure.
    EXPECT_TRUE(out);
    return out;
}

struct DecodeIdentityCase
{
    // The name also becomes the suffix of the generated test, so it has to be unique within the
    // suite and made of letters, digits or underscores.
    const char* name;
    OpusStream stream;
    CodecType output;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DecodeIdentityCase& c, std::ostream* os)
{
    *os << c.name;
}

// The edit works on a copy, so a shared base such as kMono stays as it is. It is a plain function
// pointer, so only lambdas without captures can be passed.
OpusStream With(OpusStream s, void (*edit)(OpusStream&))
{
    edit(s);
    return s;
}

class OpusDecoderIdentityTest : public ::testing::TestWithParam<DecodeIdentityCase>
{
};

TEST_P(OpusDecoderIdentityTest, SamplesEqualLibopusIncludingConcealment)
{
    const DecodeIdentityCase& tc = GetParam();
    const OpusStream& s = tc.stream;
    const int frame = OpusDecodeFrameSamples(s);
    const std::vector<std::vector<uint8_t>> packets = EncodeStream(s, 30);

    AudioDecoderSyncOpus decoder;
    ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(s)));
    EXPECT_EQ(decoder.GetFrameSize(), SampleCounter(frame));
    ReferenceDecoder reference(s);
    // Only PCM16Fixed is checked against the integer decode. The 64-bit output is widened from
    // decoded floats, so its reference is the float decode too.
    const bool refFloat = tc.output != CodecType::PCM16Fixed;

    for (size_t i = 0; i < packets.size(); ++i)
    {
        SCOPED_TRACE("packet " + std::to_string(i));
        // This drops packets 3, 5, 10, 16, 17, 24 and 27 out of 30. Packets 16 and 17 are a run of
        // two losses, and packet 10 falls into the silent part of the signal.
        const bool lost = i % 7 == 3 || i % 11 == 5;
        AudioBufferHandle out = Output(tc.output, s, frame);
        SampleCounter position = 0;
        SampleCounter result;
        if (lost)
        {
            // Without a packet there is nothing to measure, so the count must be the configured
            // frame, which is also the length that Decode conceals.
            EXPECT_EQ(decoder.GetSamplesCount(nullptr, 0), SampleCounter(frame));
            result = decoder.Decode(nullptr, *out, position);
        }
        else
        {
            EXPECT_EQ(decoder.GetChannels(packets[i].data(), packets[i].size()), static_cast<int32_t>(s.channels));
            EXPECT_EQ(decoder.GetSamplesCount(packets[i].data(), packets[i].size()), SampleCounter(frame));
            result = decoder.Decode(OpusBlock(packets[i]), *out, position);
        }
        ASSERT_EQ(result, SampleCounter(frame));
        ASSERT_EQ(out->GetNumSamples(), static_cast<uint64_t>(frame));
        // The reference must see the same packets and the same gaps in the same order. Opus
        // predicts from earlier audio, so one step skipped on either side would make later packets
        // differ as well.
        const std::vector<float> expected = reference.Decode(lost ? nullptr : &packets[i], refFloat);
        ASSERT_EQ(Samples(*out, 0), expected);
    }
}

// The base for most streams below: 48000 Hz, one channel and 20 ms, hence 960 samples per packet,
// with DTX and FEC off.
const OpusStream kMono{};

INSTANTIATE_TEST_SUITE_P(
    Streams, OpusDecoderIdentityTest,
    ::testing::Values(DecodeIdentityCase{"MonoFloat", kMono, CodecType::PCM32Float},
                      DecodeIdentityCase{"MonoPcm16Dtx", With(kMono, [](OpusStream& s) { s.dtx = true; }), CodecType::PCM16Fixed},
                      DecodeIdentityCase{"StereoPcm16Fec",
                                   With(kMono,
                                        [](OpusStream& s)
                                        {
                                            s.channels = 2;
                                            s.frameSize = media::kOpusFrameSize10ms;
                                            s.loss = 20;
                                        }),
                                   CodecType::PCM16Fixed},
                      DecodeIdentityCase{"Stereo24kConvertedDtxFec",
                                   With(kMono,
                                        [](OpusStream& s)
                                        {
                                            s.rate = 24000;
                                            s.channels = 2;
                                            s.dtx = true;
                                            // At 24000 Hz a 20 ms packet holds 480 samples per
                                            // channel. Together with the 64-bit output this runs
                                            // the conversion path on concealed, DTX and FEC-coded
                                            // packets alike.
                                            s.loss = 10;
                                        }),
                                   CodecType::PCM64Float},
                      DecodeIdentityCase{"SixChannelLayout",
                                   With(kMono,
                                        [](OpusStream& s)
                                        {
                                            s.channels = 6;
                                            s.streams = 4;
                                            s.coupled = 2;
                                            // Two coupled streams decode to channels 0-1 and 2-3,
                                            // and the two mono streams to 4 and 5, six in all. The
                                            // entries say which of these feeds each output
                                            // channel: output 1 takes 4, the first mono stream,
                                            // and output 2 takes 1, the right half of the first
                                            // pair.
                                            s.mapping = {0, 4, 1, 2, 3, 5};
                                        }),
                                   CodecType::PCM32Float},
                      DecodeIdentityCase{"FourChannelDefaultLayoutPcm16", With(kMono, [](OpusStream& s) { s.channels = 4; }),
                                   CodecType::PCM16Fixed},
                      DecodeIdentityCase{"Mono120ms",
                                   With(kMono, [](OpusStream& s) { s.frameSize = media::kOpusFrameSize120ms; }),
                                   CodecType::PCM16Fixed}),
    [](const ::testing::TestParamInfo<DecodeIdentityCase>& info) { return std::string(info.param.name); });

TEST(OpusDecoderTest, DecodesAtThePositionAndKeepsWhatIsBefore)
{
    const std::vector<std::vector<uint8_t>> packets = EncodeStream(kMono, 2);
    AudioDecoderSyncOpus decoder;
    ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(kMono)));
    AudioBufferHandle out = Output(CodecType::PCM16Fixed, kMono, 1920);
    // The marker fills the first 960 samples, two bytes each. A decoder that ignored the position
    // or treated it as bytes would overwrite some of them.
    std::memset(out->GetData(), 0x5A, 960 * 2);
    SampleCounter position = 960;
    ASSERT_EQ(decoder.Decode(OpusBlock(packets[0]), *out, position), SampleCounter(960));
    // The packet ends at 960 + 960 = 1920, the size the buffer already had, so the count must stay
    // the same.
    EXPECT_EQ(out->GetNumSamples(), 1920u);
    for (int i = 0; i < 960 * 2; ++i)
        ASSERT_EQ(out->GetData()[i], 0x5A) << "byte " << i;
    ReferenceDecoder reference(kMono);
    EXPECT_EQ(Samples(*out, 960), reference.Decode(&packets[0], false));
}

TEST(OpusDecoderTest, ResetStartsTheStreamAnew)
{
    const std::vector<std::vector<uint8_t>> packets = EncodeStream(kMono, 4);
    AudioDecoderSyncOpus decoder;
    ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(kMono)));
    std::vector<std::vector<float>> runs[2];
    for (auto& run : runs)
    {
        for (const auto& packet : packets)
        {
            AudioBufferHandle out = Output(CodecType::PCM32Float, kMono, 960);
            SampleCounter position = 0;
            ASSERT_EQ(decoder.Decode(OpusBlock(packet), *out, position), SampleCounter(960));
            run.push_back(Samples(*out, 0));
        }
        // Without this the second run would start from the prediction state left by the last
        // packet of the first run, and its samples would differ although the packets are the same.
        decoder.Reset();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(OpusDecoderTest, ARepeatedInitWithMoreChannelsConvertsTheNewLayout)
{
    AudioDecoderSyncOpus decoder;
    // One decoder serves both passes, and the order matters: going from one channel to two doubles
    // the floats of a 960-sample packet from 960 to 1920. The 64-bit output goes through the float
    // buffer, so space or a channel count kept from the mono Init would show up here.
    for (const uint32_t channels : {1u, 2u})
    {
        SCOPED_TRACE(channels);
        const OpusStream s = With(kMono, [](OpusStream& st) { st.channels = 2; });
        const OpusStream stream = channels == 1 ? kMono : s;
        const std::vector<std::vector<uint8_t>> packets = EncodeStream(stream, 2);
        ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(stream)));
        ReferenceDecoder reference(stream);
        for (const auto& packet : packets)
        {
            AudioBufferHandle out = Output(CodecType::PCM64Float, stream, 960);
            SampleCounter position = 0;
            ASSERT_EQ(decoder.Decode(OpusBlock(packet), *out, position), SampleCounter(960));
            EXPECT_EQ(Samples(*out, 0), reference.Decode(&packet, true));
        }
    }
}

TEST(OpusDecoderTest, PacketQueries)
{
    const std::vector<uint8_t> mono20 = EncodeStream(kMono, 1)[0];
    const std::vector<uint8_t> stereo10 = EncodeStream(With(kMono,
                                                            [](OpusStream& s)
                                                            {
                                                                s.channels = 2;
                                                                s.frameSize = media::kOpusFrameSize10ms;
                                                            }),
                                                       1)[0];
    const std::vector<uint8_t> mono120 =
        EncodeStream(With(kMono, [](OpusStream& s) { s.frameSize = media::kOpusFrameSize120ms; }), 1)[0];
    // Code 3 packets: 63 frames of 20 ms (far beyond 120 ms), and one whose
    // frame count byte is missing.
    const std::vector<uint8_t> tooLong{0xFB, 0x3F, 0, 0, 0};
    const std::vector<uint8_t> noCount{0xFB};

    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* packet;
        int64_t samples;
        int32_t channels;
    };
    // Null data gives the configured 960 samples and one channel, while a real packet is reported
    // as coded, so stereo gives 2 even on this mono decoder. The two malformed packets count 0
    // samples, yet still give one channel, because the channel flag sits in the first byte and
    // needs no valid frame count.
    const Case cases[] = {
        {"no packet", nullptr, 960, 1},     {"mono 20 ms", &mono20, 960, 1},     {"stereo 10 ms", &stereo10, 480, 2},
        {"mono 120 ms", &mono120, 5760, 1}, {"1260 ms claimed", &tooLong, 0, 1}, {"count missing", &noCount, 0, 1},
    };
    AudioDecoderSyncOpus decoder;
    // Both queries answer 0 before Init, even for a valid packet.
    EXPECT_EQ(decoder.GetSamplesCount(mono20.data(), mono20.size()), SampleCounter(0)) << "no state";
    EXPECT_EQ(decoder.GetChannels(mono20.data(), mono20.size()), 0) << "no state";
    ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(kMono)));
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        const uint8_t* data = tc.packet ? tc.packet->data() : nullptr;
        const uint64_t bytes = tc.packet ? tc.packet->size() : 0;
        EXPECT_EQ(decoder.GetSamplesCount(data, bytes), SampleCounter(tc.samples));
        EXPECT_EQ(decoder.GetChannels(data, bytes), tc.channels);
    }

    // A multistream packet's first byte describes one stream only.
    AudioDecoderSyncOpus multi;
    // No layout is given, so this Init also relies on the default for more than two channels. Both
    // packets must then give the configured 5, whatever their first byte says.
    ASSERT_TRUE(multi.Init(MakeOpusDecodeFormat(With(kMono, [](OpusStream& s) { s.channels = 5; }))));
    EXPECT_EQ(multi.GetChannels(stereo10.data(), stereo10.size()), 5);
    EXPECT_EQ(multi.GetChannels(mono20.data(), mono20.size()), 5);
}

TEST(OpusDecoderTest, FrameSizeFollowsTheConfiguredDuration)
{
    struct Case
    {
        uint32_t rate;
        int32_t frameSize;
        int64_t samples;
    };
    // The expected counts are written out as numbers: 120 ms * 48 = 5760, 20 * 16 = 320, 2.5 * 8 =
    // 20 and 60 * 24 = 1440. The 2.5 ms row needs a duration finer than whole milliseconds, since
    // 2 ms would give 16.
    const Case cases[] = {{48000, media::kOpusFrameSize120ms, 5760},
                          {16000, media::kOpusFrameSize20ms, 320},
                          {8000, media::kOpusFrameSize2_5ms, 20},
                          {24000, media::kOpusFrameSize60ms, 1440}};
    for (const Case& tc : cases)
    {
        AudioDecoderSyncOpus decoder;
        OpusStream s = kMono;
        s.rate = tc.rate;
        s.frameSize = tc.frameSize;
        ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(s)));
        EXPECT_EQ(decoder.GetFrameSize(), SampleCounter(tc.samples)) << tc.rate << " " << tc.frameSize;
        EXPECT_EQ(decoder.GetSamplesCount(nullptr, 0), SampleCounter(tc.samples));
    }
}

TEST(OpusDecoderTest, AFailedInitKeepsThePreviousDecoder)
{
    const std::vector<std::vector<uint8_t>> packets = EncodeStream(kMono, 1);
    AudioDecoderSyncOpus decoder;
    ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(kMono)));
    OpusStream bad = kMono;
    // Opus has no 44100 Hz mode. The two attempts after it fail for other reasons: one format is
    // made without Opus parameters, the other names a PCM codec.
    bad.rate = 44100;
    EXPECT_FALSE(decoder.Init(MakeOpusDecodeFormat(bad)));
    EXPECT_FALSE(decoder.Init(AudioFormat(CodecType::OPUS, 48000, 1)));
    EXPECT_FALSE(decoder.Init(AudioFormat(CodecType::PCM16Fixed, 48000, 1)));
    AudioBufferHandle out = Output(CodecType::PCM16Fixed, kMono, 960);
    SampleCounter position = 0;
    // A full frame here shows that none of the three failed attempts dropped or replaced the
    // working state. A decoder without state would return 0.
    EXPECT_EQ(decoder.Decode(OpusBlock(packets[0]), *out, position), SampleCounter(960));
}

TEST(OpusDecoderTest, OutputsItCannotServeGetNothing)
{
    const std::vector<std::vector<uint8_t>> packets = EncodeStream(kMono, 1);
    const OpusStream stereo = With(kMono, [](OpusStream& s) { s.channels = 2; });
    struct Case
    {
        const char* name;
        AudioBufferHandle output;
        int64_t position;
        bool init;
    };
    // All of these return 0, which sets them apart from a packet that is itself refused, where
    // Decode returns -1. Position 960 in a buffer of 960 samples is one past the last, so no
    // sample is left to write to.
    Case cases[] = {
        {"decoder not set up", Output(CodecType::PCM16Fixed, kMono, 960), 0, false},
        {"other channel count", Output(CodecType::PCM16Fixed, stereo, 960), 0, true},
        {"other channel count, converted", Output(CodecType::PCM64Float, stereo, 960), 0, true},
        {"no frame at the position", Output(CodecType::PCM32Float, kMono, 960), 960, true},
        {"negative position", Output(CodecType::PCM32Float, kMono, 960), -1, true},
        {"coded output", AudioBufferHandle::AllocateEmpty(std::make_shared<AudioFormat>(CodecType::OPUS, 48000, 1)), 0,
         true},
    };
    for (Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        ASSERT_TRUE(tc.output);
        // A new decoder for every case keeps the one that skips Init truly without state.
        AudioDecoderSyncOpus decoder;
        if (tc.init)
        {
            ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(kMono)));
        }
        // The size is compared in bytes because one of the outputs is coded and empty, where a
        // count of PCM samples would say little.
        const uint64_t sizeBefore = tc.output->GetSizeBytes();
        SampleCounter position = tc.position;
        EXPECT_EQ(decoder.Decode(OpusBlock(packets[0]), *tc.output, position), SampleCounter(0));
        EXPECT_EQ(tc.output->GetSizeBytes(), sizeBefore);
    }
}

// The decoder is given room for 120 ms because one Opus packet can hold
// that much; an output (or float buffer) sized for the configured 20 ms
// must not be written past its end.
TEST(OpusDecoderTest, A120msPacketFitsWhateverTheOutputHolds)
{
    const OpusStream s120 = With(kMono, [](OpusStream& s) { s.frameSize = media::kOpusFrameSize120ms; });
    const std::vector<uint8_t> packet = EncodeStream(s120, 1)[0];
    // The first two types are written directly and the third goes through the float buffer, so
    // both destinations meet a packet six times longer than configured.
    for (const CodecType type : {CodecType::PCM16Fixed, CodecType::PCM32Float, CodecType::PCM64Float})
    {
        SCOPED_TRACE(static_cast<int>(type));
        AudioDecoderSyncOpus decoder;
        ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(kMono)));
        AudioBufferHandle out = Output(type, kMono, 960);
        SampleCounter position = 0;
        // The result follows the packet, not the configuration: 5760 samples, although Init was
        // given 20 ms and the output held 960. The buffer has to grow before libopus writes into
        // it.
        ASSERT_EQ(decoder.Decode(OpusBlock(packet), *out, position), SampleCounter(5760));
        EXPECT_EQ(out->GetNumSamples(), 5760u);
        ReferenceDecoder reference(kMono);
        EXPECT_EQ(Samples(*out, 0), reference.Decode(&packet, type != CodecType::PCM16Fixed));
    }

    // Memory that cannot grow: the packet is refused, the bytes after the
    // output stay as they were.
    std::vector<int16_t> memory(960 + 64, 0x1234);
    AudioDecoderSyncOpus decoder;
    ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(kMono)));
    AudioBufferHandle external = AudioBufferHandle::WrapExternalPcm(
        std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 1), memory.data(), 16, false, 960, 960);
    ASSERT_TRUE(external);
    SampleCounter position = 0;
    // A refusal is -1 and leaves the sample count at 960, so a caller can tell it from the 0 of an
    // unusable output.
    EXPECT_EQ(decoder.Decode(OpusBlock(packet), *external, position), SampleCounter(-1));
    EXPECT_EQ(external->GetNumSamples(), 960u);
    for (size_t i = 960; i < memory.size(); ++i)
        ASSERT_EQ(memory[i], 0x1234) << "sample " << i;
    // A packet that fits is still decoded into that memory.
    const std::vector<uint8_t> packet20 = EncodeStream(kMono, 1)[0];
    // The same decoder and the same memory are used again, so this also shows that the refusal
    // left both in working order.
    EXPECT_EQ(decoder.Decode(OpusBlock(packet20), *external, position), SampleCounter(960));
}

TEST(OpusDecoderTest, BadPacketsAreRefusedWithoutHarm)
{
    const std::vector<std::vector<uint8_t>> good = EncodeStream(With(kMono, [](OpusStream& s) { s.channels = 2; }), 3);
    // Real packets are cut to 1, 4, 7 and more bytes. Their starts are genuine, so they get
    // further into parsing than random bytes would.
    std::vector<std::vector<uint8_t>> bad;
    for (const auto& packet : good)
        for (size_t n = 1; n < packet.size(); n += 3)
            bad.emplace_back(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<uint8_t> oversized = good[0];
    // A valid packet followed by filler up to 100000 bytes, far more than one Opus frame may hold.
    oversized.resize(100000, 0xA5);
    bad.push_back(oversized);
    uint32_t lcg = 12345;
    for (int i = 0; i < 3000; ++i)
    {
        lcg = lcg * 1664525u + 1013904223u;
        // Lengths run from 1 to 1600, so no packet is empty. Length and content come from the
        // upper bits of the generator, since its low bits repeat after short periods.
        std::vector<uint8_t> random(1 + (lcg >> 8) % 1600);
        for (auto& b : random)
        {
            lcg = lcg * 1664525u + 1013904223u;
            b = static_cast<uint8_t>(lcg >> 24);
        }
        bad.push_back(std::move(random));
    }

    const OpusStream stereo = With(kMono, [](OpusStream& s) { s.channels = 2; });
    int refused = 0;
    // The 24-bit type stands for the converted outputs here. Samples cannot read it, so this test
    // checks results and counts, not sample values.
    for (const CodecType type : {CodecType::PCM16Fixed, CodecType::PCM32Float, CodecType::PCM24Fixed})
    {
        AudioDecoderSyncOpus decoder;
        ASSERT_TRUE(decoder.Init(MakeOpusDecodeFormat(stereo)));
        for (size_t i = 0; i < bad.size(); ++i)
        {
            AudioBufferHandle out = Output(type, stereo, 960);
            SampleCounter position = 0;
            // Some cut or random packets happen to be valid, so the test does not demand refusal.
            // A packet that decodes must give exactly the count announced here.
            const SampleCounter expected = decoder.GetSamplesCount(bad[i].data(), bad[i].size());
            const SampleCounter result = decoder.Decode(OpusBlock(bad[i]), *out, position);
            if (result.Get() > 0)
            {
                ASSERT_EQ(result, expected) << "packet " << i;
                // The output is cut to what was decoded: a 10 ms packet leaves 480 samples in a
                // buffer that started with 960.
                ASSERT_EQ(out->GetNumSamples(), static_cast<uint64_t>(result.Get()));
            }
            else
            {
                ++refused;
                // With a usable output and position, a failure must be exactly -1. A result of 0
                // would wrongly blame the output.
                ASSERT_EQ(result, SampleCounter(-1)) << "packet " << i;
                ASSERT_EQ(out->GetNumSamples(), 960u) << "packet " << i;
            }
        }
        // The decoder still works after all of them.
        AudioBufferHandle out = Output(type, stereo, 960);
        // Only the count is checked, because the damaged packets that did decode have changed the
        // prediction state and the samples no longer match a fresh stream.
        SampleCounter position = 0;
        EXPECT_EQ(decoder.Decode(OpusBlock(good[1]), *out, position), SampleCounter(960));
    }
    // Without this the test could pass with the refusal branch never taken.
    EXPECT_GT(refused, 0);
}
} // namespace
