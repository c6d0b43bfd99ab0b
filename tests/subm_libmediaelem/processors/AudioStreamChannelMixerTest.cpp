// The channel mixer: every mixing rule with known values, the 6-to-2 figures,
// output types, the 32-channel edge of the masks, a stream that changes its
// channel count, and the negotiation rules.

#include "processors/AudioStreamChannelMixer.h"

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using media::AudioStreamChannelMixer;
using media::CodecType;
using media::MediaBuffer;
using proctest::ScriptedSource;
using proctest::Stream;

// Input channel c at frame i: 0.1 × (c + 1) + 0.001 × i.
double In(uint64_t i, uint32_t c) { return 0.1 * (c + 1) + 0.001 * static_cast<double>(i); }

struct ChannelMixCase
{
    const char* label;
    uint32_t in;
    uint32_t out;
    // Gives the expected sample for a frame index and an output channel, so a rule is written as a
    // formula over In rather than as a table of numbers.
    std::function<double(uint64_t, uint32_t)> expected;
};

TEST(AudioStreamChannelMixerTest, MixingRules)
{
    // At frame 0 the inputs are 0.1, 0.2, 0.3 and so on. Stereo to mono gives 0.15. For 6 to 2 the
    // left output is 0.1 + 0.707 × (0.3 + 0.4 + 0.5) / 3 = 0.3828, and the sixth channel adds
    // nothing. High channels exceed full scale (channel 31 starts at 3.2), which float samples
    // hold without clipping.
    const std::vector<ChannelMixCase> cases = {
        {"stereo to mono: (L + R) / 2", 2, 1, [](uint64_t i, uint32_t) { return (In(i, 0) + In(i, 1)) / 2; }},
        {"mono to 4: copied", 1, 4, [](uint64_t i, uint32_t) { return In(i, 0); }},
        {"2 to 4: kept, new ones silent", 2, 4, [](uint64_t i, uint32_t c) { return c < 2 ? In(i, c) : 0.0; }},
        {"4 to 2: the first kept", 4, 2, [](uint64_t i, uint32_t c) { return In(i, c); }},
        {"3 to 3: unchanged", 3, 3, [](uint64_t i, uint32_t c) { return In(i, c); }},
        {"6 to 2: front plus 0.707 centre", 6, 2,
         [](uint64_t i, uint32_t c) { return In(i, c) + 0.707 * (In(i, 2) + In(i, 3) + In(i, 4)) / 3; }},
        {"32 to 32: every mask bit", 32, 32, [](uint64_t i, uint32_t c) { return In(i, c); }},
        {"1 to 32", 1, 32, [](uint64_t i, uint32_t) { return In(i, 0); }},
        {"31 to 32", 31, 32, [](uint64_t i, uint32_t c) { return c < 31 ? In(i, c) : 0.0; }},
    };
    for (const ChannelMixCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto s = Stream(L"a");
        // The start position 777 is not zero, so a mixer that failed to copy the position would be
        // noticed.
        auto source = std::make_shared<ScriptedSource>(
            std::vector<MediaBuffer>{{proctest::FloatBuffer(48000, c.in, 64, 777, In), {}, s}});
        auto mixer = AudioStreamChannelMixer::Create(1);
        ASSERT_NE(mixer, nullptr);
        mixer->SetStream(s, media::MediaType::Audio);
        ASSERT_TRUE(mixer->SetChannels(c.in, c.out, 48000));
        mixer->SetSource(source);
        MediaBuffer out = mixer->GetNextBuffer();
        ASSERT_TRUE(out.audio);
        EXPECT_EQ(out.audio->GetNumChans(), c.out);
        EXPECT_EQ(out.audio->GetNumSamples(), 64u);
        EXPECT_EQ(out.audio->GetPosition().Get(), 777);
        // No output type was requested, so the result keeps the float type of the input.
        EXPECT_EQ(out.audio->GetCodecType(), CodecType::PCM32Float);
        const std::vector<float> got = proctest::ReadFloats(*out.audio);
        // Output is interleaved, hence i × out + ch. ASSERT stops at the first wrong sample
        // instead of reporting up to 2048 of them.
        for (uint64_t i = 0; i < 64; ++i)
            for (uint32_t ch = 0; ch < c.out; ++ch)
                ASSERT_NEAR(got[i * c.out + ch], c.expected(i, ch), 1e-6) << "frame " << i << " channel " << ch;
    }
}

TEST(AudioStreamChannelMixerTest, SixToTwoFiguresAndOutputTypes)
{
    for (CodecType output : {CodecType::PCM32Float, CodecType::PCM16Fixed, CodecType::PCM64Float})
    {
        SCOPED_TRACE(static_cast<int>(output));
        auto s = Stream(L"a");
        // All six channels hold 0.5, so both outputs are 0.5 + 0.707 × 1.5 / 3 = 0.8535. That
        // stays below full scale, so the 16-bit case does not clip.
        auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
            {proctest::FloatBuffer(8000, 6, 10, 0, [](uint64_t, uint32_t) { return 0.5; }), {}, s}});
        auto mixer = AudioStreamChannelMixer::Create(1);
        ASSERT_EQ(mixer->SetOutputAudioCodecType(output, s), output);
        ASSERT_TRUE(mixer->SetChannels(6, 2, 8000));
        mixer->SetSource(source);
        MediaBuffer out = mixer->GetNextBuffer();
        ASSERT_TRUE(out.audio);
        EXPECT_EQ(out.audio->GetCodecType(), output);
        // One 16-bit step is about 0.00003, so the integer output needs a wider tolerance than the
        // float ones.
        for (float v : proctest::ReadFloats(*out.audio))
            EXPECT_NEAR(v, 0.8535, output == CodecType::PCM16Fixed ? 1e-4 : 1e-6);
    }
}

TEST(AudioStreamChannelMixerTest, LearnsAndFollowsTheInputLayout)
{
    auto s = Stream(L"a");
    auto other = proctest::RampBuffer(8000, 5, 10, 0);
    // The buffers of "a" are stamped 0, 10, 20 and 30, which lets a dropped one be recognised by
    // the next position that comes out.
    auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
        {proctest::FloatBuffer(8000, 2, 10, 0, In), {}, s},
        {other, {}, Stream(L"b")},
        {proctest::FloatBuffer(16000, 4, 10, 10, In), {}, s},
        {proctest::FloatBuffer(16000, 40, 10, 20, In), {}, s},
        {proctest::FloatBuffer(16000, 4, 10, 30, In), {}, s}});
    auto mixer = AudioStreamChannelMixer::Create(1);
    // Only the output count is given; the rest comes from the first buffer.
    EXPECT_FALSE(mixer->SetChannels(0, 0, 0));
    // A zero means "not given". The output count alone is enough, while three zeros on a new mixer
    // are refused because nothing says what to mix to.
    EXPECT_TRUE(mixer->SetChannels(0, 1, 0));
    mixer->SetSource(source);
    MediaBuffer out = mixer->GetNextBuffer();
    ASSERT_TRUE(out.audio);
    // The two learnt channels are averaged: (0.1 + 0.2) / 2 = 0.15.
    EXPECT_NEAR(proctest::ReadFloats(*out.audio)[0], (In(0, 0) + In(0, 1)) / 2, 1e-6);
    // The five-channel buffer belongs to "b", so it passes as the same object and must not alter
    // the layout learnt for "a".
    EXPECT_EQ(mixer->GetNextBuffer().audio.Get(), other.Get());
    // A change to 4 channels at 16 kHz is mixed as it now is.
    out = mixer->GetNextBuffer();
    ASSERT_TRUE(out.audio);
    EXPECT_EQ(out.audio->GetSampleFreq(), 16000u);
    // The mono rule averages however many channels there are, here (0.1 + 0.2 + 0.3 + 0.4) / 4 =
    // 0.25. The output count of 1 set at the start still holds.
    EXPECT_NEAR(proctest::ReadFloats(*out.audio)[0], (In(0, 0) + In(0, 1) + In(0, 2) + In(0, 3)) / 4, 1e-6);
    // 40 channels are beyond the masks: dropped, the stream goes on.
    out = mixer->GetNextBuffer();
    ASSERT_TRUE(out.audio);
    // Position 30 shows that the buffer at 20 was skipped within the same call, not returned as an
    // empty one that would look like the end.
    EXPECT_EQ(out.audio->GetPosition().Get(), 30);
    EXPECT_TRUE(mixer->GetNextBuffer().IsEmpty());
    // More than 32 channels cannot be configured.
    EXPECT_FALSE(mixer->SetChannels(33, 2, 8000));
}

TEST(AudioStreamChannelMixerTest, Negotiation)
{
    // The argument must be exactly 1; zero and two both give null.
    EXPECT_EQ(AudioStreamChannelMixer::Create(0), nullptr);
    EXPECT_EQ(AudioStreamChannelMixer::Create(2), nullptr);
    auto mixer = AudioStreamChannelMixer::Create(1);
    auto a = Stream(L"a");
    EXPECT_EQ(mixer->GetIAudioStreamChannelMixer(), mixer.get());
    EXPECT_TRUE(mixer->GetNextBuffer().IsEmpty());
    // With no source there is nobody to answer a length request, so the result is 0. The same
    // request further down succeeds once a source is set.
    EXPECT_EQ(mixer->SetBufferLength(100, a), media::SampleCounter(0));
    EXPECT_EQ(mixer->SetOutputAudioCodecType(CodecType::OPUS, a), CodecType::Undefined);
    EXPECT_EQ(mixer->SetOutputAudioCodecType(CodecType::PCM16Fixed, a), CodecType::PCM16Fixed);
    EXPECT_EQ(mixer->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::PCM16Fixed);
    // The first accepted request tied the mixer to "a", so one for another stream is refused.
    EXPECT_EQ(mixer->SetOutputAudioCodecType(CodecType::PCM16Fixed, Stream(L"b")), CodecType::Undefined);
    // Planar output is not supported. Unlike the decoder's late refusal, this one also clears the
    // type agreed before, as the query below shows.
    EXPECT_EQ(mixer->SetOutputAudioCodecType(CodecType::PCM32FloatP, a), CodecType::Undefined);
    EXPECT_EQ(mixer->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::Undefined);
    auto source = std::make_shared<ScriptedSource>();
    mixer->SetSource(source);
    // The answer is 101 and not the 100 asked for: the mixer hands on the source's reply rather
    // than echoing the request.
    EXPECT_EQ(mixer->SetBufferLength(100, a), media::SampleCounter(101));
    EXPECT_TRUE(mixer->SetChannels(6, 2, 48000));
    // Three zeros are accepted now, since the values of the call before stay in force.
    EXPECT_TRUE(mixer->SetChannels(0, 0, 0));
    mixer->Reset();
    EXPECT_EQ(mixer->GetSource(), nullptr);
    // The same call fails again after Reset, which proves that the channel counts were forgotten
    // along with the source.
    EXPECT_FALSE(mixer->SetChannels(0, 0, 0));
}
} // namespace
