// The encoder element over the MPEG encoder wrappers: settings taken from
// the target format, the working type choice, frame-by-frame encoding, the
// codec's last frames at the end of the source, and a round trip through
// the decoder element that keeps the tone and every sample.

#include "processors/AudioDecoderMpeg1.h"
#include "processors/AudioEncoderMpeg1.h"
#include "processors/AudioStreamProcessorFactory.h"

#include "ProcessorTestSupport.h"

#include "formats/Mpeg1AudioCodecParameters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using media::AudioEncoderMpeg1;
using media::CodecType;
using media::MediaBuffer;
using proctest::ScriptedSource;
using proctest::Stream;

// Builds an MP3 target format. With kbps at 0 no codec parameters are attached at all, which
// leaves the choice of bit rate to the encoder.
std::shared_ptr<media::AudioFormat> Mp3(uint32_t freq, uint32_t channels, uint32_t kbps = 0)
{
    auto params = std::make_shared<media::Mp3AudioCodecParameters>();
    params->BitRate = kbps;
    return std::make_shared<media::AudioFormat>(CodecType::MP3, freq, channels, kbps ? params : nullptr);
}

TEST(AudioEncoderElementTest, SettingsFromTheTargetFormat)
{
    // One encoder is used for the whole sequence, so each accepted format must fully replace the
    // settings of the one before it.
    auto encoder = AudioEncoderMpeg1::Create();
    EXPECT_EQ(encoder->GetIAudioStreamEncoder(), encoder.get());
    ASSERT_TRUE(encoder->SetTargetFormat(Mp3(22050, 2)));
    // Layer 3 halves its frame at the low sampling rates: 576 samples at 22050 Hz against 1152 at
    // 44100 Hz.
    EXPECT_EQ(encoder->GetFrameLength(), 576u);
    EXPECT_EQ(encoder->GetSettings().bitrate, 160);  // 192 is above the low-rate table's top
    ASSERT_TRUE(encoder->SetTargetFormat(Mp3(44100, 2)));
    EXPECT_EQ(encoder->GetFrameLength(), 1152u);
    EXPECT_EQ(encoder->GetSettings().bitrate, 192);
    EXPECT_EQ(encoder->GetSettings().mode, MPEG::kModeJointStereo);
    ASSERT_TRUE(encoder->SetTargetFormat(Mp3(48000, 2, 200)));
    // 200 is not a layer 3 bit rate; it is raised to the next one in the table, 224, not lowered
    // to 192.
    EXPECT_EQ(encoder->GetSettings().bitrate, 224);
    // Two channels are coded as plain stereo at this higher rate, where 192 gave joint stereo
    // above.
    EXPECT_EQ(encoder->GetSettings().mode, MPEG::kModeStereo);
    ASSERT_TRUE(encoder->SetTargetFormat(Mp3(48000, 1, 64)));
    EXPECT_EQ(encoder->GetSettings().mode, MPEG::kModeMono);
    // 44000 Hz is no MPEG sampling rate. The refusal also clears the format accepted earlier, so
    // after a failed call the encoder has no target at all.
    EXPECT_FALSE(encoder->SetTargetFormat(Mp3(44000, 2)));
    EXPECT_EQ(encoder->GetTargetFormat(), nullptr);
    // MPEG layers 2 and 3 are limited here to one or two channels.
    EXPECT_FALSE(encoder->SetTargetFormat(Mp3(44100, 3)));
    EXPECT_FALSE(encoder->SetTargetFormat(nullptr));
    EXPECT_FALSE(encoder->SetTargetFormat(proctest::Format(CodecType::PCM16Fixed, 44100, 2)));
    auto mp2 = std::make_shared<media::AudioFormat>(CodecType::MP2, 24000, 1);
    ASSERT_TRUE(encoder->SetTargetFormat(mp2));
    // Layer 2 keeps 1152 samples per frame even at a low rate such as 24000 Hz; only layer 3
    // halves it.
    EXPECT_EQ(encoder->GetFrameLength(), 1152u);
    EXPECT_EQ(encoder->GetSettings().layer, 2);

    EXPECT_EQ(media::CreateAudioStreamEncoder(CodecType::OPUS), nullptr);
    EXPECT_NE(media::CreateAudioStreamEncoder(CodecType::MP2), nullptr);
}

TEST(AudioEncoderElementTest, WorkingTypeChoice)
{
    auto encoder = AudioEncoderMpeg1::Create();
    // The encoder works on two types only. Integer samples of up to 16 bits, planar or not, become
    // PCM16Fixed; wider or floating-point ones become PCM64Float, as does Undefined, where nothing
    // is known about the input.
    const std::vector<std::pair<CodecType, CodecType>> table = {
        {CodecType::Undefined, CodecType::PCM64Float},   {CodecType::PCM16Fixed, CodecType::PCM16Fixed},
        {CodecType::PCM8FixedU, CodecType::PCM16Fixed},  {CodecType::PCM16FixedP, CodecType::PCM16Fixed},
        {CodecType::PCM8FixedUP, CodecType::PCM16Fixed}, {CodecType::PCM24Fixed, CodecType::PCM64Float},
        {CodecType::PCM32Float, CodecType::PCM64Float},  {CodecType::PCM64FloatP, CodecType::PCM64Float},
    };
    for (const auto& [requested, working] : table)
        EXPECT_EQ(encoder->ChooseWorkingCodecType(requested), working) << static_cast<int>(requested);

    auto a = Stream(L"a");
    // On the encoder this request concerns the PCM side, so a coded type is refused. What comes
    // out is set by SetTargetFormat.
    EXPECT_EQ(encoder->SetOutputAudioCodecType(CodecType::MP3, a), CodecType::Undefined);
    EXPECT_EQ(encoder->SetOutputAudioCodecType(CodecType::PCM32Float, a), CodecType::PCM32Float);
    // Undefined asks for the type in force and leaves it unchanged.
    EXPECT_EQ(encoder->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::PCM32Float);
    // No target format is set yet, and the length request is answered with 0, unlike the decoder,
    // which offers a default.
    EXPECT_EQ(encoder->SetBufferLength(100, a), media::SampleCounter(0));
}

TEST(AudioEncoderElementTest, EncodesFrameByFrame)
{
    auto encoder = AudioEncoderMpeg1::Create();
    ASSERT_TRUE(encoder->SetTargetFormat(Mp3(44100, 1, 128)));
    // PCM64Float is one of the two working types, so this buffer can go to EncodeFrom without
    // conversion.
    auto input = media::AudioBufferHandle::Allocate(proctest::Format(CodecType::PCM64Float, 44100, 1), 2000);
    ASSERT_TRUE(input);
    // A fresh buffer's samples are whatever its memory held: silence, so the
    // encoder gets defined input.
    std::fill_n(reinterpret_cast<double*>(input->GetData()), 2000, 0.0);
    // The second argument is the start offset, and the result is the number of samples taken, at
    // most one frame. The caller adds the result to the offset and calls again.
    EXPECT_EQ(encoder->EncodeFrom(*input, 0), media::SampleCounter(1152));
    // Only 2000 - 1152 = 848 samples are left, 304 short of a full frame, and they are still
    // accepted.
    EXPECT_EQ(encoder->EncodeFrom(*input, 1152), media::SampleCounter(848));
    // An offset at the end of the buffer takes nothing, and this zero is what ends a caller's
    // loop.
    EXPECT_EQ(encoder->EncodeFrom(*input, 2000), media::SampleCounter(0));
}

// Encodes a sine through the element and decodes the coded buffers again.
struct RoundTrip
{
    std::vector<media::AudioBufferHandle> coded;
    // Samples of all channels interleaved, so the size must be divided by the channel count to get
    // sample frames.
    std::vector<float> decoded;
};

// Checks in here are EXPECT and not ASSERT, because an ASSERT can only be used in a function that
// returns void.
RoundTrip EncodeAndDecode(CodecType codec, CodecType inputType, uint32_t freq, uint32_t channels, uint64_t frames)
{
    RoundTrip r;
    auto s = Stream(L"a");
    auto source = std::make_shared<ScriptedSource>();
    // One generator serves all the buffers, so the tone can run on across their borders. At 44100
    // Hz, 1000 samples hold about 22.7 cycles; starting afresh for each buffer would make the
    // phase jump.
    AUDIO_SIN_GEN sine;
    sine.Init(freq, 1000);
    sine.SetLevelDb(-6.0);
    // Input is made in blocks of 1000, so a frame count that is not a multiple of 1000 is rounded
    // up.
    for (uint64_t done = 0; done < frames; done += 1000)
    {
        auto pcm = proctest::SineBuffer(sine, freq, channels, 1000, static_cast<int64_t>(done));
        // The sine is copied into a buffer of the type under test, which makes the encoder do its
        // own conversion to a working type. The position is set separately below.
        auto typed = media::AudioBufferHandle::Allocate(proctest::Format(inputType, freq, channels), 1000);
        EXPECT_EQ(typed->CopySamplesFrom(*pcm, 0, 0, 0), media::SampleCounter(1000));
        typed->SetPosition(pcm->GetPosition());
        source->Add({typed, {}, s});
    }
    auto encoder = media::CreateAudioStreamEncoder(codec);
    EXPECT_EQ(encoder->SetOutputAudioCodecType(inputType, s), inputType);
    // No codec parameters are given, so the encoder runs at its default bit rate.
    EXPECT_TRUE(encoder->SetTargetFormat(std::make_shared<media::AudioFormat>(codec, freq, channels)));
    encoder->SetSource(source);
    r.coded = proctest::Drain(*encoder);
    // After the codec's last frames have been drained, a further read must stay empty.
    EXPECT_TRUE(encoder->GetNextBuffer().IsEmpty());

    // The encoder's buffers go to the decoder exactly as they came out, with their own formats and
    // positions, so they have to be valid decoder input without repackaging.
    auto coded = std::make_shared<ScriptedSource>();
    for (const auto& c : r.coded)
        coded->Add({c, {}, s});
    auto decoder = media::CreateAudioStreamDecoder(codec);
    EXPECT_EQ(decoder->SetOutputAudioCodecType(CodecType::PCM32Float, s), CodecType::PCM32Float);
    decoder->SetSource(coded);
    r.decoded = proctest::Concat(proctest::Drain(*decoder));
    return r;
}

TEST(AudioEncoderElementTest, RoundTripKeepsTheToneAndTheLastFrames)
{
    struct Case
    {
        CodecType codec;
        CodecType input;
        uint32_t freq;
        uint32_t channels;
    };
    // The rows cover input that needs no conversion, planar float at a low rate with 576-sample
    // frames, and layer 2 fed with 24-bit samples that are worked on as PCM64Float.
    const std::vector<Case> cases = {
        {CodecType::MP3, CodecType::PCM16Fixed, 44100, 2},
        {CodecType::MP3, CodecType::PCM32FloatP, 22050, 1},
        {CodecType::MP2, CodecType::PCM24Fixed, 48000, 2},
    };
    for (const Case& c : cases)
    {
        // Joins both type values into one number, so that a failure names its row.
        SCOPED_TRACE(static_cast<int>(c.codec) * 100 + static_cast<int>(c.input));
        const uint64_t frames = 30000;
        const RoundTrip r = EncodeAndDecode(c.codec, c.input, c.freq, c.channels, frames);
        ASSERT_FALSE(r.coded.empty());
        EXPECT_EQ(r.coded[0]->GetCodecType(), c.codec);
        // Coded buffers follow each other by one frame length.
        for (size_t i = 1; i < r.coded.size(); ++i)
            EXPECT_GT(r.coded[i]->GetPosition(), r.coded[i - 1]->GetPosition());
        // Every input sample comes back: the codec's last frames were
        // delivered.
        EXPECT_GE(r.decoded.size() / c.channels, frames);
        std::vector<float> steady = r.decoded;
        // Keeps the first 28000 of at least 30000 sample frames, because the tone fades into
        // padding near the end and would pull the level down.
        steady.resize(c.channels * (frames - 2000));
        // Channel 0 is measured because the mono row has no other.
        const auto m = proctest::MeasureTone(steady, c.channels, 0, c.freq, 3000);
        EXPECT_NEAR(m.frequency, 1000.0, 1.0);
        EXPECT_NEAR(m.levelDb, -6.0, 0.5);
    }
}

TEST(AudioEncoderElementTest, ForeignBuffersPassAndMismatchedInputIsDropped)
{
    auto s = Stream(L"a");
    auto video = Stream(L"b");
    auto other = proctest::RampBuffer(44100, 2, 10, 0);
    // The encoder gets no SetStream call, so it must take "a" as its own stream from the data. The
    // two mismatched buffers hold 5000 samples, enough for several frames, so coded output would
    // appear before "b" if either were encoded.
    auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
        {proctest::RampBuffer(44100, 6, 5000, 0), {}, s},
        {proctest::RampBuffer(8000, 2, 5000, 0), {}, s},
        {other, {}, video},
        {proctest::RampBuffer(44100, 2, 5000, 0), {}, s}});
    auto encoder = AudioEncoderMpeg1::Create();
    // Neither a target format nor a source is set, and the read simply returns empty.
    EXPECT_TRUE(encoder->GetNextBuffer().IsEmpty());
    ASSERT_TRUE(encoder->SetTargetFormat(Mp3(44100, 2)));
    encoder->SetSource(source);
    // The 6-channel and 8 kHz buffers are dropped; "b" passes.
    EXPECT_EQ(encoder->GetNextBuffer().audio.Get(), other.Get());
    // The drops happen inside the call before this one, which skipped two buffers to reach "b".
    // This call therefore sees the only matching input.
    MediaBuffer b = encoder->GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetCodecType(), CodecType::MP3);
    EXPECT_GT(b.audio->GetSizeBytes(), 0u);
    // Reset forgets the target format, and nothing left over from the 5000 samples is delivered
    // afterwards.
    encoder->Reset();
    EXPECT_EQ(encoder->GetTargetFormat(), nullptr);
    EXPECT_TRUE(encoder->GetNextBuffer().IsEmpty());
}
} // namespace
