// The chain builder and its chains end to end: which elements each pair of
// formats gets, exact output formats and continuous positions, a sine that
// keeps frequency and level, restart after Flush, pass-through of other
// streams, and the refusals.

#include "processors/ConversionChainBuilder.h"

#include "ProcessorTestSupport.h"

#include "buffers/IMediaConnPoint.h"
#include "buffers/IMediaProcessor.h"
#include "formats/VideoFormat.h"
#include "processors/AudioStreamProcessorFactory.h"
#include "processors/IAudioStreamChannelMixer.h"
#include "processors/IAudioStreamDecoder.h"
#include "processors/IAudioStreamEncoder.h"
#include "processors/IAudioStreamResampler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::CodecType;
using media::IMediaSource;
using media::MediaBuffer;
using proctest::Format;
using proctest::ScriptedSource;
using proctest::Stream;

// The kinds of the chain's elements from the upstream end: "dec", "mix",
// "res", "enc", "copy".
std::vector<std::string> Elements(const std::shared_ptr<IMediaSource>& last, const IMediaSource* upstream)
{
    std::vector<std::string> kinds;
    std::shared_ptr<IMediaSource> at = last;
    while (at && at.get() != upstream)
    {
        if (at->GetIAudioStreamDecoder())
            kinds.insert(kinds.begin(), "dec");
        else if (at->GetIAudioStreamChannelMixer())
            kinds.insert(kinds.begin(), "mix");
        else if (at->GetIAudioStreamResampler())
            kinds.insert(kinds.begin(), "res");
        else if (at->GetIAudioStreamEncoder())
            kinds.insert(kinds.begin(), "enc");
        else
            kinds.insert(kinds.begin(), "copy");
        media::IMediaConnPoint* point = at->GetIMediaConnPoint();
        at = point ? point->GetSource() : nullptr;
    }
    return kinds;
}

// Flushes every element, as the owner does after a seek.
void FlushChain(const std::shared_ptr<IMediaSource>& last, const IMediaSource* upstream)
{
    for (std::shared_ptr<IMediaSource> at = last; at && at.get() != upstream;)
    {
        at->GetIMediaProcessor()->Flush();
        at = at->GetIMediaConnPoint()->GetSource();
    }
}

void AddCoded(ScriptedSource& source, CodecType codec, uint32_t freq, uint32_t channels, uint32_t frames,
              int64_t position, const std::shared_ptr<media::MediaStreamDesc>& stream)
{
    auto format = Format(codec, freq, channels);
    for (const auto& chunk :
         proctest::EncodeSine(codec == CodecType::MP2 ? 2 : 3, freq, channels, 1000, -6.0, frames))
        source.Add({proctest::CodedBuffer(format, chunk, position), {}, stream});
}

TEST(ConversionChainTest, Mp3StereoToPcm16MonoAt16k)
{
    auto s = Stream(L"a");
    auto upstream = std::make_shared<ScriptedSource>();
    AddCoded(*upstream, CodecType::MP3, 44100, 2, 88200, 44100, s);
    auto other = proctest::RampBuffer(8000, 1, 10, 0);
    upstream->Add({other, {}, Stream(L"b")});

    auto [chain, ok] = media::BuildAudioConversionChain(Format(CodecType::MP3, 44100, 2),
                                                        Format(CodecType::PCM16Fixed, 16000, 1), s, upstream);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Elements(chain, upstream.get()), (std::vector<std::string>{"dec", "mix", "res", "copy"}));

    std::vector<media::AudioBufferHandle> out;
    for (;;)
    {
        MediaBuffer b = chain->GetNextBuffer();
        if (!b.audio)
            break;
        if (b.audio.Get() == other.Get())
            continue;  // another stream's buffer comes through untouched
        out.push_back(b.audio);
    }
    ASSERT_GT(out.size(), 20u);
    int64_t position = 16000;
    uint64_t total = 0;
    for (const auto& b : out)
    {
        EXPECT_EQ(b->GetCodecType(), CodecType::PCM16Fixed);
        EXPECT_EQ(b->GetSampleFreq(), 16000u);
        EXPECT_EQ(b->GetNumChans(), 1u);
        EXPECT_EQ(b->GetPosition().Get(), position);
        position += static_cast<int64_t>(b->GetNumSamples());
        total += b->GetNumSamples();
    }
    EXPECT_GE(total, 88200u * 16000 / 44100);
    std::vector<float> steady = proctest::Concat(out);
    steady.resize(88200u * 16000 / 44100 - 2000);
    const auto m = proctest::MeasureTone(steady, 1, 0, 16000, 2000);
    EXPECT_NEAR(m.frequency, 1000.0, 1.0);
    EXPECT_NEAR(m.levelDb, -6.0, 0.5);

    // After a seek every element is flushed and the timeline restarts at the
    // next coded buffer's position.
    FlushChain(chain, upstream.get());
    AddCoded(*upstream, CodecType::MP3, 44100, 2, 44100, 441000, s);
    MediaBuffer b = chain->GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 160000);
}

TEST(ConversionChainTest, Pcm16MonoAt8kToMp3StereoAt22k)
{
    auto s = Stream(L"a");
    auto upstream = std::make_shared<ScriptedSource>();
    AUDIO_SIN_GEN sine;
    sine.Init(8000, 1000);
    sine.SetLevelDb(-6.0);
    for (int i = 0; i < 40; ++i)
    {
        auto pcm = proctest::SineBuffer(sine, 8000, 1, 400, i * 400);
        auto pcm16 = media::AudioBufferHandle::Allocate(Format(CodecType::PCM16Fixed, 8000, 1), 400);
        ASSERT_EQ(pcm16->ConvertFrom(*pcm), media::SampleCounter(400));
        pcm16->SetPosition(pcm->GetPosition());
        upstream->Add({pcm16, {}, s});
    }
    auto target = Format(CodecType::MP3, 22050, 2);
    auto [chain, ok] = media::BuildAudioConversionChain(Format(CodecType::PCM16Fixed, 8000, 1), target, s, upstream);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Elements(chain, upstream.get()), (std::vector<std::string>{"res", "mix", "enc"}));

    std::vector<media::AudioBufferHandle> coded = proctest::Drain(*chain);
    ASSERT_FALSE(coded.empty());
    auto decodeSource = std::make_shared<ScriptedSource>();
    for (const auto& c : coded)
    {
        EXPECT_EQ(c->GetCodecType(), CodecType::MP3);
        EXPECT_EQ(c->GetSampleFreq(), 22050u);
        decodeSource->Add({c, {}, s});
    }
    auto decoder = media::CreateAudioStreamDecoder(CodecType::MP3);
    decoder->SetSource(decodeSource);
    std::vector<float> decoded = proctest::Concat(proctest::Drain(*decoder));
    // 2 s of input at 22,050 Hz, both channels the same tone.
    ASSERT_GE(decoded.size() / 2, 44100u);
    decoded.resize(2 * 40000);
    for (uint32_t channel = 0; channel < 2; ++channel)
    {
        const auto m = proctest::MeasureTone(decoded, 2, channel, 22050, 5000);
        EXPECT_NEAR(m.frequency, 1000.0, 1.0);
        EXPECT_NEAR(m.levelDb, -6.0, 0.5);
    }
}

TEST(ConversionChainTest, DecoderAloneAndPlanarTargets)
{
    struct Case
    {
        const char* label;
        CodecType codec;
        uint32_t freq;
        uint32_t channels;
        std::shared_ptr<media::AudioFormat> target;
        std::vector<std::string> elements;
    };
    const std::vector<Case> cases = {
        {"MP2 to PCM16: only the decoder", CodecType::MP2, 48000, 2, Format(CodecType::PCM16Fixed, 48000, 2), {"dec"}},
        {"MP3 to planar float: decoder asked directly", CodecType::MP3, 44100, 2,
         Format(CodecType::PCM32FloatP, 44100, 2), {"dec"}},
        {"MP3 to planar float, mono 16 kHz", CodecType::MP3, 44100, 2, Format(CodecType::PCM32FloatP, 16000, 1),
         {"dec", "mix", "res", "copy"}},
        {"MP3 to planar float, mono, same rate", CodecType::MP3, 44100, 2, Format(CodecType::PCM32FloatP, 44100, 1),
         {"dec", "mix", "copy"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto s = Stream(L"a");
        auto upstream = std::make_shared<ScriptedSource>();
        AddCoded(*upstream, c.codec, c.freq, c.channels, 48000, 0, s);
        auto [chain, ok] = media::BuildAudioConversionChain(Format(c.codec, c.freq, c.channels), c.target, s, upstream);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Elements(chain, upstream.get()), c.elements);
        std::vector<media::AudioBufferHandle> out = proctest::Drain(*chain);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0]->GetCodecType(), c.target->GetCodecType());
        EXPECT_EQ(out[0]->GetSampleFreq(), c.target->GetSampleFreq());
        EXPECT_EQ(out[0]->GetNumChans(), c.target->GetNumChans());
        std::vector<float> steady = proctest::Concat(out);
        steady.resize(c.target->GetNumChans() * (48000u * c.target->GetSampleFreq() / c.freq - 3000));
        const auto m = proctest::MeasureTone(steady, c.target->GetNumChans(), 0, c.target->GetSampleFreq(), 3000);
        EXPECT_NEAR(m.frequency, 1000.0, 1.0);
        EXPECT_NEAR(m.levelDb, -6.0, 0.5);
    }
}

TEST(ConversionChainTest, SixToTwoThroughTheChain)
{
    auto s = Stream(L"a");
    auto upstream = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
        {proctest::FloatBuffer(48000, 6, 100, 0, [](uint64_t, uint32_t) { return 0.5; }), {}, s}});
    auto [chain, ok] = media::BuildAudioConversionChain(Format(CodecType::PCM32Float, 48000, 6),
                                                        Format(CodecType::PCM32Float, 48000, 2), s, upstream);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Elements(chain, upstream.get()), (std::vector<std::string>{"mix"}));
    MediaBuffer b = chain->GetNextBuffer();
    ASSERT_TRUE(b.audio);
    for (float v : proctest::ReadFloats(*b.audio))
        EXPECT_NEAR(v, 0.8535, 1e-6);
}

TEST(ConversionChainTest, WhatIsBuiltAndWhatIsRefused)
{
    auto s = Stream(L"a");
    auto upstream = std::make_shared<ScriptedSource>();
    const std::shared_ptr<IMediaSource> up = upstream;

    auto same = media::BuildAudioConversionChain(Format(CodecType::PCM16Fixed, 8000, 1),
                                                 Format(CodecType::PCM16Fixed, 8000, 1), s, upstream);
    EXPECT_TRUE(same.second);
    EXPECT_EQ(same.first, up);

    auto recode = media::BuildAudioConversionChain(Format(CodecType::MP3, 44100, 2),
                                                   Format(CodecType::MP3, 44100, 2), s, upstream);
    ASSERT_TRUE(recode.second);
    EXPECT_EQ(Elements(recode.first, upstream.get()), (std::vector<std::string>{"dec", "enc"}));

    auto typeOnly = media::BuildAudioConversionChain(Format(CodecType::PCM16Fixed, 8000, 1),
                                                     Format(CodecType::PCM24FixedP, 8000, 1), s, upstream);
    ASSERT_TRUE(typeOnly.second);
    EXPECT_EQ(Elements(typeOnly.first, upstream.get()), (std::vector<std::string>{"copy"}));

    const std::vector<std::pair<std::shared_ptr<media::AudioFormat>, std::shared_ptr<media::AudioFormat>>> refused = {
        {Format(CodecType::OPUS, 48000, 2), Format(CodecType::PCM16Fixed, 48000, 2)},
        {Format(CodecType::PCM16Fixed, 48000, 2), Format(CodecType::OPUS, 48000, 2)},
        {Format(CodecType::PCM16Fixed, 48000, 2), Format(CodecType::Undefined, 48000, 2)},
        {Format(CodecType::PCM16Fixed, 48000, 2), Format(CodecType::MP3, 44000, 2)},
        {Format(CodecType::PCM16Fixed, 48000, 40), Format(CodecType::PCM16Fixed, 48000, 2)},
        {nullptr, Format(CodecType::PCM16Fixed, 48000, 2)},
        {Format(CodecType::PCM16Fixed, 48000, 2), nullptr},
    };
    const long referencesBefore = upstream.use_count();
    for (const auto& [from, to] : refused)
    {
        auto result = media::BuildAudioConversionChain(from, to, s, upstream);
        EXPECT_FALSE(result.second);
        EXPECT_EQ(result.first, nullptr);
    }
    // Nothing was connected to the upstream source by the refused chains.
    EXPECT_EQ(upstream.use_count(), referencesBefore);
}

TEST(ConversionChainTest, VideoIsNeverConverted)
{
    auto s = Stream(L"v");
    auto upstream = std::make_shared<ScriptedSource>();
    const std::shared_ptr<IMediaSource> up = upstream;
    auto rgb = [](Fraction rate, uint32_t w) {
        return std::make_shared<media::VideoFormat>(media::VideoCodecType::RGB24, rate, w, 4);
    };
    auto ok = media::BuildVideoConversionChain(rgb({1, 25}, 4), rgb({2, 50}, 8), s, upstream);
    EXPECT_TRUE(ok.second);
    EXPECT_EQ(ok.first, up);
    EXPECT_FALSE(media::BuildVideoConversionChain(rgb({1, 25}, 4), rgb({1, 30}, 4), s, upstream).second);
    EXPECT_FALSE(media::BuildVideoConversionChain(rgb({1, 25}, 4), rgb({1, 25}, 4), Stream(L""), upstream).second);
    EXPECT_FALSE(media::BuildVideoConversionChain(nullptr, rgb({1, 25}, 4), s, upstream).second);
}
} // namespace
