// The stream resampler element: fixed-length buffers on a continuous output
// timeline taken from the stream's positions (also for inputs that need a
// conversion first), restart after Flush, delivery of the engine's tail at
// the end of the source, a sine that keeps frequency and level, and the
// negotiation rules.

#include "processors/AudioStreamResamplerBySoXr.h"

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using media::AudioStreamResamplerBySoXr;
using media::CodecType;
using media::MediaBuffer;
using proctest::ScriptedSource;
using proctest::Stream;

struct Chain
{
    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    std::shared_ptr<AudioStreamResamplerBySoXr> element = AudioStreamResamplerBySoXr::Create();
    std::shared_ptr<media::MediaStreamDesc> stream = Stream(L"a");
};

Chain MakeChain(CodecType working, uint32_t channels, uint32_t in, uint32_t out)
{
    Chain c;
    c.element->SetStream(c.stream, media::MediaType::Audio);
    EXPECT_EQ(c.element->SetOutputAudioCodecType(working, c.stream), working);
    EXPECT_TRUE(c.element->SetRates(channels, in, out));
    c.element->SetSource(c.source);
    return c;
}

TEST(AudioStreamResamplerBySoXrTest, FixedBuffersOnAContinuousTimelineAndTheTailAtTheEnd)
{
    // Input in PCM32Float needs a conversion to the engine's PCM64Float: the
    // timeline must still come from the stream's position.
    Chain c = MakeChain(CodecType::PCM64Float, 1, 48000, 16000);
    AUDIO_SIN_GEN sine;
    sine.Init(48000, 1000);
    sine.SetLevelDb(-6.0);
    const int64_t start = 48001;  // 16000.33 at the output rate: 16000
    const int inputs = 40;
    for (int i = 0; i < inputs; ++i)
        c.source->Add({proctest::SineBuffer(sine, 48000, 1, 960, start + i * 960), {}, c.stream});

    std::vector<media::AudioBufferHandle> out = proctest::Drain(*c.element);
    ASSERT_GE(out.size(), 12u);
    int64_t expected = 16000;
    uint64_t total = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i]->GetCodecType(), CodecType::PCM64Float);
        EXPECT_EQ(out[i]->GetSampleFreq(), 16000u);
        EXPECT_EQ(out[i]->GetPosition().Get(), expected);
        if (i + 1 < out.size())
        {
            EXPECT_EQ(out[i]->GetNumSamples(), 1024u);
        }
        expected += static_cast<int64_t>(out[i]->GetNumSamples());
        total += out[i]->GetNumSamples();
    }
    // The tail is delivered: every input sample has its output sample.
    EXPECT_EQ(total, inputs * 960u / 3u);

    const proctest::ToneMeasure m = proctest::MeasureTone(proctest::Concat(out), 1, 0, 16000, 2000);
    EXPECT_NEAR(m.frequency, 1000.0, 1.0);
    EXPECT_NEAR(m.levelDb, -6.0, 0.5);
}

TEST(AudioStreamResamplerBySoXrTest, NothingBeforeAWholeBufferAndRestartAfterFlush)
{
    Chain c = MakeChain(CodecType::PCM64Float, 2, 48000, 8000);
    ASSERT_EQ(c.element->SetBufferLength(100, c.stream), media::SampleCounter(100));
    auto other = proctest::RampBuffer(48000, 2, 600, 0);
    // 300 input samples give at most 50 output frames: no buffer yet; the
    // buffer of another stream passes untouched.
    c.source->Add({proctest::RampBuffer(48000, 2, 300, 0), {}, c.stream});
    c.source->Add({other, {}, Stream(L"b")});
    MediaBuffer b = c.element->GetNextBuffer();
    EXPECT_EQ(b.audio.Get(), other.Get());

    c.element->Flush();
    for (int i = 0; i < 40; ++i)
        c.source->Add({proctest::RampBuffer(48000, 2, 600, 96000 + i * 600), {}, c.stream});
    b = c.element->GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 16000);
    EXPECT_EQ(b.audio->GetNumSamples(), 100u);
    EXPECT_EQ(b.audio->GetNumChans(), 2u);
    b = c.element->GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 16100);
}

TEST(AudioStreamResamplerBySoXrTest, AFlushDropsWhatTheOldPositionLeftInTheEngine)
{
    // One block of a second at 48 kHz makes 8000 output frames at once;
    // one buffer goes out and the rest is still held when the seek comes.
    // None of it may come out afterwards: not while the source has nothing,
    // and not before or inside the output of the input at the new position.
    Chain c = MakeChain(CodecType::PCM64Float, 1, 48000, 8000);
    c.source->Add({proctest::RampBuffer(48000, 1, 48000, 0), {}, c.stream});
    MediaBuffer b = c.element->GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetNumSamples(), 1024u);

    c.element->Flush();
    EXPECT_TRUE(c.element->GetNextBuffer().IsEmpty());
    for (int i = 0; i < 10; ++i)
        c.source->Add({proctest::RampBuffer(48000, 1, 4800, 96000 + i * 4800), {}, c.stream});
    std::vector<media::AudioBufferHandle> out = proctest::Drain(*c.element);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0]->GetPosition().Get(), 16000);
    uint64_t total = 0;
    for (const media::AudioBufferHandle& buffer : out)
        total += buffer->GetNumSamples();
    EXPECT_EQ(total, 8000u);
}

TEST(AudioStreamResamplerBySoXrTest, BuffersOfAnotherChannelCountAreDropped)
{
    Chain c = MakeChain(CodecType::PCM32Float, 2, 16000, 8000);
    ASSERT_EQ(c.element->SetBufferLength(10, c.stream), media::SampleCounter(10));
    c.source->Add({proctest::RampBuffer(16000, 6, 4000, 0), {}, c.stream});
    c.source->Add({proctest::RampBuffer(16000, 2, 400, 0), {}, c.stream});
    MediaBuffer b = c.element->GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetNumChans(), 2u);
    EXPECT_EQ(b.audio->GetPosition().Get(), 0);
}

TEST(AudioStreamResamplerBySoXrTest, Negotiation)
{
    auto element = AudioStreamResamplerBySoXr::Create();
    auto a = Stream(L"a");
    EXPECT_TRUE(element->GetNextBuffer().IsEmpty());
    EXPECT_EQ(element->GetIAudioStreamResampler(), element.get());
    EXPECT_FALSE(element->SetRates(0, 48000, 16000));
    EXPECT_FALSE(element->SetRates(1, 0, 16000));
    EXPECT_FALSE(element->SetRates(1, 48000, 0));
    EXPECT_EQ(element->SetBufferLength(0, a), media::SampleCounter(1024));
    EXPECT_EQ(element->SetBufferLength(-5, a), media::SampleCounter(1024));
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::MP3, a), CodecType::Undefined);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::PCM16FixedP, a), CodecType::Undefined);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::PCM24Fixed, a), CodecType::PCM24Fixed);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::PCM24Fixed);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::PCM32Float, Stream(L"b")), CodecType::Undefined);
    element->Reset();
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::Undefined);
}

TEST(AudioStreamResamplerBySoXrTest, IntegerWorkingTypesKeepTheTone)
{
    // 24-bit input is processed as 32-bit integers and delivered as 24-bit.
    for (CodecType working : {CodecType::PCM16Fixed, CodecType::PCM24Fixed, CodecType::PCM32Float})
    {
        SCOPED_TRACE(static_cast<int>(working));
        Chain c = MakeChain(working, 1, 8000, 22050);
        AUDIO_SIN_GEN sine;
        sine.Init(8000, 500);
        sine.SetLevelDb(-3.0);
        for (int i = 0; i < 20; ++i)
            c.source->Add({proctest::SineBuffer(sine, 8000, 1, 800, i * 800), {}, c.stream});
        std::vector<media::AudioBufferHandle> out = proctest::Drain(*c.element);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0]->GetCodecType(), working);
        const proctest::ToneMeasure m = proctest::MeasureTone(proctest::Concat(out), 1, 0, 22050, 4000);
        EXPECT_NEAR(m.frequency, 500.0, 1.0);
        EXPECT_NEAR(m.levelDb, -3.0, 0.5);
    }
}
} // namespace
