// The copy-convert element: type conversion with position kept, planar
// targets filled (type and layout together), a stream whose format changes
// midway, binding and pass-through of other streams.

#include "processors/CopyConvertMediaProcessor.h"

#include "buffers/AudioBuffer.h"
#include "buffers/VideoBufferHandle.h"
#include "formats/VideoFormat.h"
#include "processors/AudioPcmPreroller.h"

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::CodecType;
using media::CopyConvertMediaProcessor;
using media::MediaBuffer;
using proctest::FloatBuffer;
using proctest::ScriptedSource;
using proctest::Stream;

TEST(CopyConvertMediaProcessorTest, ConvertsTypeAndLayoutKeepingThePosition)
{
    const std::vector<CodecType> targets = {CodecType::PCM32Float, CodecType::PCM32FloatP, CodecType::PCM16FixedP,
                                            CodecType::PCM24Fixed, CodecType::PCM64Float};
    for (CodecType target : targets)
    {
        SCOPED_TRACE(static_cast<int>(target));
        auto s = Stream(L"a");
        auto input = proctest::Pcm16Ramp(48000, 2, 480, 9600, 7, -3000);
        auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{{input, {}, s}});
        auto element = CopyConvertMediaProcessor::Create();
        element->SetStream(s, media::MediaType::Audio);
        EXPECT_EQ(element->SetOutputAudioCodecType(target, s), target);
        EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::Undefined, s), target);
        element->SetSource(source);

        MediaBuffer out = element->GetNextBuffer();
        ASSERT_TRUE(out.audio);
        EXPECT_NE(out.audio.Get(), input.Get());
        EXPECT_EQ(out.audio->GetCodecType(), target);
        EXPECT_EQ(out.audio->GetSampleFreq(), 48000u);
        EXPECT_EQ(out.audio->GetNumChans(), 2u);
        EXPECT_EQ(out.audio->GetNumSamples(), 480u);
        EXPECT_EQ(out.audio->GetPosition().Get(), 9600);
        // The same values, whatever layout they were stored in.
        EXPECT_EQ(proctest::ReadFloats(*out.audio), proctest::ReadFloats(*input));
    }
}

TEST(CopyConvertMediaProcessorTest, FollowsAChangeOfFrequencyAndChannels)
{
    auto s = Stream(L"a");
    auto second = FloatBuffer(16000, 1, 160, 500, [](uint64_t i, uint32_t) { return i / 1000.0; });
    auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
        {proctest::Pcm16Ramp(48000, 2, 480, 0, 7, -3000), {}, s}, {second, {}, s}});
    auto element = CopyConvertMediaProcessor::Create();
    ASSERT_EQ(element->SetOutputAudioCodecType(CodecType::PCM64Float, s), CodecType::PCM64Float);
    element->SetSource(source);
    ASSERT_TRUE(element->GetNextBuffer().audio);
    MediaBuffer out = element->GetNextBuffer();
    ASSERT_TRUE(out.audio);
    EXPECT_EQ(out.audio->GetSampleFreq(), 16000u);
    EXPECT_EQ(out.audio->GetNumChans(), 1u);
    EXPECT_EQ(out.audio->GetPosition().Get(), 500);
    EXPECT_EQ(proctest::ReadFloats(*out.audio), proctest::ReadFloats(*second));
}

TEST(CopyConvertMediaProcessorTest, AFormatChangedInPlaceMidStreamIsFollowed)
{
    // The element works out its conversion once per format; blocks whose
    // format object stays the same but was changed in between (channels,
    // frequency, sample type) are converted as what they now say they are.
    struct Case
    {
        const char* label;
        void (*change)(media::AudioFormat&);
    };
    const Case cases[] = {
        {"channels", [](media::AudioFormat& f) { f.SetNumChans(1); }},
        {"frequency", [](media::AudioFormat& f) { f.SetSampleFreq(16000); }},
        {"sample type", [](media::AudioFormat& f) { f.SetCodecType(CodecType::PCM32Fixed); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto s = Stream(L"a");
        auto first = proctest::Pcm16Ramp(48000, 2, 480, 0, 7, -3000);
        // The second block shares the first one's format object.
        auto second = media::AudioBufferHandle::AllocateBytes(first->GetFormat(), first->GetSizeBytes());
        ASSERT_TRUE(second);
        std::memcpy(second->GetData(), first->GetData(), first->GetSizeBytes());
        second->SetPosition(480);
        auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{{first, {}, s}, {second, {}, s}});
        auto element = CopyConvertMediaProcessor::Create();
        ASSERT_EQ(element->SetOutputAudioCodecType(CodecType::PCM32Float, s), CodecType::PCM32Float);
        element->SetSource(source);
        MediaBuffer out = element->GetNextBuffer();
        ASSERT_TRUE(out.audio);
        EXPECT_EQ(proctest::ReadFloats(*out.audio), proctest::ReadFloats(*first));

        c.change(*second->GetFormat());
        out = element->GetNextBuffer();
        ASSERT_TRUE(out.audio);
        EXPECT_EQ(out.audio->GetCodecType(), CodecType::PCM32Float);
        EXPECT_EQ(out.audio->GetSampleFreq(), second->GetSampleFreq());
        EXPECT_EQ(out.audio->GetNumChans(), second->GetNumChans());
        EXPECT_EQ(out.audio->GetNumSamples(), second->GetNumSamples());
        EXPECT_EQ(proctest::ReadFloats(*out.audio), proctest::ReadFloats(*second));
    }
}

TEST(CopyConvertMediaProcessorTest, ABufferStillHeldIsNeverWrittenOver)
{
    // The element writes into its last buffer again only once its receiver
    // let go of it; a receiver that keeps a buffer keeps its contents.
    auto s = Stream(L"a");
    auto first = proctest::Pcm16Ramp(48000, 2, 480, 0, 7, -3000);
    auto second = FloatBuffer(48000, 2, 240, 480, [](uint64_t i, uint32_t c) { return (i + c) / 1000.0; });
    auto third = FloatBuffer(48000, 2, 480, 720, [](uint64_t i, uint32_t c) { return -(i + c) / 2000.0; });
    auto source = std::make_shared<ScriptedSource>(
        std::vector<MediaBuffer>{{first, {}, s}, {second, {}, s}, {third, {}, s}});
    auto element = CopyConvertMediaProcessor::Create();
    ASSERT_EQ(element->SetOutputAudioCodecType(CodecType::PCM32FloatP, s), CodecType::PCM32FloatP);
    element->SetSource(source);

    MediaBuffer kept = element->GetNextBuffer();
    ASSERT_TRUE(kept.audio);
    const std::vector<float> keptValues = proctest::ReadFloats(*kept.audio);
    const media::AudioBuffer* keptBuffer = kept.audio.Get();
    MediaBuffer next = element->GetNextBuffer();
    ASSERT_TRUE(next.audio);
    EXPECT_NE(next.audio.Get(), keptBuffer);
    EXPECT_EQ(proctest::ReadFloats(*kept.audio), keptValues);
    EXPECT_EQ(kept.audio->GetNumSamples(), 480u);
    EXPECT_EQ(next.audio->GetNumSamples(), 240u);
    EXPECT_EQ(next.audio->GetPosition().Get(), 480);
    EXPECT_EQ(proctest::ReadFloats(*next.audio), proctest::ReadFloats(*second));

    // Let go: the next buffer may reuse the memory, and reads as a new one.
    const media::AudioBuffer* released = next.audio.Get();
    next = MediaBuffer();
    MediaBuffer last = element->GetNextBuffer();
    ASSERT_TRUE(last.audio);
    EXPECT_EQ(last.audio.Get(), released);
    EXPECT_EQ(last.audio->GetNumSamples(), 480u);
    EXPECT_EQ(last.audio->GetPosition().Get(), 720);
    EXPECT_EQ(proctest::ReadFloats(*last.audio), proctest::ReadFloats(*third));
    EXPECT_EQ(proctest::ReadFloats(*kept.audio), keptValues);
}

TEST(CopyConvertMediaProcessorTest, AReceiverKeepingTheLastBlockGetsTwoBuffersInTurn)
{
    // As the media file pulls: the block delivered last is still held while
    // the next is made, the one before has been let go of.
    auto s = Stream(L"a");
    std::vector<MediaBuffer> script;
    for (int k = 0; k < 6; ++k)
        script.push_back({proctest::Pcm16Ramp(48000, 2, 480, k * 480, 7, -3000), {}, s});
    auto element = CopyConvertMediaProcessor::Create();
    ASSERT_EQ(element->SetOutputAudioCodecType(CodecType::PCM32Float, s), CodecType::PCM32Float);
    element->SetSource(std::make_shared<ScriptedSource>(script));

    std::vector<const media::AudioBuffer*> buffers;
    MediaBuffer last;
    for (int k = 0; k < 6; ++k)
    {
        MediaBuffer next = element->GetNextBuffer();
        ASSERT_TRUE(next.audio);
        EXPECT_TRUE(!last.audio || next.audio.Get() != last.audio.Get()) << k;
        EXPECT_EQ(next.audio->GetPosition().Get(), k * 480);
        EXPECT_EQ(proctest::ReadFloats(*next.audio), proctest::ReadFloats(*script[static_cast<size_t>(k)].audio));
        buffers.push_back(next.audio.Get());
        last = next;
    }
    for (size_t k = 2; k < buffers.size(); ++k)
        EXPECT_EQ(buffers[k], buffers[k - 2]) << k;
}

TEST(CopyConvertMediaProcessorTest, BindingPassThroughAndRefusals)
{
    auto a = Stream(L"a");
    auto b = Stream(L"b");
    auto other = proctest::Pcm16Ramp(8000, 1, 10, 0, 7, -3000);
    auto noStream = proctest::Pcm16Ramp(8000, 1, 10, 0, 7, -3000);
    auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
        {proctest::Pcm16Ramp(8000, 1, 10, 0, 7, -3000), {}, a}, {other, {}, b}, {noStream, {}, nullptr}});
    auto element = CopyConvertMediaProcessor::Create();
    EXPECT_TRUE(element->GetNextBuffer().IsEmpty());
    EXPECT_EQ(element->SetBufferLength(10, a), media::SampleCounter(0));
    // Coded types are refused and the previous type stays.
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::MP3, a), CodecType::Undefined);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::Undefined);  // unbound
    element->SetSource(source);
    EXPECT_EQ(element->SetBufferLength(10, a), media::SampleCounter(11));

    // The first audio buffer binds the element to a copy of its stream.
    MediaBuffer out = element->GetNextBuffer();
    ASSERT_TRUE(out.audio);
    EXPECT_EQ(out.audio->GetCodecType(), CodecType::PCM32Float);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::PCM32Float);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::PCM16Fixed, b), CodecType::Undefined);
    EXPECT_EQ(element->GetNextBuffer().audio.Get(), other.Get());
    EXPECT_EQ(element->GetNextBuffer().audio.Get(), noStream.Get());
    EXPECT_TRUE(element->GetNextBuffer().IsEmpty());

    element->Reset();
    EXPECT_EQ(element->GetSource(), nullptr);
    EXPECT_EQ(element->SetOutputAudioCodecType(CodecType::Undefined, a), CodecType::Undefined);
}
// The preroller and the copy-convert element filling one buffer pull after
// pull give what they return by value: the same blocks, streams and times,
// and nothing left of what the buffer held (audio of another stream, video).
TEST(CopyConvertMediaProcessorTest, AFilledBufferGetsWhatReturnedBuffersGet)
{
    const auto chain = []
    {
        auto a = Stream(L"a");
        media::AudioBufferHandle noFormat(new media::AudioBuffer());
        noFormat->SetPosition(media::SampleCounter(300));
        // Blocks before the preroll position, one across it, one of another
        // stream, one with no format (goes out without its audio), one more.
        auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
            {proctest::Pcm16Ramp(8000, 2, 100, 0, 3, 1), {}, a},
            {proctest::Pcm16Ramp(8000, 2, 100, 100, 5, -2), {}, a},
            {proctest::Pcm16Ramp(8000, 1, 30, 0, 7, 9), {}, Stream(L"b")},
            {noFormat, {}, a},
            {proctest::Pcm16Ramp(8000, 2, 100, 400, 11, 4), {}, a}});
        auto preroller = media::AudioPcmPreroller::Create();
        preroller->SetSource(source);
        preroller->SetStream(a, media::MediaType::Audio);
        preroller->SetPrerollPosition(150);
        auto element = CopyConvertMediaProcessor::Create();
        element->SetSource(preroller);
        return element;
    };
    const auto returned = chain();
    const auto filled = chain();
    MediaBuffer reused{proctest::Pcm16Ramp(8000, 1, 10, 777, 1, 0),
                       media::VideoBufferHandle::Allocate(
                           std::make_shared<media::VideoFormat>(media::VideoCodecType::RGB24, Fraction{1, 25}, 4, 4),
                           media::kVideoAllocRawFrame),
                       Stream(L"stale")};
    ASSERT_TRUE(reused.video);
    std::vector<std::wstring> kinds;
    for (int pull = 0; pull < 5; ++pull)
    {
        SCOPED_TRACE(pull);
        const MediaBuffer expected = returned->GetNextBuffer();
        filled->GetNextBufferInto(reused);
        EXPECT_FALSE(reused.video);
        EXPECT_EQ(media::GetStreamName(reused.stream), media::GetStreamName(expected.stream));
        ASSERT_EQ(static_cast<bool>(reused.audio), static_cast<bool>(expected.audio));
        kinds.push_back(expected.audio ? media::GetStreamName(expected.stream) : (expected.stream ? L"no audio" : L"empty"));
        if (!expected.audio)
            continue;
        EXPECT_EQ(reused.audio->GetCodecType(), expected.audio->GetCodecType());
        EXPECT_EQ(reused.audio->GetPosition(), expected.audio->GetPosition());
        EXPECT_EQ(proctest::ReadFloats(*reused.audio), proctest::ReadFloats(*expected.audio));
    }
    EXPECT_EQ(kinds, (std::vector<std::wstring>{L"a", L"b", L"no audio", L"a", L"empty"}));
}
} // namespace
