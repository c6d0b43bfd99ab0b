// The decoder element over the MPEG decoder: fixed-length buffers on the
// stream's timeline, the tail at the end of the source, output types
// (converted, planar ones included), restart after Flush, the native type
// choice, refused requests and garbage input.

#include "processors/AudioDecoderMpeg1.h"
#include "processors/AudioStreamProcessorFactory.h"

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
using media::AudioDecoderMpeg1;
using media::CodecType;
using media::MediaBuffer;
using proctest::ScriptedSource;
using proctest::Stream;

// A source together with the stream descriptor its buffers carry. Tests hand that same descriptor
// to the decoder, because an element that is tied to one stream passes buffers of another through
// undecoded.
struct CodedStream
{
    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    std::shared_ptr<media::MediaStreamDesc> stream = Stream(L"mp3");
    size_t chunks = 0;
};

// Encodes a 1 kHz sine at -6 dB and queues the coded chunks on a scripted source. MP2 selects
// layer 2; any other type is coded as layer 3.
CodedStream MakeStream(CodecType type, uint32_t freq, uint32_t channels, uint32_t frames, int64_t position)
{
    CodedStream s;
    auto format = proctest::Format(type, freq, channels);
    const auto chunks =
        proctest::EncodeSine(type == CodecType::MP2 ? 2 : 3, freq, channels, 1000, -6.0, frames);
    // Each chunk is given the same start position, so the decoder has to take the first one and
    // count on by the samples it delivers. Reading the position afresh from each coded buffer
    // would break the running check in the first test.
    for (const auto& chunk : chunks)
        s.source->Add({proctest::CodedBuffer(format, chunk, position), {}, s.stream});
    s.chunks = chunks.size();
    return s;
}

TEST(AudioDecoderElementTest, FixedBuffersTheTailAndTheTone)
{
    CodedStream s = MakeStream(CodecType::MP3, 44100, 2, 44100, 1000);
    auto decoder = media::CreateAudioStreamDecoder(CodecType::MP3);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->GetIAudioStreamDecoder(), decoder.get());
    decoder->SetStream(s.stream, media::MediaType::Audio);
    ASSERT_EQ(decoder->SetOutputAudioCodecType(CodecType::PCM16Fixed, s.stream), CodecType::PCM16Fixed);
    // Zero asks for the default length: 4608 samples, which is four MPEG frames of 1152.
    EXPECT_EQ(decoder->SetBufferLength(0, s.stream), media::SampleCounter(4608));
    decoder->SetSource(s.source);

    std::vector<media::AudioBufferHandle> out = proctest::Drain(*decoder);
    // 44100 / 4608 is about 9.6, so nine full buffers are the least that can be expected before
    // the tail.
    ASSERT_GE(out.size(), 9u);
    // The expected position starts at the stream's own 1000 and grows by what each buffer really
    // holds: 1000, 5608, 10216 and so on. A gap or an overlap between two buffers shows up at the
    // index in the trace.
    int64_t position = 1000;
    uint64_t total = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i]->GetCodecType(), CodecType::PCM16Fixed);
        EXPECT_EQ(out[i]->GetNumChans(), 2u);
        EXPECT_EQ(out[i]->GetSampleFreq(), 44100u);
        EXPECT_EQ(out[i]->GetPosition().Get(), position);
        // Only the last buffer may be shorter than the agreed length.
        if (i + 1 < out.size())
        {
            EXPECT_EQ(out[i]->GetNumSamples(), 4608u);
        }
        position += static_cast<int64_t>(out[i]->GetNumSamples());
        total += out[i]->GetNumSamples();
    }
    // Every encoded frame comes out, the last partly filled buffer included.
    EXPECT_GE(total, 44100u);
    // The codec yields whole frames of 1152 samples, so the total is a multiple of that. The
    // smallest one that covers 44100 is 39 × 1152 = 44928, which leaves a tail of 3456 after nine
    // full buffers.
    EXPECT_EQ(total % 1152, 0u);
    // The end is passed on after the tail.
    EXPECT_TRUE(decoder->GetNextBuffer().IsEmpty());

    // Measured away from the encoder's start and end padding.
    std::vector<float> samples = proctest::Concat(out);
    // Two interleaved channels, so this keeps the first 40000 sample frames and cuts off the end
    // of the stream, where the tone stops.
    samples.resize(2 * 40000);
    const auto m = proctest::MeasureTone(samples, 2, 1, 44100, 4000);
    EXPECT_NEAR(m.frequency, 1000.0, 1.0);
    EXPECT_NEAR(m.levelDb, -6.0, 0.5);

    // With a length that does not divide the stream the last buffer is
    // shorter, and nothing is lost.
    CodedStream again = MakeStream(CodecType::MP3, 44100, 2, 44100, 1000);
    // This decoder gets neither SetStream nor an output type, so it also shows that a length
    // request and a source are enough to decode.
    auto second = media::CreateAudioStreamDecoder(CodecType::MP3);
    // 5000 is not a multiple of 1152, so coded frames get split across output buffers and the rest
    // of one has to be carried into the next.
    ASSERT_EQ(second->SetBufferLength(5000, again.stream), media::SampleCounter(5000));
    second->SetSource(again.source);
    out = proctest::Drain(*second);
    ASSERT_FALSE(out.empty());
    EXPECT_LT(out.back()->GetNumSamples(), 5000u);
    // The input is the same as before, so the total must not depend on the buffer length. For
    // 44928 samples that means eight buffers of 5000 and a last one of 4928.
    EXPECT_EQ((out.size() - 1) * 5000 + out.back()->GetNumSamples(), total);

    // A request after the first coded buffer is refused.
    EXPECT_EQ(decoder->SetOutputAudioCodecType(CodecType::PCM32Float, s.stream), CodecType::Undefined);
    // Undefined changes nothing and returns the type in force, which proves that the refused
    // request above left PCM16Fixed in place.
    EXPECT_EQ(decoder->SetOutputAudioCodecType(CodecType::Undefined, s.stream), CodecType::PCM16Fixed);
}

TEST(AudioDecoderElementTest, OutputTypesAndRestartAfterFlush)
{
    // By the table in NativeTypeChoice, the first two types are decoded as PCM32Fixed and
    // PCM64Float and then converted, while PCM64Float is native and needs no conversion.
    for (CodecType output : {CodecType::PCM24Fixed, CodecType::PCM32FloatP, CodecType::PCM64Float})
    {
        SCOPED_TRACE(static_cast<int>(output));
        CodedStream s = MakeStream(CodecType::MP2, 48000, 1, 48000, 0);
        auto decoder = AudioDecoderMpeg1::Create();
        ASSERT_EQ(decoder->SetOutputAudioCodecType(output, s.stream), output);
        // The first buffer takes 1000 samples of a 1152-sample frame. The 152 left over must open
        // the second buffer, whose position is therefore 1000 and not 1152.
        ASSERT_EQ(decoder->SetBufferLength(1000, s.stream), media::SampleCounter(1000));
        decoder->SetSource(s.source);
        MediaBuffer b = decoder->GetNextBuffer();
        ASSERT_TRUE(b.audio);
        EXPECT_EQ(b.audio->GetCodecType(), output);
        EXPECT_EQ(b.audio->GetNumSamples(), 1000u);
        EXPECT_EQ(b.audio->GetPosition().Get(), 0);
        b = decoder->GetNextBuffer();
        ASSERT_TRUE(b.audio);
        EXPECT_EQ(b.audio->GetPosition().Get(), 1000);

        // After a seek the stream restarts at the next coded buffer's
        // position (here a new stream from 96,000 on).
        decoder->Flush();
        CodedStream again = MakeStream(CodecType::MP2, 48000, 1, 12000, 96000);
        decoder->SetSource(again.source);
        b = decoder->GetNextBuffer();
        ASSERT_TRUE(b.audio);
        EXPECT_EQ(b.audio->GetPosition().Get(), 96000);
        // Type and length are not requested again after Flush, so this check and the sample count
        // below show that both settings survive it.
        EXPECT_EQ(b.audio->GetCodecType(), output);
        const std::vector<float> samples = proctest::ReadFloats(*b.audio);
        // One channel, so the number of floats equals the number of samples.
        EXPECT_EQ(samples.size(), 1000u);
    }
}

TEST(AudioDecoderElementTest, NativeTypeChoice)
{
    auto decoder = AudioDecoderMpeg1::Create();
    // Each row pairs a requested type with the one the decoder should produce itself before
    // conversion. Narrow integer types go to the next wider native one (8 to 16 bits, 24 to 32),
    // so no precision is lost; the last three rows fall back to PCM64Float whatever their width.
    const std::vector<std::pair<CodecType, CodecType>> table = {
        {CodecType::PCM16Fixed, CodecType::PCM16Fixed},   {CodecType::PCM8FixedU, CodecType::PCM16Fixed},
        {CodecType::PCM24Fixed, CodecType::PCM32Fixed},   {CodecType::PCM32Fixed, CodecType::PCM32Fixed},
        {CodecType::PCM32Float, CodecType::PCM32Float},   {CodecType::PCM64Float, CodecType::PCM64Float},
        {CodecType::PCM16FixedP, CodecType::PCM64Float},  {CodecType::PCM32FloatM, CodecType::PCM64Float},
        {CodecType::PCM24FixedPM, CodecType::PCM64Float},
    };
    for (const auto& [requested, native] : table)
        EXPECT_EQ(decoder->ChooseNativeCodecType(requested), native) << static_cast<int>(requested);
}

TEST(AudioDecoderElementTest, FactoryPassThroughAndRefusals)
{
    // The factory answers null for a type it has no decoder for, plain PCM included, so callers
    // must check the result.
    EXPECT_EQ(media::CreateAudioStreamDecoder(CodecType::OPUS), nullptr);
    EXPECT_EQ(media::CreateAudioStreamDecoder(CodecType::PCM16Fixed), nullptr);
    EXPECT_NE(media::CreateAudioStreamDecoder(CodecType::MP2), nullptr);

    auto decoder = AudioDecoderMpeg1::Create();
    auto a = Stream(L"a");
    // With no source set, a read gives an empty buffer, the same answer as at the end of a stream.
    EXPECT_TRUE(decoder->GetNextBuffer().IsEmpty());
    // A decoder accepts a null target format, whereas the encoder refuses one.
    bool accepted = decoder->SetTargetFormat(nullptr);
    EXPECT_TRUE(accepted);
    // The output must be PCM, so a coded type is refused.
    EXPECT_EQ(decoder->SetOutputAudioCodecType(CodecType::MP3, a), CodecType::Undefined);
    // A negative length falls back to the default, just as zero does.
    EXPECT_EQ(decoder->SetBufferLength(-1, a), media::SampleCounter(4608));

    // Buffers of another stream and without a stream pass untouched.
    auto other = proctest::RampBuffer(8000, 1, 10, 0);
    auto source = std::make_shared<ScriptedSource>(
        std::vector<MediaBuffer>{{other, {}, Stream(L"b")}, {other, {}, nullptr}});
    // Ties the decoder to "a" before any data arrives. Decoders without this call still decode
    // what they are given, so the binding is what makes the "b" buffer foreign here.
    decoder->SetStream(a, media::MediaType::Audio);
    decoder->SetSource(source);
    // Comparing the raw pointers proves that the very same buffer object comes out, not an equal
    // copy.
    EXPECT_EQ(decoder->GetNextBuffer().audio.Get(), other.Get());
    EXPECT_EQ(decoder->GetNextBuffer().audio.Get(), other.Get());
    EXPECT_TRUE(decoder->GetNextBuffer().IsEmpty());
}

TEST(AudioDecoderElementTest, GarbageEndsCleanly)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(42);
    auto format = proctest::Format(CodecType::MP3, 44100, 2);
    auto s = Stream(L"a");
    auto source = std::make_shared<ScriptedSource>();
    for (int i = 0; i < 50; ++i)
    {
        // Lengths run from 0 to 1999, so an empty coded buffer is possible input too.
        std::vector<uint8_t> bytes(random() % 2000);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        // Buffers 0, 5, 10 up to 45 get the header start, provided there is room for the four
        // header bytes and some data. The other header bytes stay random, so the fields in them
        // may still be invalid.
        if (i % 5 == 0 && bytes.size() > 4)
        {
            bytes[0] = 0xFF;  // a plausible frame header now and then
            bytes[1] = 0xFB;
        }
        source->Add({proctest::CodedBuffer(format, bytes, 0), {}, s});
    }
    auto decoder = AudioDecoderMpeg1::Create();
    decoder->SetSource(source);
    // What the decoder makes of the noise is not checked. The test is that draining comes to an
    // end without a crash and that the end of the source is still reported afterwards.
    proctest::Drain(*decoder);
    EXPECT_TRUE(decoder->GetNextBuffer().IsEmpty());
}
} // namespace
