// Compressed-PCM encoder: the packets it cuts (kinds, lengths and header
// bytes for known configurations), the noise gate's effect on channels,
// configurations whose size limit admits no frame by the usual rule, long
// silences, set-up failures, and lossless round trips through the decoder
// over channel counts, masks, sample types and frame lengths.

#include "codecs/AudioDecoderSyncCompressedPcm.h"
#include "codecs/AudioEncoderSyncCompressedPcm.h"

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/CompressedPcmFrameHeader.h"

#include <gtest/gtest.h>

#include <cmath>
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
using media::AudioEncoderSyncCompressedPcm;
using media::AudioFormat;
using media::CodecType;
using media::CompressedPcmAudioCodecParameters;
using media::SampleCounter;
using Bytes = std::vector<uint8_t>;

// Defaults shared by the tests, each of which changes only the fields it is about. They give 48000
// * 20 / 1000 = 960 frames per codec frame, and stereo 16-bit audio at 4 bytes per frame.
struct PcmEncodeSettings
{
    uint32_t sampleFreq = 48000;
    uint32_t channels = 2;
    CodecType pcmType = CodecType::PCM16Fixed;
    uint32_t frameLengthMs = 20;
    uint32_t maxEncodedLength = 1472;
    // -60 dB is an amplitude of 0.001. Test signals are placed clearly above or below this level,
    // or are exact zeros.
    float thresholdDb = -60.0f;
    // The hold of 2000 ms is 96000 frames at 48 kHz. A gate that has opened therefore stays open
    // through the inputs used here, even where single samples fall below the threshold.
    float delayMs = 2000.0f;
};

// The returned format is used for the encoder and for the decoder of the same stream, so both
// sides work from one set of parameters.
AudioFormat MakeFormat(const PcmEncodeSettings& s)
{
    auto pars = std::make_shared<CompressedPcmAudioCodecParameters>();
    pars->PcmCodecType = s.pcmType;
    pars->FrameLengthMs = s.frameLengthMs;
    pars->MaxEncodedLength = s.maxEncodedLength;
    pars->ThresholdDb = s.thresholdDb;
    pars->DelayMs = s.delayMs;
    return AudioFormat(CodecType::CompressedPCM, s.sampleFreq, s.channels, pars);
}

// An interleaved PCM32Float buffer holding `samples`.
AudioBufferHandle FloatBuffer(uint32_t sampleFreq, uint32_t channels, const std::vector<float>& samples)
{
    auto format = std::make_shared<AudioFormat>(CodecType::PCM32Float, sampleFreq, channels);
    // `samples` is interleaved, so its size divided by the channel count is the length in frames.
    // An empty vector gives a buffer of length 0, which DecodeAll uses as an output that grows.
    AudioBufferHandle buffer = AudioBufferHandle::Allocate(format, static_cast<int64_t>(samples.size() / channels));
    if (buffer && !samples.empty())
        std::memcpy(buffer->GetData(), samples.data(), samples.size() * sizeof(float));
    return buffer;
}

// Expects a PCM32Float buffer, since the bytes are taken over as floats without conversion.
std::vector<float> ReadFloats(const media::AudioBuffer& buffer)
{
    std::vector<float> out(buffer.GetSizeBytes() / sizeof(float));
    if (!out.empty())
        std::memcpy(out.data(), buffer.GetData(), out.size() * sizeof(float));
    return out;
}

// One call of the packet sink: the bytes and the number of frames the encoder said they hold.
// DecodeAll checks that number against what the decoder reads from the bytes.
struct Packet
{
    Bytes bytes;
    int64_t samples = 0;
};

// Encodes all of `input` and returns the packets the sink received.
std::vector<Packet> EncodeAll(AudioEncoderSyncCompressedPcm& encoder, const media::AudioBuffer& input,
                              int64_t* consumed = nullptr, int64_t startPosition = 0)
{
    std::vector<Packet> packets;
    // The bytes are copied inside the callback, so the result does not depend on how long `data`
    // stays valid. The sink refers to the local `packets`, so a new sink must be set before the
    // encoder is used again, as the next call of this helper does.
    encoder.packetSink = [&](const uint8_t* data, uint64_t bytes, int64_t samples) {
        packets.push_back({Bytes(data, data + bytes), samples});
    };
    auto block = std::make_shared<AlignedMemoryBuffer>();
    SampleCounter position = startPosition;
    const SampleCounter result = encoder.Encode(block, input, position);
    // `consumed` is the number of input frames that Encode reports as used, not a number of bytes
    // or packets.
    if (consumed != nullptr)
        *consumed = result.Get();
    return packets;
}

// Decodes the packets one after another into a PCM32Float buffer.
std::vector<float> DecodeAll(const AudioFormat& format, const std::vector<Packet>& packets)
{
    AudioDecoderSyncCompressedPcm decoder;
    // EXPECT is used because gtest's ASSERT macros return without a value, which does not compile
    // in a function that returns a vector.
    EXPECT_TRUE(decoder.Init(format));
    AudioBufferHandle output = FloatBuffer(format.GetSampleFreq(), format.GetNumChans(), {});
    SampleCounter position = 0;
    for (const Packet& p : packets)
    {
        auto block = std::make_shared<AlignedMemoryBuffer>();
        block->PutDataToBuffer(0, p.bytes.data(), p.bytes.size());
        // The counts read from the header must agree with the sink's before the packet is decoded,
        // so a wrong header is told apart from a wrong payload.
        EXPECT_EQ(decoder.GetSamplesCount(p.bytes.data(), p.bytes.size()).Get(), p.samples);
        EXPECT_EQ(decoder.GetChannels(p.bytes.data(), p.bytes.size()), static_cast<int32_t>(format.GetNumChans()));
        const SampleCounter n = decoder.Decode(block, *output, position);
        EXPECT_EQ(n.Get(), p.samples);
        // Decode does not move the position for its caller. Adding the returned count places the
        // next packet directly behind this one.
        position += n;
    }
    return ReadFloats(*output);
}

// Loud noise on the channels that `loud` marks, exact zeros elsewhere. Values are
// multiples of 2^-(bits-1) so that they survive the packet's sample type
// unchanged, and frame 0 is loud enough to open a gate at once.
std::vector<float> Noise(uint32_t channels, uint64_t frames, CodecType pcmType, const std::vector<bool>& loud,
                         uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<float> samples(channels * frames, 0.0f);
    // The range is that of 24-bit samples, from -8388607 to 8388352. Dividing by 256 for 16-bit
    // audio truncates toward zero and gives -32767 to 32767, so no value needs clipping.
    std::uniform_int_distribution<int32_t> level(-32768 * 256 + 1, 32767 * 256);
    for (uint64_t f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < channels; ++c)
        {
            // Silent channels keep the 0.0 from the vector's construction. `loud` needs an entry
            // for each channel.
            if (!loud[c])
                continue;
            float x;
            if (pcmType == CodecType::PCM16Fixed)
                x = static_cast<float>(level(rng) / 256) / 32768.0f;
            else if (pcmType == CodecType::PCM32Float)
                x = std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
            else // 24 bits, and 32 bits with the low byte 0: exact in a float
                x = static_cast<float>(level(rng)) / 8388608.0f;
            // Without the fixed 0.5 a stream could begin with values below the threshold. The
            // closed gate would turn them into zeros, and the comparisons for lossless round trips
            // would fail.
            samples[f * channels + c] = f == 0 ? 0.5f : x;
        }
    return samples;
}

TEST(CompressedPcmEncoderTest, PacketsOfKnownConfigurations)
{
    // A packet's size follows from the last two fields: headerSize + bytesPerFrame * frames. The
    // header is 2 bytes for full packets, one more for the mask of up to 8 channels, and 4 for
    // silence, whose count takes the place of a payload.
    struct Case
    {
        std::string what;
        std::vector<bool> loud;
        std::vector<int64_t> frames;
        uint8_t byte0;
        uint64_t headerSize;
        uint64_t bytesPerFrame;
    };
    // Full packets: 2 + 367 * 4 = 1470 bytes fit in 1472 and a further frame does not, so 960
    // splits into 367 + 367 + 226. Masked packets end at 733 frames, or 3 + 733 * 2 = 1469 bytes.
    // A 734th would make 1471, so the encoder's length measure is stricter there than the size of
    // the finished packet.
    const std::vector<Case> cases = {
        {"both channels loud: full packets", {true, true}, {367, 367, 226}, 0x05, 2, 4},
        {"right channel silent: masked packets", {true, false}, {733, 227}, 0x06, 3, 2},
        {"both silent: one silence packet", {false, false}, {960}, 0x07, 4, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const PcmEncodeSettings settings; // stereo PCM16Fixed, 48 kHz, 20 ms, 1472 bytes
        const AudioFormat format = MakeFormat(settings);
        // A new encoder for each case, because the gates keep their state between calls and a loud
        // case would hold them open for the next.
        AudioEncoderSyncCompressedPcm encoder;
        ASSERT_TRUE(encoder.Init(format));
        ASSERT_EQ(encoder.GetFrameSize()->Get(), 960);
        EXPECT_EQ(encoder.GetMaxEncodedSize(), 1472u);

        std::vector<float> samples = Noise(2, 960, CodecType::PCM16Fixed, c.loud, 7);
        // Gives the right channel of frame 0 a value unlike the left one's 0.5, so that swapped
        // channels would show in the first packet's bytes.
        if (c.loud[1])
            samples[1] = -0.25f;
        AudioBufferHandle input = FloatBuffer(48000, 2, samples);
        int64_t consumed = 0;
        const std::vector<Packet> packets = EncodeAll(encoder, *input, &consumed);
        EXPECT_EQ(consumed, 960);
        ASSERT_EQ(packets.size(), c.frames.size());
        for (std::size_t i = 0; i < packets.size(); ++i)
        {
            const Bytes& b = packets[i].bytes;
            EXPECT_EQ(packets[i].samples, c.frames[i]);
            ASSERT_EQ(b.size(), c.headerSize + c.bytesPerFrame * static_cast<uint64_t>(c.frames[i]));
            EXPECT_EQ(b[0], c.byte0);
            EXPECT_EQ(b[1], 0x02);
            EXPECT_LE(b.size(), 1472u);
        }
        const Bytes& first = packets[0].bytes;
        if (c.byte0 == 0x05) // 0.5 and -0.25 as 16-bit little-endian
        {
            // 0.5 * 32768 is 0x4000 and -0.25 * 32768 is -0x2000, or 0xE000 in two's complement.
            // Each is stored low byte first.
            EXPECT_EQ(Bytes(first.begin() + 2, first.begin() + 6), (Bytes{0x00, 0x40, 0x00, 0xE0}));
        }
        if (c.byte0 == 0x06) // mask: left only, then 0.5
        {
            EXPECT_EQ(Bytes(first.begin() + 2, first.begin() + 5), (Bytes{0x01, 0x00, 0x40}));
        }
        if (c.byte0 == 0x07)
        {
            // The count 960 = 0x03C0 is stored high byte first, the opposite of the sample data.
            EXPECT_EQ(first, (Bytes{0x07, 0x02, 0x03, 0xC0}));
        }
    }
}

TEST(CompressedPcmEncoderTest, FrameThatDoesNotFitStartsTheNextPacket)
{
    // Right channel silent until frame 733, where it opens: with both
    // channels the packet would be too long, so that frame is taken back and
    // the masked packet ends before it.
    const AudioFormat format = MakeFormat(PcmEncodeSettings{});
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Init(format));
    // Both channels start out as noise; the right one is then cleared for frames 0 to 732.
    std::vector<float> samples = Noise(2, 960, CodecType::PCM16Fixed, {true, true}, 21);
    for (uint64_t f = 0; f < 733; ++f)
        samples[2 * f + 1] = 0.0f;
    // The noise at this place could be below the threshold, so a fixed 0.5 makes sure that the
    // gate opens at exactly frame 733.
    samples[2 * 733 + 1] = 0.5f;
    AudioBufferHandle input = FloatBuffer(48000, 2, samples);
    const std::vector<Packet> packets = EncodeAll(encoder, *input);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].samples, 733);
    // Kind 2 with 16-bit samples, two channels, and the mask with only the left one. If the frame
    // that opened the right channel had stayed in, the packet would be full and 2 + 734 * 4 = 2938
    // bytes long.
    EXPECT_EQ(Bytes(packets[0].bytes.begin(), packets[0].bytes.begin() + 3), (Bytes{0x06, 0x02, 0x01}));
    EXPECT_EQ(packets[1].samples, 227);
    // The right gate is open from the first frame of this packet and stays so through the hold, so
    // the remaining 960 - 733 = 227 frames go out as a full packet.
    EXPECT_EQ(packets[1].bytes[0], 0x05);
    // The round trip shows that the frame taken back is neither lost nor sent twice.
    EXPECT_EQ(DecodeAll(format, packets), samples);
}

TEST(CompressedPcmEncoderTest, ClosedGateSamplesAreZeroAndInputIsUntouched)
{
    PcmEncodeSettings settings;
    settings.pcmType = CodecType::PCM32Float;
    // A full stereo float packet takes 2 + 960 * 8 = 7682 bytes, so the burst and the hiss before
    // it share one packet.
    settings.maxEncodedLength = 8000; // one packet for the 960 frames
    const AudioFormat format = MakeFormat(settings);
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Init(format));

    // Left loud; right a hiss below the threshold with one burst at frame
    // 100 that opens its gate.
    std::vector<float> samples = Noise(2, 960, CodecType::PCM32Float, {true, false}, 3);
    // 0.0002 is about -74 dB, below the threshold of -60 dB, while the burst of 0.01 is -40 dB.
    // The sign alternates so that the hiss is not a constant level.
    for (uint64_t f = 0; f < 960; ++f)
        samples[2 * f + 1] = (f % 2 == 0) ? 0.0002f : -0.0002f;
    samples[2 * 100 + 1] = 0.01f;
    AudioBufferHandle input = FloatBuffer(48000, 2, samples);

    const std::vector<Packet> packets = EncodeAll(encoder, *input);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].bytes[0] & 0x03, 1) << "the briefly open channel belongs to the packet";
    const std::vector<float> decoded = DecodeAll(format, packets);
    ASSERT_EQ(decoded.size(), samples.size());
    for (uint64_t f = 0; f < 960; ++f)
    {
        EXPECT_EQ(decoded[2 * f], samples[2 * f]) << f;
        // Before the burst the right channel's gate is closed, so its samples arrive as zeros
        // although the packet carries the channel. The hiss after frame 100 is not compared.
        if (f < 100)
        {
            EXPECT_EQ(decoded[2 * f + 1], 0.0f) << f;
        }
    }
    EXPECT_EQ(decoded[2 * 100 + 1], 0.01f);
    // The gate zeroes samples during encoding, so it has to work on a copy. The input is read
    // again after the call to show that.
    EXPECT_EQ(ReadFloats(*input), samples) << "the caller's samples must not be gated";
}

// Size limits that a valid configuration allows but that admit not even one
// frame by the packet-length measure: each packet must still take a frame
// (no endless loop) and stay within the limit.
TEST(CompressedPcmEncoderTest, TinySizeLimitStillMakesProgress)
{
    struct Case
    {
        std::string what;
        PcmEncodeSettings settings;
        std::vector<bool> loud;
        uint8_t kind;
        uint64_t packetBytes;
        int64_t framesPerPacket;
    };
    // One frame of a masked packet is 3 + 2 = 5 bytes and one of a full packet 2 + 4 = 6, so the
    // limit of 6 leaves room for a single frame either way.
    PcmEncodeSettings stereo6;
    stereo6.maxEncodedLength = 6;
    PcmEncodeSettings mono4;
    // A mono 16-bit frame needs 2 + 2 = 4 bytes, as many as a silence packet, which can still
    // cover all 960 frames.
    mono4.channels = 1;
    mono4.maxEncodedLength = 4;
    // 16000 Hz at 1 ms gives 16 frames. A full packet with one frame takes 2 + 255 * 2 = 512
    // bytes, exactly the limit.
    PcmEncodeSettings wide;
    wide.sampleFreq = 16000;
    wide.channels = 255;
    wide.frameLengthMs = 1;
    wide.maxEncodedLength = 512;
    std::vector<bool> allButOne(255, true);
    // With one silent channel a masked packet would be the usual choice, but its mask takes 32
    // bytes: 2 + 32 + 254 * 2 = 542 exceeds 512. The encoder has to send the silent channel too
    // and use full packets.
    allButOne[254] = false;
    const std::vector<Case> cases = {
        {"stereo, one silent channel, limit 6", stereo6, {true, false}, 2, 5, 1},
        {"mono silence, limit 4", mono4, {false}, 3, 4, 960},
        {"255 channels, one silent, limit 512: full packets", wide, allButOne, 1, 512, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const AudioFormat format = MakeFormat(c.settings);
        AudioEncoderSyncCompressedPcm encoder;
        ASSERT_TRUE(encoder.Init(format));
        const int64_t frames = encoder.GetFrameSize()->Get();
        const std::vector<float> samples =
            Noise(c.settings.channels, static_cast<uint64_t>(frames), c.settings.pcmType, c.loud, 11);
        AudioBufferHandle input = FloatBuffer(c.settings.sampleFreq, c.settings.channels, samples);
        int64_t consumed = 0;
        const std::vector<Packet> packets = EncodeAll(encoder, *input, &consumed);
        // The total matters as much as the packets: every frame must be used up even if each
        // packet takes only one.
        EXPECT_EQ(consumed, frames);
        ASSERT_FALSE(packets.empty());
        for (const Packet& p : packets)
        {
            EXPECT_EQ(p.bytes[0] & 0x03, c.kind);
            EXPECT_EQ(p.bytes.size(), c.packetBytes);
            EXPECT_EQ(p.samples, c.framesPerPacket);
        }
        EXPECT_EQ(DecodeAll(format, packets), samples);
    }
}

TEST(CompressedPcmEncoderTest, LongSilenceIsSplitWhereTheCountFits)
{
    PcmEncodeSettings settings;
    settings.channels = 1;
    settings.frameLengthMs = 2000; // 96000 frames, beyond a 16-bit count
    const AudioFormat format = MakeFormat(settings);
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Init(format));
    AudioBufferHandle input = FloatBuffer(48000, 1, std::vector<float>(96000, 0.0f));
    int64_t consumed = 0;
    const std::vector<Packet> packets = EncodeAll(encoder, *input, &consumed);
    EXPECT_EQ(consumed, 96000);
    ASSERT_EQ(packets.size(), 2u);
    // The count field has 16 bits, so the first packet ends at its maximum, 0xFFFF = 65535.
    EXPECT_EQ(packets[0].bytes, (Bytes{0x07, 0x01, 0xFF, 0xFF}));
    // The remaining 30465 frames follow in a second silence packet.
    EXPECT_EQ(packets[1].samples, 96000 - 65535);
    EXPECT_EQ(DecodeAll(format, packets).size(), 96000u);
}

TEST(CompressedPcmEncoderTest, SetUpFailures)
{
    PcmEncodeSettings lowThreshold;
    lowThreshold.thresholdDb = -140.0f;
    PcmEncodeSettings negativeHold;
    negativeHold.delayMs = -1.0f;
    PcmEncodeSettings wrongRate;
    wrongRate.sampleFreq = 44100;
    PcmEncodeSettings tooSmallLimit;
    // One stereo 16-bit frame needs 2 + 2 * 2 = 6 bytes, so a limit of 5 could never hold one.
    tooSmallLimit.maxEncodedLength = 5;
    const AudioFormat noParameters(CodecType::CompressedPCM, 48000, 2);
    // Carries valid parameters, so that the codec type is the only reason for the refusal.
    const AudioFormat opus(CodecType::OPUS, 48000, 2, MakeFormat(PcmEncodeSettings{}).GetCodecParameters());
    struct Case
    {
        std::string what;
        AudioFormat format;
    };
    const std::vector<Case> cases = {
        {"threshold below -130 dB", MakeFormat(lowThreshold)},
        {"negative hold", MakeFormat(negativeHold)},
        {"44100 Hz", MakeFormat(wrongRate)},
        {"limit below one frame", MakeFormat(tooSmallLimit)},
        {"no codec parameters", noParameters},
        {"another codec type", opus},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioEncoderSyncCompressedPcm encoder;
        EXPECT_FALSE(encoder.Init(c.format));
        // After a failed Init the encoder reports zero sizes, and Encode hands nothing to the
        // sink.
        EXPECT_EQ(encoder.GetFrameSize()->Get(), 0);
        EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
        // Loud stereo audio of a full 960 frames, so the missing packets are due to the failed
        // set-up and not to the input.
        AudioBufferHandle input = FloatBuffer(48000, 2, std::vector<float>(2 * 960, 0.5f));
        EXPECT_TRUE(EncodeAll(encoder, *input).empty());
    }
}

TEST(CompressedPcmEncoderTest, InputsThatCannotBeEncoded)
{
    const AudioFormat format = MakeFormat(PcmEncodeSettings{}); // stereo, 960 frames
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Init(format));
    // Counts sink calls over all cases: a refused input must produce no packet, besides returning
    // 0.
    int calls = 0;
    encoder.packetSink = [&](const uint8_t*, uint64_t, int64_t) { ++calls; };
    AudioBufferHandle stereo = FloatBuffer(48000, 2, std::vector<float>(2 * 960, 0.5f));
    AudioBufferHandle threeChannels = FloatBuffer(48000, 3, std::vector<float>(3 * 960, 0.5f));
    AudioBufferHandle shortInput = FloatBuffer(48000, 2, std::vector<float>(2 * 959, 0.5f));
    struct Case
    {
        std::string what;
        const media::AudioBuffer* input;
        int64_t position;
        bool block;
    };
    // Encode needs at least one codec frame behind the position: 959 samples are too few, and so
    // are 960 read from position 1. The cases hold plain pointers, so the buffers above must
    // outlive them.
    const std::vector<Case> cases = {
        {"fewer samples than one frame", shortInput.Get(), 0, true},
        {"position leaves less than a frame", stereo.Get(), 1, true},
        {"negative position", stereo.Get(), -1, true},
        {"no output block", stereo.Get(), 0, false},
        {"channel count unlike the stream's", threeChannels.Get(), 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto block = c.block ? std::make_shared<AlignedMemoryBuffer>() : nullptr;
        SampleCounter position = c.position;
        EXPECT_EQ(encoder.Encode(block, *c.input, position).Get(), 0);
    }
    EXPECT_EQ(calls, 0);
}

TEST(CompressedPcmEncoderTest, FixedPointInputIsConvertedFirst)
{
    const AudioFormat format = MakeFormat(PcmEncodeSettings{});
    const std::vector<float> samples = Noise(2, 960, CodecType::PCM16Fixed, {true, false}, 5);
    std::vector<int16_t> fixed(samples.size());
    // The noise was made of multiples of 1/32768, so the product is a whole number that fits in 16
    // bits, and nothing is lost in this conversion.
    for (std::size_t i = 0; i < samples.size(); ++i)
        fixed[i] = static_cast<int16_t>(std::lround(samples[i] * 32768.0f));
    auto fixedFormat = std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 2);
    AudioBufferHandle input = AudioBufferHandle::Allocate(fixedFormat, 960);
    ASSERT_TRUE(input);
    std::memcpy(input->GetData(), fixed.data(), fixed.size() * sizeof(int16_t));

    // Two separate encoders, because gate state left by one input would influence the packets of
    // the other.
    AudioEncoderSyncCompressedPcm fromFixed;
    AudioEncoderSyncCompressedPcm fromFloat;
    ASSERT_TRUE(fromFixed.Init(format));
    ASSERT_TRUE(fromFloat.Init(format));
    AudioBufferHandle floatInput = FloatBuffer(48000, 2, samples);
    const std::vector<Packet> expected = EncodeAll(fromFloat, *floatInput);
    const std::vector<Packet> packets = EncodeAll(fromFixed, *input);
    ASSERT_EQ(packets.size(), expected.size());
    // Equal bytes mean that the conversion to float gives the same samples and the same gate
    // decisions as float input.
    for (std::size_t i = 0; i < packets.size(); ++i)
        EXPECT_EQ(packets[i].bytes, expected[i].bytes) << i;
}

TEST(CompressedPcmEncoderTest, ResetStartsTheGatesAfresh)
{
    // A loud first frame opens both gates for the hold time; a stream that
    // then goes silent stays in full packets until Reset closes the gates.
    const AudioFormat format = MakeFormat(PcmEncodeSettings{});
    AudioEncoderSyncCompressedPcm encoder;
    ASSERT_TRUE(encoder.Init(format));
    AudioBufferHandle loud = FloatBuffer(48000, 2, Noise(2, 960, CodecType::PCM16Fixed, {true, true}, 9));
    AudioBufferHandle silent = FloatBuffer(48000, 2, std::vector<float>(2 * 960, 0.0f));
    // The packets are of no interest here; the call only opens both gates.
    EncodeAll(encoder, *loud);
    const std::vector<Packet> held = EncodeAll(encoder, *silent);
    ASSERT_FALSE(held.empty());
    // The samples are all zero, yet the packet is full: the hold of 96000 frames carries over from
    // the previous Encode call and covers these 960.
    EXPECT_EQ(held[0].bytes[0] & 0x03, 1);
    encoder.Reset();
    const std::vector<Packet> afterReset = EncodeAll(encoder, *silent);
    ASSERT_EQ(afterReset.size(), 1u);
    // With the gates closed again the same input becomes a single silence packet of 0x03C0 = 960
    // frames.
    EXPECT_EQ(afterReset[0].bytes, (Bytes{0x07, 0x02, 0x03, 0xC0}));
}

TEST(CompressedPcmEncoderTest, LosslessRoundTrips)
{
    struct Case
    {
        uint32_t sampleFreq;
        uint32_t channels;
        CodecType pcmType;
        uint32_t frameLengthMs;
        uint32_t maxEncodedLength;
        std::vector<uint32_t> silentChannels;
        uint64_t frames; // input length, not necessarily whole codec frames
    };
    // Inputs of 1000, 500, 700 and 40 frames are not whole codec frames: 500, for example, is 3 *
    // 160 + 20, and the last 20 must be encoded too. The channel counts 8, 9, 17 and 255 need
    // masks of 1, 2, 3 and 32 bytes where a channel is silent, and in the row with 9 channels the
    // second mask byte is zero.
    const std::vector<Case> cases = {
        {48000, 1, CodecType::PCM16Fixed, 20, 1472, {}, 1000},
        {48000, 2, CodecType::PCM24Fixed, 20, 1472, {}, 1920},
        {16000, 2, CodecType::PCM32Fixed, 10, 1432, {0}, 500},
        {48000, 2, CodecType::PCM32Float, 1, 1472, {1}, 480},
        {48000, 3, CodecType::PCM16Fixed, 60, 1472, {1}, 2880},
        {16000, 8, CodecType::PCM24Fixed, 20, 1472, {0, 7}, 700},
        {48000, 9, CodecType::PCM32Float, 5, 1472, {8}, 480},
        {48000, 17, CodecType::PCM16Fixed, 20, 600, {0, 3, 9, 16}, 960},
        {16000, 255, CodecType::PCM32Fixed, 2, 4000, {5, 100, 254}, 64},
        {16000, 255, CodecType::PCM16Fixed, 1, 1472, {}, 40},
    };
    uint32_t seed = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, type " + std::to_string(static_cast<int>(c.pcmType)) +
                     ", " + std::to_string(c.frameLengthMs) + " ms");
        PcmEncodeSettings settings;
        settings.sampleFreq = c.sampleFreq;
        settings.channels = c.channels;
        settings.pcmType = c.pcmType;
        settings.frameLengthMs = c.frameLengthMs;
        settings.maxEncodedLength = c.maxEncodedLength;
        const AudioFormat format = MakeFormat(settings);
        AudioEncoderSyncCompressedPcm encoder;
        ASSERT_TRUE(encoder.Init(format));

        std::vector<bool> loud(c.channels, true);
        for (const uint32_t s : c.silentChannels)
            loud[s] = false;
        // A new seed for each case gives each its own noise, and the same noise in every run.
        const std::vector<float> samples = Noise(c.channels, c.frames, c.pcmType, loud, ++seed);
        AudioBufferHandle input = FloatBuffer(c.sampleFreq, c.channels, samples);
        int64_t consumed = 0;
        const std::vector<Packet> packets = EncodeAll(encoder, *input, &consumed);
        EXPECT_EQ(consumed, static_cast<int64_t>(c.frames));
        // Loud channels open at frame 0 and stay open through the hold, and no case is silent
        // throughout. One kind therefore holds for all packets of a case: full without silent
        // channels, masked otherwise.
        const uint8_t expectedKind = c.silentChannels.empty() ? 1 : 2;
        for (const Packet& p : packets)
        {
            EXPECT_LE(p.bytes.size(), encoder.GetMaxEncodedSize());
            // A packet never covers more than one codec frame, even if the size limit would leave
            // room for more.
            EXPECT_LE(p.samples, encoder.GetFrameSize()->Get());
            EXPECT_EQ(p.bytes[0] & 0x03, expectedKind);
        }
        // Exact comparison works because Noise makes only values that the packet's sample type can
        // hold, and channels missing from the mask are decoded as zeros.
        EXPECT_EQ(DecodeAll(format, packets), samples);
    }
}
} // namespace
