// The conversion the copy-convert element runs on every block: into a
// reused spare, handed to the handle that held the source, with the same
// samples and position as a fresh converted copy; refusals leave the
// handle as it was. The plan made once per pair of formats gives the bits
// of the general copy for every pair of PCM types, and goes the general way
// for formats it was not made for.

#include "processors/PcmConvert.h"

#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using media::AudioBufferHandle;
using media::CodecType;

TEST(PcmConvertTest, ConvertedCopyIntoTheSourcesHandleEqualsAFreshCopy)
{
    const std::vector<CodecType> targets = {CodecType::PCM32Float, CodecType::PCM32FloatP, CodecType::PCM24Fixed};
    for (CodecType target : targets)
    {
        SCOPED_TRACE(static_cast<int>(target));
        const auto format = proctest::Format(target, 48000, 2);
        AudioBufferHandle spares[2];
        AudioBufferHandle handle = proctest::Pcm16Ramp(48000, 2, 300, 4800, 13, -20000);
        const AudioBufferHandle source = handle; // the source's other holder
        const AudioBufferHandle expected = media::ConvertedCopy(format, *source);
        ASSERT_TRUE(expected);

        ASSERT_TRUE(media::ConvertedCopyInto(handle, format, *handle, spares));
        EXPECT_EQ(handle.Get(), spares[1].Get());
        EXPECT_EQ(handle.UseCount(), 2); // the spare and the receiver
        EXPECT_EQ(source.UseCount(), 1); // let go of by the handle that held it
        EXPECT_EQ(handle->GetCodecType(), target);
        EXPECT_EQ(handle->GetPosition().Get(), 4800);
        ASSERT_EQ(handle->GetSizeBytes(), expected->GetSizeBytes());
        EXPECT_EQ(std::memcmp(handle->GetData(), expected->GetData(), expected->GetSizeBytes()), 0);
    }
}

TEST(PcmConvertTest, ConvertedCopyIntoRefusesAndLeavesTheHandle)
{
    struct Case
    {
        const char* label;
        std::shared_ptr<media::AudioFormat> format;
        size_t spares;
    };
    const Case cases[] = {
        {"channels differ", proctest::Format(CodecType::PCM32Float, 48000, 1), 2},
        {"frequency differs", proctest::Format(CodecType::PCM32Float, 44100, 2), 2},
        {"coded target", proctest::Format(CodecType::OPUS, 48000, 2), 2},
        {"no format", nullptr, 2},
        {"no spares", proctest::Format(CodecType::PCM32Float, 48000, 2), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        AudioBufferHandle spares[2];
        AudioBufferHandle handle = proctest::Pcm16Ramp(48000, 2, 50, 7, 13, -20000);
        media::AudioBuffer* const before = handle.Get();
        EXPECT_FALSE(media::ConvertedCopyInto(handle, c.format, *handle, std::span(spares, c.spares)));
        EXPECT_EQ(handle.Get(), before);
        EXPECT_EQ(handle->GetCodecType(), CodecType::PCM16Fixed);
        EXPECT_EQ(handle->GetPosition().Get(), 7);
    }
}
// Every PCM codec type (1 to 22).
std::vector<CodecType> PcmConvertAllPcmTypes()
{
    std::vector<CodecType> types;
    for (uint32_t t = static_cast<uint32_t>(CodecType::PCM8FixedU); t <= static_cast<uint32_t>(CodecType::PCM64FloatPM);
         ++t)
        types.push_back(static_cast<CodecType>(t));
    return types;
}

// `frames` samples per channel of `type`, converted from a float ramp that
// crosses zero and reaches both ends of the range.
AudioBufferHandle PcmConvertRamp(CodecType type, uint32_t channels, uint64_t frames, int64_t position)
{
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(samples.size());
    AudioBufferHandle audio =
        AudioBufferHandle::Allocate(proctest::Format(type, 48000, channels), static_cast<int64_t>(frames));
    EXPECT_TRUE(audio);
    if (frames != 0)
    {
        EXPECT_EQ(audio->AssignFromFloat(samples.data(), static_cast<int64_t>(frames), channels, false).Get(),
                  static_cast<int64_t>(frames));
    }
    audio->SetPosition(position);
    return audio;
}

TEST(PcmConvertTest, APlanGivesTheBitsOfTheGeneralCopyForEveryPairOfTypes)
{
    // Pairs of the same layout go through the plan's kernel, the others
    // (planar and interleaved of several channels) the general way; both
    // must give what a fresh converted copy holds. One channel is either
    // layout; no samples is a block too.
    struct Shape
    {
        uint32_t channels;
        uint64_t frames;
    };
    const Shape shapes[] = {{1, 37}, {3, 37}, {2, 0}};
    for (const Shape& shape : shapes)
        for (CodecType from : PcmConvertAllPcmTypes())
            for (CodecType to : PcmConvertAllPcmTypes())
            {
                SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(from) << " to "
                                                << static_cast<int>(to) << ", " << shape.channels << " channels, "
                                                << shape.frames << " frames");
                const auto target = proctest::Format(to, 48000, shape.channels);
                AudioBufferHandle handle = PcmConvertRamp(from, shape.channels, shape.frames, 1234);
                const AudioBufferHandle expected = media::ConvertedCopy(target, *handle);
                ASSERT_TRUE(expected);
                const media::PcmCopyPlan plan(*handle->GetFormat(), *target);
                ASSERT_TRUE(plan.IsFor(*handle->GetFormat(), *target));
                AudioBufferHandle spares[2];
                ASSERT_TRUE(plan.ConvertedCopyInto(handle, target, *handle, spares));
                EXPECT_EQ(handle.Get(), spares[1].Get());
                EXPECT_EQ(handle->GetFormat(), target);
                EXPECT_EQ(handle->GetPosition().Get(), 1234);
                ASSERT_EQ(handle->GetSizeBytes(), expected->GetSizeBytes());
                if (expected->GetSizeBytes() != 0)
                {
                    EXPECT_EQ(std::memcmp(handle->GetData(), expected->GetData(), expected->GetSizeBytes()), 0);
                }
            }
}

TEST(PcmConvertTest, APlanForOtherFormatsGoesTheGeneralWay)
{
    // A plan made for 16-bit stereo at 48 kHz, used on blocks whose format
    // differs in one respect (or was changed in place since): the result is
    // the general copy's, and a block the general copy refuses is refused.
    const auto planned = proctest::Format(CodecType::PCM16Fixed, 48000, 2);
    const auto target = proctest::Format(CodecType::PCM32Float, 48000, 2);
    const media::PcmCopyPlan plan(*planned, *target);
    struct Case
    {
        const char* label;
        CodecType type;
        uint32_t channels;
        uint32_t freq;
        bool converts;
    };
    const Case cases[] = {
        {"24-bit source", CodecType::PCM24Fixed, 2, 48000, true},
        {"planar source", CodecType::PCM16FixedP, 2, 48000, true},
        {"mono source", CodecType::PCM16Fixed, 1, 48000, false},
        {"other frequency", CodecType::PCM16Fixed, 2, 44100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        AudioBufferHandle handle = PcmConvertRamp(c.type, c.channels, 50, 7);
        handle->GetFormat()->SetSampleFreq(c.freq); // changed in place
        EXPECT_FALSE(plan.IsFor(*handle->GetFormat(), *target));
        const AudioBufferHandle expected = media::ConvertedCopy(target, *handle);
        AudioBufferHandle spares[2];
        media::AudioBuffer* const before = handle.Get();
        ASSERT_EQ(plan.ConvertedCopyInto(handle, target, *handle, spares), c.converts);
        if (!c.converts)
        {
            EXPECT_FALSE(expected);
            EXPECT_EQ(handle.Get(), before);
            continue;
        }
        ASSERT_TRUE(expected);
        ASSERT_EQ(handle->GetSizeBytes(), expected->GetSizeBytes());
        EXPECT_EQ(std::memcmp(handle->GetData(), expected->GetData(), expected->GetSizeBytes()), 0);
        EXPECT_EQ(handle->GetPosition().Get(), 7);
    }
}
} // namespace
