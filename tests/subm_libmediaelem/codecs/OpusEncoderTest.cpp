// The Opus encoder of the synchronous codec family. Its packets are compared
// byte for byte with a libopus encoder set up by hand with the same settings
// and fed the same frames: mono, stereo and multistream, with and without
// DTX and in-band FEC, from the two input types Opus takes directly and
// from types that go through the float conversion buffer.

#include "codecs/AudioEncoderSyncOpus.h"

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/G726CodecParameters.h"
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
using media::AudioEncoderSyncOpus;
using media::AudioFormat;
using media::CodecType;
using media::OpusAudioCodecParameters;
using media::SampleCounter;

// One set of settings feeds both sides of a comparison: MakeParams turns it into the parameters of
// the tested encoder, and ReferenceEncoder reads it directly. A setting that reaches just one side
// makes the packets differ. The defaults describe 20 ms mono frames at 48 kHz.
struct OpusEncodeSettings
{
    uint32_t rate = 48000;
    uint32_t channels = 1;
    int32_t frameSize = media::kOpusFrameSize20ms;
    int32_t application = media::kOpusApplicationVoip;
    bool dtx = false;
    int32_t loss = 0;
    int32_t bitrate = media::kOpusBitrateAuto;
    bool vbr = true;
    bool vbrConstraint = false;
    int32_t complexity = 9;
    // Zero streams together with an empty mapping ask for the default layout, one uncoupled stream
    // per channel. It matters above two channels, where the multistream encoder is used.
    int32_t streams = 0;
    int32_t coupled = 0;
    std::vector<uint8_t> mapping;
    // The same number as the output limit in ReferenceEncoder. libopus may spend fewer bits under
    // a smaller limit, so the two have to agree for the packets to match.
    uint32_t maxEncodedLength = 1472;
};

std::shared_ptr<OpusAudioCodecParameters> MakeParams(const OpusEncodeSettings& s)
{
    auto params = std::make_shared<OpusAudioCodecParameters>();
    params->Application = s.application;
    params->DTX = s.dtx;
    params->PacketsLossPercents = s.loss;
    params->Bitrate = s.bitrate;
    params->VBR = s.vbr;
    params->VbrConstraint = s.vbrConstraint;
    params->Complexity = s.complexity;
    params->FrameSize = s.frameSize;
    params->Streams = s.streams;
    params->CoupledStreams = s.coupled;
    params->ChannelMapping = s.mapping;
    params->MaxEncodedLength = s.maxEncodedLength;
    return params;
}

AudioFormat MakeOpusEncodeFormat(const OpusEncodeSettings& s)
{
    return AudioFormat(CodecType::OPUS, s.rate, s.channels, MakeParams(s));
}

// Samples per channel in one frame: the duration in whole milliseconds times the samples per
// millisecond. 20 ms at 48000 gives 20 * 48 = 960, and 60 ms at 8000 gives 60 * 8 = 480. Both
// divisions drop the remainder, so the result is exact for whole-millisecond frames and rates that
// are multiples of 1000.
int FrameSamples(const OpusEncodeSettings& s)
{
    return static_cast<int>(media::OpusFrameSizeToDurationUs(s.frameSize) / 1000 * (s.rate / 1000));
}

// Interleaved 16-bit values: a tone per channel with a little noise, and a
// silent stretch in the middle so that DTX has something to leave out.
std::vector<int16_t> OpusSignal(uint32_t channels, uint32_t rate, int64_t frames, uint32_t seed = 1)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * channels);
    uint32_t lcg = seed;
    for (int64_t i = 0; i < frames; ++i)
    {
        // The middle third is silent, with both borders excluded. With 7680 frames, samples 2561
        // to 5119 are zero, which covers the fourth and fifth 960-sample frames completely.
        const bool silent = i > frames / 3 && i < 2 * frames / 3;
        for (uint32_t c = 0; c < channels; ++c)
        {
            // The generator steps on through the silent stretch too, and its unsigned arithmetic
            // wraps by definition. The same arguments therefore give the same signal on every
            // call, while another seed changes the noise alone.
            lcg = lcg * 1664525u + 1013904223u;
            const double noise = static_cast<double>(lcg >> 16) / 65536.0 - 0.5;
            // Each channel has its own pitch, 300 Hz for the first, 410 Hz for the second, so
            // swapped channels change the packets. The sum peaks near 9000 + 300, well inside the
            // 16-bit range.
            const double tone = std::sin(2.0 * M_PI * (300.0 + 110.0 * c) * static_cast<double>(i) / rate);
            const double v = silent ? 0.0 : 9000.0 * tone + 600.0 * noise;
            out[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
}

// An input buffer of `type` holding `values` (16-bit values, widened
// exactly to the buffer's type).
AudioBufferHandle MakeInput(CodecType type, uint32_t rate, uint32_t channels, const std::vector<int16_t>& values)
{
    const int64_t frames = static_cast<int64_t>(values.size() / channels);
    AudioBufferHandle buffer = AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(type, rate, channels), frames);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed allocation is
    // recorded here and the empty handle goes back to the caller.
    EXPECT_TRUE(buffer);
    if (!buffer)
        return buffer;
    uint8_t* data = buffer->GetData();
    for (size_t i = 0; i < values.size(); ++i)
    {
        const int16_t v = values[i];
        switch (type)
        {
        case CodecType::PCM16Fixed:
            std::memcpy(data + 2 * i, &v, 2);
            break;
        case CodecType::PCM32Float:
        {
            // Dividing by a power of two is exact in float. EncodeFloat scales the same way, so
            // both encoders see identical bits.
            const float f = static_cast<float>(v) / 32768.0f;
            std::memcpy(data + 4 * i, &f, 4);
            break;
        }
        case CodecType::PCM24Fixed:
        {
            // Multiplying avoids a left shift of a negative number. The low three bytes are then
            // stored packed, lowest first: -1 becomes -256 and is written as 00 FF FF.
            const int32_t w = static_cast<int32_t>(v) * 256;
            data[3 * i] = static_cast<uint8_t>(w & 0xFF);
            data[3 * i + 1] = static_cast<uint8_t>((w >> 8) & 0xFF);
            data[3 * i + 2] = static_cast<uint8_t>((w >> 16) & 0xFF);
            break;
        }
        case CodecType::PCM32Fixed:
        {
            // The lowest input still fits: -32768 * 65536 is exactly the smallest int32_t value.
            const int32_t w = static_cast<int32_t>(v) * 65536;
            std::memcpy(data + 4 * i, &w, 4);
            break;
        }
        default:
            ADD_FAILURE() << "no writer for type " << static_cast<int>(type);
        }
    }
    return buffer;
}

// A libopus encoder set up by hand the way the stream's settings say.
class ReferenceEncoder
{
public:
    // Up to two channels use the plain encoder and more use the multistream one, so one of m_enc
    // and m_ms is set and the other stays null. The remaining methods pick the libopus call by
    // that.
    explicit ReferenceEncoder(const OpusEncodeSettings& s) : m_channels(s.channels)
    {
        int error = OPUS_OK;
        if (s.channels <= 2)
            m_enc =
                opus_encoder_create(static_cast<int32_t>(s.rate), static_cast<int>(s.channels), s.application, &error);
        else
        {
            std::vector<uint8_t> mapping = s.mapping;
            int streams = s.streams;
            int coupled = s.coupled;
            // Spells out the default layout, since libopus needs an explicit mapping: three
            // channels give three streams, none coupled, and the mapping 0, 1, 2.
            if (streams == 0 && mapping.empty())
            {
                streams = static_cast<int>(s.channels);
                coupled = 0;
                for (uint32_t c = 0; c < s.channels; ++c)
                    mapping.push_back(static_cast<uint8_t>(c));
            }
            m_ms = opus_multistream_encoder_create(static_cast<int32_t>(s.rate), static_cast<int>(s.channels), streams,
                                                   coupled, mapping.data(), s.application, &error);
        }
        EXPECT_EQ(error, OPUS_OK);
        // In-band FEC has no switch of its own in the settings. Any expected loss above zero turns
        // it on, and the loss percentage then tells libopus how much to spend on it.
        Ctl(OPUS_SET_INBAND_FEC(s.loss > 0 ? 1 : 0));
        Ctl(OPUS_SET_PACKET_LOSS_PERC(s.loss));
        // DTX also fixes the signal type to voice instead of leaving the choice to libopus. The
        // hint influences how frames are coded, so it has to be the same on both sides.
        Ctl(OPUS_SET_SIGNAL(s.dtx ? OPUS_SIGNAL_VOICE : OPUS_AUTO));
        Ctl(OPUS_SET_DTX(s.dtx ? 1 : 0));
        Ctl(OPUS_SET_COMPLEXITY(s.complexity));
        Ctl(OPUS_SET_BITRATE(s.bitrate));
        Ctl(OPUS_SET_VBR(s.vbr ? 1 : 0));
        if (s.vbr)
            Ctl(OPUS_SET_VBR_CONSTRAINT(s.vbrConstraint ? 1 : 0));
    }
    ~ReferenceEncoder()
    {
        if (m_enc)
            opus_encoder_destroy(m_enc);
        if (m_ms)
            opus_multistream_encoder_destroy(m_ms);
    }
    // The class owns raw libopus handles, and a copy would destroy them a second time.
    ReferenceEncoder(const ReferenceEncoder&) = delete;
    ReferenceEncoder& operator=(const ReferenceEncoder&) = delete;

    // The OPUS_SET_ and OPUS_GET_ macros expand to two arguments, a request number and a value or
    // pointer. That is why a call such as Ctl(OPUS_SET_DTX(1)) matches this signature. The result
    // is the libopus status code.
    template <typename... A> int Ctl(int request, A... args)
    {
        return m_ms ? opus_multistream_encoder_ctl(m_ms, request, args...) : opus_encoder_ctl(m_enc, request, args...);
    }

    // `frame` counts samples per channel, while `pcm` is interleaved and must hold `frame` times
    // the channel count. An error from libopus comes back as an empty vector, which the identity
    // test rejects before it compares anything.
    std::vector<uint8_t> Encode16(const int16_t* pcm, int frame)
    {
        std::vector<uint8_t> out(1472);
        const int n = m_ms ? opus_multistream_encode(m_ms, pcm, frame, out.data(), 1472)
                           : opus_encode(m_enc, pcm, frame, out.data(), 1472);
        out.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return out;
    }
    // Takes the 16-bit signal and scales it to float itself, so that a test can keep one source
    // signal for every input type.
    std::vector<uint8_t> EncodeFloat(const int16_t* pcm, int frame)
    {
        std::vector<float> f(static_cast<size_t>(frame) * m_channels);
        for (size_t i = 0; i < f.size(); ++i)
            f[i] = static_cast<float>(pcm[i]) / 32768.0f;
        std::vector<uint8_t> out(1472);
        const int n = m_ms ? opus_multistream_encode_float(m_ms, f.data(), frame, out.data(), 1472)
                           : opus_encode_float(m_enc, f.data(), frame, out.data(), 1472);
        out.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return out;
    }

private:
    uint32_t m_channels;
    OpusEncoder* m_enc = nullptr;
    OpusMSEncoder* m_ms = nullptr;
};

// What one call of the sink delivered. On success `samples` is the frame length per channel; on
// failure `bytes` is empty and `samples` carries the Opus error code.
struct OpusPacket
{
    std::vector<uint8_t> bytes;
    int64_t samples = 0;
};

// The bytes are copied because the encoder uses its output block again for the next packet. The
// sink holds a reference to `packets`, so the vector must live as long as the encoder may still
// encode with this sink.
void CollectInto(AudioEncoderSyncOpus& encoder, std::vector<OpusPacket>& packets)
{
    encoder.packetSink = [&packets](const uint8_t* data, uint64_t bytes, int64_t samples) {
        packets.push_back({std::vector<uint8_t>(data, data + bytes), samples});
    };
}

// One row of the identity test. `input` also selects the reference call, and `framesPerCall`
// counts the frames wanted from each Encode, without the extra one placed in front.
struct EncodeIdentityCase
{
    const char* name;
    OpusEncodeSettings settings;
    CodecType input;
    int framesPerCall;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const EncodeIdentityCase& c, std::ostream* os)
{
    *os << c.name;
}

// Works on a copy, so the shared base settings stay untouched. The plain function pointer accepts
// lambdas without captures.
OpusEncodeSettings With(OpusEncodeSettings s, void (*edit)(OpusEncodeSettings&))
{
    edit(s);
    return s;
}

class OpusEncoderIdentityTest : public ::testing::TestWithParam<EncodeIdentityCase>
{
};

// The tested encoder gets the signal in eight calls, the reference gets it frame by frame in one
// run. An Opus encoder carries state from frame to frame, so a frame lost, repeated or shifted at
// a call border also disturbs the packets after it.
TEST_P(OpusEncoderIdentityTest, PacketsEqualLibopusWithTheSameSettings)
{
    const EncodeIdentityCase& tc = GetParam();
    const OpusEncodeSettings& s = tc.settings;
    const int frame = FrameSamples(s);
    const int calls = 8;
    const std::vector<int16_t> signal =
        OpusSignal(s.channels, s.rate, static_cast<int64_t>(frame) * tc.framesPerCall * calls);
    // Another seed gives this frame different noise from the signal. If the encoder coded it, the
    // packet count would be too high and its state would no longer match the reference.
    const std::vector<int16_t> junk = OpusSignal(s.channels, s.rate, frame, 99);

    AudioEncoderSyncOpus encoder;
    ASSERT_TRUE(encoder.Init(MakeOpusEncodeFormat(s)));
    ASSERT_EQ(encoder.GetFrameSize(), SampleCounter(frame));
    std::vector<OpusPacket> packets;
    CollectInto(encoder, packets);
    auto output = std::make_shared<AlignedMemoryBuffer>();

    for (int call = 0; call < calls; ++call)
    {
        // Each call's buffer starts with a frame that must be skipped.
        std::vector<int16_t> values = junk;
        // Counts interleaved values, not samples per channel: two stereo frames of 480 samples
        // make 480 * 2 * 2 = 1920 values per call.
        const size_t per = static_cast<size_t>(frame) * tc.framesPerCall * s.channels;
        values.insert(values.end(), signal.begin() + static_cast<std::ptrdiff_t>(per * call),
                      signal.begin() + static_cast<std::ptrdiff_t>(per * (call + 1)));
        AudioBufferHandle input = MakeInput(tc.input, s.rate, s.channels, values);
        ASSERT_TRUE(input);
        // The position is in samples per channel and points just past the junk frame. Encode
        // returns the samples it consumed from there on, without the skipped ones, and leaves the
        // variable as it was.
        SampleCounter position = frame;
        EXPECT_EQ(encoder.Encode(output, *input, position), SampleCounter(int64_t{frame} * tc.framesPerCall));
        EXPECT_EQ(position, SampleCounter(frame)) << "the position is the caller's";
    }

    ReferenceEncoder reference(s);
    const int total = tc.framesPerCall * calls;
    ASSERT_EQ(packets.size(), static_cast<size_t>(total));
    for (int f = 0; f < total; ++f)
    {
        const int16_t* pcm = signal.data() + static_cast<size_t>(f) * frame * s.channels;
        // Only 16-bit input is compared with the integer call. The 24-bit and 32-bit inputs are
        // compared with the float call: v * 256 / 2^23 and v * 65536 / 2^31 both equal v / 32768,
        // so the conversion must lose nothing.
        const std::vector<uint8_t> expected =
            tc.input == CodecType::PCM16Fixed ? reference.Encode16(pcm, frame) : reference.EncodeFloat(pcm, frame);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(packets[static_cast<size_t>(f)].bytes, expected) << "frame " << f;
        EXPECT_EQ(packets[static_cast<size_t>(f)].samples, frame) << "frame " << f;
    }

    // The lookahead depends on the sample rate and the application, so it is read from the
    // reference encoder instead of being written down as a number.
    opus_int32 lookahead = 0;
    ASSERT_EQ(reference.Ctl(OPUS_GET_LOOKAHEAD(&lookahead)), OPUS_OK);
    EXPECT_EQ(encoder.GetDelay(), SampleCounter(lookahead));
}

const OpusEncodeSettings kEncodeMono{};

// The case name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Streams, OpusEncoderIdentityTest,
                         ::testing::Values(EncodeIdentityCase{"MonoFloat", kEncodeMono, CodecType::PCM32Float, 3},
                                           EncodeIdentityCase{"MonoPcm16Dtx", With(kEncodeMono, [](OpusEncodeSettings& s) { s.dtx = true; }),
                                                        CodecType::PCM16Fixed, 1},
                                           EncodeIdentityCase{"MonoPcm16Fec",
                                                        With(kEncodeMono,
                                                             [](OpusEncodeSettings& s)
                                                             {
                                                                 s.loss = 10;
                                                                 s.bitrate = 24000;
                                                             }),
                                                        CodecType::PCM16Fixed, 2},
                                           EncodeIdentityCase{"StereoFecCbr",
                                                        With(kEncodeMono,
                                                             [](OpusEncodeSettings& s)
                                                             {
                                                                 s.channels = 2;
                                                                 s.frameSize = media::kOpusFrameSize10ms;
                                                                 s.application = media::kOpusApplicationAudio;
                                                                 s.loss = 10;
                                                                 s.bitrate = 64000;
                                                                 s.vbr = false;
                                                                 // The constraint is set although the bit rate is
                                                                 // constant. The reference sends no constraint
                                                                 // request in that mode, so the flag must leave the
                                                                 // packets unchanged.
                                                                 s.vbrConstraint = true;
                                                             }),
                                                        CodecType::PCM32Float, 2},
                                           EncodeIdentityCase{"Stereo16kDtxFecConstrained",
                                                        With(kEncodeMono,
                                                             [](OpusEncodeSettings& s)
                                                             {
                                                                 s.rate = 16000;
                                                                 s.channels = 2;
                                                                 s.dtx = true;
                                                                 s.loss = 15;
                                                                 s.vbrConstraint = true;
                                                                 s.complexity = 3;
                                                             }),
                                                        CodecType::PCM16Fixed, 1},
                                           EncodeIdentityCase{"Mono8k60msFrom24Bit",
                                                        With(kEncodeMono,
                                                             [](OpusEncodeSettings& s)
                                                             {
                                                                 s.rate = 8000;
                                                                 s.frameSize = media::kOpusFrameSize60ms;
                                                             }),
                                                        CodecType::PCM24Fixed, 2},
                                           EncodeIdentityCase{"Stereo120msFrom32BitFixed",
                                                        With(kEncodeMono,
                                                             [](OpusEncodeSettings& s)
                                                             {
                                                                 s.channels = 2;
                                                                 // The longest frame in the table: 120 ms at 48 kHz
                                                                 // is 5760 samples per channel, or 11520 interleaved
                                                                 // values.
                                                                 s.frameSize = media::kOpusFrameSize120ms;
                                                                 s.application = media::kOpusApplicationRestrictedDelay;
                                                             }),
                                                        CodecType::PCM32Fixed, 1},
                                           EncodeIdentityCase{"SixChannelLayout",
                                                        With(kEncodeMono,
                                                             [](OpusEncodeSettings& s)
                                                             {
                                                                 s.channels = 6;
                                                                 s.streams = 4;
                                                                 s.coupled = 2;
                                                                 // Two coupled streams carry coded channels 0 to 3,
                                                                 // and the two mono streams carry 4 and 5. Each entry
                                                                 // gives the coded channel of one input channel:
                                                                 // inputs 0 and 2 form the first pair, inputs 3 and 4
                                                                 // the second, and inputs 1 and 5 go alone.
                                                                 s.mapping = {0, 4, 1, 2, 3, 5};
                                                                 s.bitrate = 256000;
                                                             }),
                                                        CodecType::PCM32Float, 2},
                                           EncodeIdentityCase{"ThreeChannelDefaultLayoutDtxFec",
                                                        With(kEncodeMono,
                                                             [](OpusEncodeSettings& s)
                                                             {
                                                                 // Streams and mapping stay unset, so both sides have
                                                                 // to arrive at the same default layout by
                                                                 // themselves.
                                                                 s.channels = 3;
                                                                 s.dtx = true;
                                                                 s.loss = 5;
                                                             }),
                                                        CodecType::PCM16Fixed, 1},
                                           EncodeIdentityCase{"FourChannelFrom24Bit",
                                                        With(kEncodeMono, [](OpusEncodeSettings& s) { s.channels = 4; }),
                                                        CodecType::PCM24Fixed, 2}),
                         [](const ::testing::TestParamInfo<EncodeIdentityCase>& info)
                         { return std::string(info.param.name); });

// Two encoders with equal settings get the same two frames, one reporting to a sink and one not.
// The sink's packets, joined in order, give the expected content of the other's block.
TEST(OpusEncoderTest, WithoutSinkThePacketsOfOneCallLieBackToBack)
{
    const OpusEncodeSettings s = kEncodeMono;
    const std::vector<int16_t> signal = OpusSignal(1, s.rate, 1920);

    AudioEncoderSyncOpus withSink;
    ASSERT_TRUE(withSink.Init(MakeOpusEncodeFormat(s)));
    std::vector<OpusPacket> packets;
    CollectInto(withSink, packets);
    AudioEncoderSyncOpus withoutSink;
    ASSERT_TRUE(withoutSink.Init(MakeOpusEncodeFormat(s)));

    auto sinkBlock = std::make_shared<AlignedMemoryBuffer>();
    auto block = std::make_shared<AlignedMemoryBuffer>();
    AudioBufferHandle input = MakeInput(CodecType::PCM32Float, s.rate, 1, signal);
    SampleCounter position = 0;
    EXPECT_EQ(withSink.Encode(sinkBlock, *input, position), SampleCounter(1920));
    EXPECT_EQ(withoutSink.Encode(block, *input, position), SampleCounter(1920));

    ASSERT_EQ(packets.size(), 2u);
    // With a sink each packet replaces the one before it in the block, so a caller has to take the
    // data inside the sink call.
    EXPECT_EQ(sinkBlock->GetSize(), packets[1].bytes.size()) << "with a sink the block holds the last packet";
    std::vector<uint8_t> joined = packets[0].bytes;
    joined.insert(joined.end(), packets[1].bytes.begin(), packets[1].bytes.end());
    ASSERT_EQ(block->GetSize(), joined.size());
    EXPECT_EQ(std::vector<uint8_t>(block->GetData(), block->GetData() + block->GetSize()), joined);
}

// The same four frames are encoded before and after Reset. Without a full reset the second run
// would start from the state left by the first, and its packets could differ.
TEST(OpusEncoderTest, ResetStartsTheStreamAnew)
{
    const OpusEncodeSettings s = kEncodeMono;
    AudioEncoderSyncOpus encoder;
    ASSERT_TRUE(encoder.Init(MakeOpusEncodeFormat(s)));
    std::vector<OpusPacket> packets;
    CollectInto(encoder, packets);
    auto block = std::make_shared<AlignedMemoryBuffer>();
    AudioBufferHandle input = MakeInput(CodecType::PCM16Fixed, s.rate, 1, OpusSignal(1, s.rate, 960 * 4));
    SampleCounter position = 0;
    ASSERT_EQ(encoder.Encode(block, *input, position), SampleCounter(3840));
    encoder.Reset();
    ASSERT_EQ(encoder.Encode(block, *input, position), SampleCounter(3840));
    ASSERT_EQ(packets.size(), 8u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(packets[i].bytes, packets[i + 4].bytes) << "packet " << i;
}

TEST(OpusEncoderTest, ARepeatedInitWithMoreChannelsConvertsTheNewLayout)
{
    // The same input length in both streams: the float buffer of the first
    // must not be taken for the second.
    AudioEncoderSyncOpus encoder;
    auto block = std::make_shared<AlignedMemoryBuffer>();
    // One encoder and one block serve both passes. Each pass has 1920 samples per channel, but the
    // second holds twice as many values, so a conversion buffer sized by samples alone would be
    // too small.
    for (const uint32_t channels : {1u, 2u})
    {
        SCOPED_TRACE(channels);
        OpusEncodeSettings s = kEncodeMono;
        s.channels = channels;
        ASSERT_TRUE(encoder.Init(MakeOpusEncodeFormat(s)));
        // Lives for one pass while the encoder lives for both. That holds because the next pass
        // installs a new sink before it encodes again.
        std::vector<OpusPacket> packets;
        CollectInto(encoder, packets);
        const std::vector<int16_t> signal = OpusSignal(channels, s.rate, 1920);
        AudioBufferHandle input = MakeInput(CodecType::PCM24Fixed, s.rate, channels, signal);
        SampleCounter position = 0;
        ASSERT_EQ(encoder.Encode(block, *input, position), SampleCounter(1920));
        ReferenceEncoder reference(s);
        ASSERT_EQ(packets.size(), 2u);
        EXPECT_EQ(packets[0].bytes, reference.EncodeFloat(signal.data(), 960));
        EXPECT_EQ(packets[1].bytes, reference.EncodeFloat(signal.data() + 960 * channels, 960));
    }
}

// `samples` and `position` count per channel. A false `withBlock` passes a null output block to
// Encode.
struct RefusedInput
{
    const char* name;
    uint32_t channels;
    int64_t samples;
    int64_t position;
    bool withBlock;
};

TEST(OpusEncoderTest, InputsWithoutWholeFramesEncodeNothing)
{
    // The encoder expects mono frames of 960 samples. From position 100, 1820 samples remain, one
    // frame and 860 over. The positions 2880 and -960 are whole multiples of 960, so a test of the
    // remainder alone would let them through; they need a range check.
    const RefusedInput cases[] = {
        {"fewer samples than a frame", 1, 500, 0, true},
        {"not a whole number of frames", 1, 1000, 0, true},
        {"position leaves a partial frame", 1, 1920, 100, true},
        {"position beyond the end", 1, 1920, 2880, true},
        {"negative position", 1, 1920, -960, true},
        {"other channel count", 2, 1920, 0, true},
        {"no output block", 1, 1920, 0, false},
    };
    for (const RefusedInput& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        AudioEncoderSyncOpus encoder;
        ASSERT_TRUE(encoder.Init(MakeOpusEncodeFormat(kEncodeMono)));
        int sinkCalls = 0;
        // The return value alone is not enough here, because a failed Opus call also returns 0. It
        // does reach the sink, though, so zero sink calls show that the input was turned away
        // before encoding.
        encoder.packetSink = [&](const uint8_t*, uint64_t, int64_t) { ++sinkCalls; };
        AudioBufferHandle input =
            MakeInput(CodecType::PCM16Fixed, 48000, tc.channels, OpusSignal(tc.channels, 48000, tc.samples));
        auto block = tc.withBlock ? std::make_shared<AlignedMemoryBuffer>() : nullptr;
        SampleCounter position = tc.position;
        EXPECT_EQ(encoder.Encode(block, *input, position), SampleCounter(0));
        EXPECT_EQ(sinkCalls, 0);
    }
}

TEST(OpusEncoderTest, AnOpusErrorIsToldToTheSinkAndEndsTheCall)
{
    // Opus refuses a packet limit of 0 bytes for every frame.
    OpusEncodeSettings s = kEncodeMono;
    // Init accepts this value; the failure appears when the first frame is encoded.
    s.maxEncodedLength = 0;
    AudioEncoderSyncOpus encoder;
    ASSERT_TRUE(encoder.Init(MakeOpusEncodeFormat(s)));
    std::vector<OpusPacket> packets;
    CollectInto(encoder, packets);
    auto block = std::make_shared<AlignedMemoryBuffer>();
    // A size left from earlier use. The last check of this test can then tell that Encode emptied
    // the block, not merely that it left it alone.
    ASSERT_TRUE(block->SetSize(7));
    AudioBufferHandle input = MakeInput(CodecType::PCM32Float, s.rate, 1, OpusSignal(1, s.rate, 1920));
    SampleCounter position = 0;
    EXPECT_EQ(encoder.Encode(block, *input, position), SampleCounter(0));
    ASSERT_EQ(packets.size(), 1u) << "the call ends at the first failed frame";
    EXPECT_TRUE(packets[0].bytes.empty());
    // The sink has no separate error argument, so it must look at the sign of the sample count
    // before using it as a length.
    EXPECT_EQ(packets[0].samples, OPUS_BAD_ARG);
    EXPECT_EQ(block->GetSize(), 0u);
}

TEST(OpusEncoderTest, InitRefusesWhatCannotBeEncoded)
{
    // A format that is not an Opus format with parameters is turned away
    // before the running encoder is touched; later refusals close it.
    struct Case
    {
        const char* name;
        AudioFormat format;
        // True where the refusal comes early enough for the previous stream to go on working.
        bool keepsPrevious;
    };
    const auto opus = [](OpusEncodeSettings s, void (*edit)(OpusEncodeSettings&)) { return MakeOpusEncodeFormat(With(s, edit)); };
    const Case cases[] = {
        {"not an Opus type", AudioFormat(CodecType::PCM16Fixed, 48000, 1, MakeParams(kEncodeMono)), true},
        {"no codec parameters", AudioFormat(CodecType::OPUS, 48000, 1), true},
        {"no channels", AudioFormat(CodecType::OPUS, 48000, 0, MakeParams(kEncodeMono)), true},
        {"other codec's parameters",
         AudioFormat(CodecType::OPUS, 48000, 1, std::make_shared<media::G726AudioCodecParameters>()), false},
        {"bit rate below the range", opus(kEncodeMono, [](OpusEncodeSettings& s) { s.bitrate = 5999; }), false},
        {"complexity above the range", opus(kEncodeMono, [](OpusEncodeSettings& s) { s.complexity = 11; }), false},
        {"layout missing a stream channel",
         opus(kEncodeMono,
              [](OpusEncodeSettings& s)
              {
                  s.channels = 3;
                  s.streams = 2;
                  s.coupled = 1;
                  // Two streams with one coupled pair have three coded channels, 0 to 2. The value
                  // 255 assigns no coded channel, so nothing feeds channel 2, the mono stream, and
                  // the layout cannot be encoded.
                  s.mapping = {0, 1, 255};
              }),
         false},
        {"rate Opus does not take", opus(kEncodeMono, [](OpusEncodeSettings& s) { s.rate = 44100; }), false},
        {"frame size without a duration", opus(kEncodeMono, [](OpusEncodeSettings& s) { s.frameSize = media::kOpusFrameSizeDefault; }),
         false},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        AudioEncoderSyncOpus encoder;
        ASSERT_TRUE(encoder.Init(MakeOpusEncodeFormat(kEncodeMono)));
        EXPECT_FALSE(encoder.Init(tc.format));
        // Serves as two expectations: the frame size and the samples Encode takes from a one-frame
        // input. An encoder that was kept reports 960 for both, a closed one 0.
        const int64_t frame = tc.keepsPrevious ? 960 : 0;
        EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(frame));
        auto block = std::make_shared<AlignedMemoryBuffer>();
        AudioBufferHandle input = MakeInput(CodecType::PCM16Fixed, 48000, 1, OpusSignal(1, 48000, 960));
        SampleCounter position = 0;
        EXPECT_EQ(encoder.Encode(block, *input, position), SampleCounter(frame));
    }
}

// The format shares its parameter object with the encoder, so Init can fill in the layout even
// through a const format. A caller that reuses the parameters finds explicit values afterwards, no
// longer the zero and the empty mapping.
TEST(OpusEncoderTest, DefaultLayoutIsWrittenIntoTheCallersParameters)
{
    OpusEncodeSettings s = kEncodeMono;
    s.channels = 6;
    const AudioFormat format = MakeOpusEncodeFormat(s);
    AudioEncoderSyncOpus encoder;
    ASSERT_TRUE(encoder.Init(format));
    const OpusAudioCodecParameters* params = format.GetCodecParameters()->AsOpus();
    EXPECT_EQ(params->Streams, 6);
    EXPECT_EQ(params->CoupledStreams, 0);
    EXPECT_EQ(params->ChannelMapping, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
}

TEST(OpusEncoderTest, BitRateDelayAndSizesFollowTheCodecState)
{
    // Before Init the getters answer without a codec: sizes and delay are 0, and the bit rate
    // calls return -1.
    AudioEncoderSyncOpus encoder;
    EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(0));
    EXPECT_EQ(encoder.GetDelay(), SampleCounter(0));
    EXPECT_EQ(encoder.GetBitrate(), -1);
    EXPECT_EQ(encoder.SetBitrate(32000), -1);
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
    EXPECT_EQ(encoder.GetSelf(), &encoder);
    EXPECT_EQ(*encoder.GetSupportedInputTypes(),
              (std::vector<CodecType>{CodecType::PCM32Float, CodecType::PCM16Fixed}));

    OpusEncodeSettings s = kEncodeMono;
    s.bitrate = 32000;
    ASSERT_TRUE(encoder.Init(MakeOpusEncodeFormat(s)));
    EXPECT_EQ(encoder.GetBitrate(), 32000);
    // One 20 ms frame at 32 kbit/s.
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 80u);
    EXPECT_EQ(encoder.SetBitrate(64000), OPUS_OK);
    EXPECT_EQ(encoder.GetBitrate(), 64000);
    // 64000 / 8 * 0.02 = 160 bytes. The size follows the rate set last, not the one given to Init.
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 160u);
    // libopus gives a meaning to two negative rates, automatic and maximum. -5 is neither, so its
    // error code is passed on.
    EXPECT_LT(encoder.SetBitrate(-5), 0);

    // After Deinit the answers are again those of an encoder that was not initialised.
    encoder.Deinit();
    EXPECT_EQ(encoder.GetFrameSize(), SampleCounter(0));
    EXPECT_EQ(encoder.GetBitrate(), -1);
    EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
}
} // namespace
