// The conversion the copy-convert element runs on every block: into a
// reused spare, handed to the handle that held the source, with the same
// samples and position as a fresh converted copy; refusals leave the
// handle as it was.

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
} // namespace
