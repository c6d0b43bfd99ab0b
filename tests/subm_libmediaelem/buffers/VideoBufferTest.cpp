// Video buffers and their handles: allocation by kind with good and bad
// formats, 32-byte-aligned memory, the live-buffer usage counter returning
// to its baseline, format changes, frame positions and copying frames.

#include "buffers/BufferPools.h"
#include "buffers/VideoBuffer.h"
#include "buffers/VideoBufferHandle.h"

#include "formats/LibraryInitTerm.h"
#include "formats/StaticTables.h"
#include "formats/VideoFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::VideoBuffer;
using media::VideoBufferHandle;
using media::VideoCodecType;
using media::VideoFormat;

constexpr Fraction k25Hz{1, 25};

std::shared_ptr<VideoFormat> Format(VideoCodecType type, uint32_t width, uint32_t height, Fraction rate = k25Hz)
{
    return std::make_shared<VideoFormat>(type, rate, width, height);
}

bool IsAligned(const void* data)
{
    return reinterpret_cast<uintptr_t>(data) % media::AlignedMemoryBuffer::kAlignment == 0;
}

// Like the audio pool, the video pool is built and cleared with the
// library's static tables.
TEST(VideoBufferPool, LivesWithTheStaticTables)
{
    {
        const media::impl::LibraryInitTerm tables;
        EXPECT_NE(media::impl::GetVideoBufferPool(), nullptr);
    }
    if (!media::AreStaticTablesBuilt())
    {
        EXPECT_EQ(media::impl::GetVideoBufferPool(), nullptr);
    }
}

TEST(VideoBufferHandle, AllocationByKind)
{
    const auto raw = Format(VideoCodecType::YUV420P, 641, 479); // rounded to 642 x 480: 462240 bytes
    const auto rgb = Format(VideoCodecType::BGR24, 3, 1);
    const auto coded = Format(VideoCodecType::H264AVC, 1920, 1080);
    const auto noRate = Format(VideoCodecType::YUV420P, 640, 480, Fraction{});
    const auto noSize = Format(VideoCodecType::YUV420P, 0, 480);
    const auto noRaster = Format(VideoCodecType::BGRA32, UINT32_MAX, UINT32_MAX);
    // A raster that fits the fields (2^64 - 2^32 bytes) but not in memory.
    const auto enormous = Format(VideoCodecType::RGBA32, UINT32_MAX, 0x40000000u);
    ASSERT_NE(enormous->GetFrameBytes(), 0u);

    struct Case
    {
        std::string name;
        std::shared_ptr<VideoFormat> format;
        uint32_t kind;
        bool hasBuffer;
        uint64_t bytes = 0;
    };
    const std::vector<Case> cases = {
        {"whole raw frame", raw, media::kVideoAllocRawFrame, true, 462240},
        {"whole packed frame of 9 bytes", rgb, media::kVideoAllocRawFrame, true, 9},
        {"empty raw frame", raw, media::kVideoAllocRawEmpty, true, 0},
        {"coded frame", coded, media::kVideoAllocCoded, true, 0},
        {"coded kind with a raw format", raw, media::kVideoAllocCoded, false},
        {"raw kinds with a coded format", coded, media::kVideoAllocRawEmpty, false},
        {"whole frame of a coded format", coded, media::kVideoAllocRawFrame, false},
        {"other kind, raw", raw, 0, true, 0},
        {"other kind, coded", coded, 4, true, 0},
        {"null format", nullptr, media::kVideoAllocRawEmpty, false},
        {"null format, other kind", nullptr, 0, false},
        {"format without frame rate", noRate, media::kVideoAllocRawFrame, false},
        {"format without frame rate, other kind", noRate, 0, false},
        {"format without size", noSize, media::kVideoAllocRawEmpty, false},
        {"whole frame without a raster", noRaster, media::kVideoAllocRawFrame, false},
        {"empty frame without a raster", noRaster, media::kVideoAllocRawEmpty, true, 0},
        {"whole frame beyond memory", enormous, media::kVideoAllocRawFrame, false},
    };

    const int32_t baseline = VideoBuffer::GetLiveCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            const VideoBufferHandle handle = VideoBufferHandle::Allocate(c.format, c.kind);
            ASSERT_EQ(static_cast<bool>(handle), c.hasBuffer);
            EXPECT_EQ(VideoBuffer::GetLiveCount(), baseline + (c.hasBuffer ? 1 : 0));
            if (!c.hasBuffer)
                continue;
            EXPECT_EQ(handle->GetFormat(), c.format);
            EXPECT_EQ(handle->GetSizeBytes(), c.bytes);
            ASSERT_NE(handle->GetMemory(), nullptr);
            EXPECT_GE(handle->GetMemory()->GetCapacity(), c.bytes);
            if (c.bytes != 0)
            {
                ASSERT_NE(handle->GetData(), nullptr);
                EXPECT_TRUE(IsAligned(handle->GetData()));
                // The whole frame is writable.
                std::memset(handle->GetData(), 0x5A, c.bytes);
            }
            EXPECT_EQ(handle->GetPosition().ticks, 0);
            EXPECT_EQ(handle->GetPosition().timeBase.numerator, c.format->GetFrameRate().numerator);
            EXPECT_EQ(handle->GetPosition().timeBase.denominator, c.format->GetFrameRate().denominator);
        }
        EXPECT_EQ(VideoBuffer::GetLiveCount(), baseline);
    }
}

TEST(VideoBufferHandle, SharedOwnershipAndTables)
{
    const int32_t baseline = VideoBuffer::GetLiveCount();
    {
        VideoBufferHandle empty;
        EXPECT_FALSE(empty);
        EXPECT_EQ(empty.UseCount(), 0);
        EXPECT_TRUE(media::AreStaticTablesBuilt());

        VideoBufferHandle first =
            VideoBufferHandle::Allocate(Format(VideoCodecType::RGB24, 4, 4), media::kVideoAllocRawFrame);
        ASSERT_TRUE(first);
        VideoBufferHandle copy = first;
        EXPECT_EQ(copy.Get(), first.Get());
        EXPECT_EQ(first.UseCount(), 2);
        VideoBufferHandle moved = std::move(copy);
        EXPECT_EQ(moved.Get(), first.Get());
        EXPECT_EQ(first.UseCount(), 2);
        first.Reset();
        EXPECT_EQ(VideoBuffer::GetLiveCount(), baseline + 1);
        moved.Reset();
        EXPECT_EQ(VideoBuffer::GetLiveCount(), baseline);

        VideoBufferHandle adopted(new VideoBuffer());
        EXPECT_EQ(VideoBuffer::GetLiveCount(), baseline + 1);
        EXPECT_EQ(adopted->GetMemory(), nullptr);
        EXPECT_EQ(adopted->GetSizeBytes(), 0u);
    }
    EXPECT_EQ(VideoBuffer::GetLiveCount(), baseline);
}

TEST(VideoBuffer, SetFormat)
{
    VideoBuffer buffer;
    // A bad format on a fresh buffer creates nothing.
    EXPECT_FALSE(buffer.SetFormat(nullptr));
    EXPECT_EQ(buffer.GetMemory(), nullptr);
    EXPECT_EQ(buffer.GetFormat(), nullptr);

    const auto first = Format(VideoCodecType::YUV420NV12, 640, 480, Fraction{1001, 30000});
    ASSERT_TRUE(buffer.SetFormat(first));
    ASSERT_NE(buffer.GetMemory(), nullptr);
    EXPECT_EQ(buffer.GetSizeBytes(), 0u);
    ASSERT_TRUE(buffer.SetSizeBytes(first->GetFrameBytes()));
    EXPECT_EQ(buffer.GetSizeBytes(), 460800u);
    EXPECT_TRUE(IsAligned(buffer.GetData()));
    buffer.SetPosition(30000);
    EXPECT_DOUBLE_EQ(buffer.GetPositionSeconds(), 1001.0);

    // A valid format replaces the old one and starts again at frame 0.
    const auto second = Format(VideoCodecType::RGB24, 2, 2, Fraction{1, 50});
    ASSERT_TRUE(buffer.SetFormat(second));
    EXPECT_EQ(buffer.GetFormat(), second);
    EXPECT_EQ(buffer.GetSizeBytes(), 0u);
    EXPECT_EQ(buffer.GetPosition().ticks, 0);
    EXPECT_EQ(buffer.GetPosition().timeBase.denominator, 50u);

    // Invalid formats keep the stored one but clear position and contents.
    for (const auto& bad : {std::shared_ptr<VideoFormat>(), Format(VideoCodecType::RGB24, 2, 2, Fraction{1, 0}),
                            Format(VideoCodecType::Undefined, 2, 2)})
    {
        ASSERT_TRUE(buffer.SetSizeBytes(12));
        buffer.SetPosition(7);
        EXPECT_FALSE(buffer.SetFormat(bad));
        EXPECT_EQ(buffer.GetFormat(), second);
        EXPECT_EQ(buffer.GetSizeBytes(), 0u);
        EXPECT_EQ(buffer.GetPosition().ticks, 0);
        EXPECT_EQ(buffer.GetPosition().timeBase.denominator, 0u);
    }
    EXPECT_FALSE(buffer.SetSizeBytes(UINT64_MAX));
    EXPECT_EQ(buffer.GetSizeBytes(), 0u);
}

TEST(VideoBuffer, EndPosition)
{
    struct Case
    {
        std::string name;
        Fraction timeBase;
        int64_t ticks;
        bool set;
    };
    const std::vector<Case> cases = {
        {"frame 0", k25Hz, 0, true},
        {"frame 99", Fraction{1001, 30000}, 99, true},
        {"negative frame", k25Hz, -1, true},
        {"no time base", Fraction{}, 5, false},
        {"no numerator", Fraction{0, 25}, 5, false},
        {"last frame number", k25Hz, std::numeric_limits<int64_t>::max(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VideoBuffer buffer;
        if (c.timeBase.numerator != 0 && c.timeBase.denominator != 0)
        {
            ASSERT_TRUE(buffer.SetFormat(Format(VideoCodecType::MPEG2, 16, 16, c.timeBase)));
        }
        buffer.SetPosition(c.ticks);
        const media::MediaTimestamp end = buffer.GetEndPosition();
        if (!c.set)
        {
            EXPECT_EQ(end.ticks, 0);
            EXPECT_EQ(end.timeBase.numerator, 0u);
            EXPECT_EQ(end.timeBase.denominator, 0u);
            continue;
        }
        EXPECT_EQ(end.ticks, c.ticks + 1);
        EXPECT_EQ(end.timeBase.numerator, c.timeBase.numerator);
        EXPECT_EQ(end.timeBase.denominator, c.timeBase.denominator);
        EXPECT_NEAR(end.ToSeconds() - buffer.GetPositionSeconds(), ToDouble(c.timeBase), 1e-9);
    }
}

TEST(VideoBuffer, CopyFrom)
{
    const auto vga = Format(VideoCodecType::YUV420P, 640, 480);
    const auto vgaAgain = Format(VideoCodecType::YUV420P, 640, 480, Fraction{1, 50});
    const auto qvga = Format(VideoCodecType::YUV420P, 320, 240);
    const auto vgaRgb = Format(VideoCodecType::RGB24, 640, 480);
    const auto vgaNoRate = Format(VideoCodecType::YUV420P, 640, 480, Fraction{});

    auto filled = [](const std::shared_ptr<VideoFormat>& format, uint8_t byte, uint64_t bytes)
    {
        VideoBufferHandle handle = VideoBufferHandle::Allocate(format, 0);
        EXPECT_TRUE(handle);
        EXPECT_TRUE(handle->SetSizeBytes(bytes));
        std::memset(handle->GetData(), byte, bytes);
        return handle;
    };

    struct Case
    {
        std::string name;
        std::shared_ptr<VideoFormat> source;
        bool copies;
    };
    const std::vector<Case> cases = {
        {"same type and size", vga, true},
        {"same type and size, other rate", vgaAgain, true},
        {"other size", qvga, false},
        {"other pixel format", vgaRgb, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VideoBufferHandle target = filled(vga, 0x11, 100);
        const VideoBufferHandle source = filled(c.source, 0x22, 3000);
        EXPECT_EQ(target->CopyFrom(*source), c.copies);
        const uint64_t size = c.copies ? 3000 : 100;
        ASSERT_EQ(target->GetSizeBytes(), size);
        const std::vector<uint8_t> expected(size, c.copies ? 0x22 : 0x11);
        EXPECT_EQ(std::memcmp(target->GetData(), expected.data(), size), 0);
        EXPECT_TRUE(IsAligned(target->GetData()));
        EXPECT_EQ(target->GetFormat(), vga);
    }

    // A format that is not valid compares as size 0 x 0; a buffer without a
    // format as type 0.
    VideoBuffer invalidTarget;
    ASSERT_TRUE(invalidTarget.SetFormat(vga));
    VideoBuffer invalidSource;
    ASSERT_FALSE(invalidSource.SetFormat(vgaNoRate));
    EXPECT_FALSE(invalidTarget.CopyFrom(invalidSource));
    VideoBuffer bare;
    VideoBuffer bareSource;
    EXPECT_TRUE(bare.CopyFrom(bareSource));
    EXPECT_EQ(bare.GetSizeBytes(), 0u);

    // A source without memory empties the target (both without a format,
    // since setting a format always brings memory).
    VideoBuffer formatless;
    ASSERT_TRUE(formatless.SetSizeBytes(10));
    VideoBuffer memoryless;
    EXPECT_TRUE(formatless.CopyFrom(memoryless));
    EXPECT_EQ(formatless.GetSizeBytes(), 0u);
    // A buffer with a format never matches one without.
    VideoBufferHandle target = filled(vga, 0x11, 100);
    EXPECT_FALSE(target->CopyFrom(memoryless));
    EXPECT_EQ(target->GetSizeBytes(), 100u);

    // Copying onto itself keeps the bytes.
    EXPECT_TRUE(target->CopyFrom(*target));
    EXPECT_EQ(target->GetSizeBytes(), 100u);
    EXPECT_EQ(target->GetData()[99], 0x11);
}
} // namespace
