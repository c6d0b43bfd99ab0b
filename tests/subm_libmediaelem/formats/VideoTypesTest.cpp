// Video enumerations: names both ways, the codec-type predicates, the
// fall-backs without the library's tables, and the pixel-format descriptor
// table with the invariants every raw format must keep.

#include "formats/VideoTypes.h"
#include "formats/LibraryInitTerm.h"
#include "formats/StaticTables.h"
#include "formats/VideoPixelFormats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using media::ChromaSubsampling;
using media::ColorSpace;
using media::PixelComponent;
using media::VideoCodecType;
using media::VideoComponentLayout;

VideoCodecType VideoTypeOf(uint32_t value)
{
    return static_cast<VideoCodecType>(value);
}

class VideoNames : public ::testing::Test
{
protected:
    media::impl::LibraryInitTerm m_tables;
};

TEST_F(VideoNames, CodecTypeNamesBothWays)
{
    const std::vector<std::wstring> names = {
        L"Undefined",  L"BGR24",   L"RGB24",   L"BGRA32",  L"RGBA32",   L"YUV444P",
        L"YUYV422",    L"YUV422P", L"YUV420P", L"YUV411P", L"YUV410P",  L"YUV420NV12",
        L"YUV420NV21", L"MPEG2",   L"MPEG4P2", L"H264AVC", L"H265HEVC", L"VC_OTHER",
    };
    for (uint32_t value = 0; value < names.size(); ++value)
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(media::VideoCodecTypeToString(VideoTypeOf(value)), names[value]);
        EXPECT_EQ(media::VideoCodecTypeFromString(names[value]), VideoTypeOf(value));
    }
    EXPECT_EQ(media::VideoCodecTypeToString(VideoTypeOf(18)), L"");
    EXPECT_EQ(media::VideoCodecTypeToString(VideoTypeOf(UINT32_MAX)), L"");
    const std::vector<std::wstring> noNames = {L"h264avc", L"H264AVC ", L"", L"15", L"H264", L"YUV420NV1"};
    for (const std::wstring& text : noNames)
        EXPECT_EQ(media::VideoCodecTypeFromString(text), VideoCodecType::Undefined) << text;
}

TEST_F(VideoNames, OtherEnumerationNames)
{
    const std::vector<std::wstring> spaces = {L"Undefined", L"RGB", L"BT_601",   L"BT_709",
                                              L"BT_2020",   L"FCC", L"SMPTE240", L"JPEG"};
    for (uint32_t value = 0; value < spaces.size(); ++value)
    {
        EXPECT_EQ(media::ColorSpaceToString(static_cast<ColorSpace>(value)), spaces[value]);
        EXPECT_EQ(media::ColorSpaceFromString(spaces[value]), static_cast<ColorSpace>(value));
    }
    EXPECT_EQ(media::ColorSpaceToString(static_cast<ColorSpace>(8)), L"");
    EXPECT_EQ(media::ColorSpaceFromString(L"bt_709"), ColorSpace::Undefined);

    const std::vector<std::wstring> subsampling = {L"Undefined", L"4:4:4", L"4:2:2", L"4:2:0", L"4:1:1", L"4:1:0"};
    for (uint32_t value = 0; value < subsampling.size(); ++value)
        EXPECT_EQ(media::ChromaSubsamplingToString(static_cast<ChromaSubsampling>(value)), subsampling[value]);
    EXPECT_EQ(media::ChromaSubsamplingToString(static_cast<ChromaSubsampling>(6)), L"");

    const std::vector<std::wstring> layouts = {L"Unused", L"Single", L"TwoLines", L"Planar"};
    for (uint32_t value = 0; value < layouts.size(); ++value)
        EXPECT_EQ(media::VideoComponentLayoutToString(static_cast<VideoComponentLayout>(value)), layouts[value]);
    EXPECT_EQ(media::VideoComponentLayoutToString(static_cast<VideoComponentLayout>(4)), L"");

    const std::vector<std::wstring> components = {L"Unused", L"A", L"Y", L"Cb", L"Cr",  L"CbCr",
                                                  L"YCbCrY", L"R", L"G", L"B",  L"RGB", L"RGBA"};
    for (uint32_t value = 0; value < components.size(); ++value)
        EXPECT_EQ(media::PixelComponentToString(static_cast<PixelComponent>(value)), components[value]);
    EXPECT_EQ(media::PixelComponentToString(static_cast<PixelComponent>(12)), L"");
}

TEST(VideoCodecTypePredicates, RangesOfEveryKind)
{
    struct Case
    {
        uint32_t value;
        bool valid, raw, rgb, yuv, coded;
    };
    const Case cases[] = {
        {0, false, false, false, false, false},
        {1, true, true, true, false, false},
        {4, true, true, true, false, false},
        {5, true, true, false, true, false},
        {12, true, true, false, true, false},
        {13, true, false, false, false, true},
        {17, true, false, false, false, true},
        {18, false, false, false, false, false},
        {UINT32_MAX, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(media::IsValidVideoCodecType(VideoTypeOf(c.value)), c.valid);
        EXPECT_EQ(media::IsRawVideoCodecType(VideoTypeOf(c.value)), c.raw);
        EXPECT_EQ(media::IsRgbVideoCodecType(VideoTypeOf(c.value)), c.rgb);
        EXPECT_EQ(media::IsYuvVideoCodecType(VideoTypeOf(c.value)), c.yuv);
        EXPECT_EQ(media::IsCodedVideoCodecType(VideoTypeOf(c.value)), c.coded);
    }
}

TEST(VideoNamesNoTables, LookupsFallBackWhileTheTablesAreNotBuilt)
{
    if (media::AreStaticTablesBuilt())
        GTEST_SKIP() << "a unit of this program holds the tables for its lifetime";
    EXPECT_EQ(media::VideoCodecTypeToString(VideoCodecType::H264AVC), L"Undefined");
    EXPECT_EQ(media::ColorSpaceToString(ColorSpace::JPEG), L"Undefined");
    EXPECT_EQ(media::ChromaSubsamplingToString(ChromaSubsampling::S420), L"Undefined");
    EXPECT_EQ(media::VideoComponentLayoutToString(VideoComponentLayout::Planar), L"Unused");
    EXPECT_EQ(media::VideoCodecTypeFromString(L"H264AVC"), VideoCodecType::Undefined);
    EXPECT_EQ(media::ColorSpaceFromString(L"JPEG"), ColorSpace::Undefined);
    {
        media::impl::LibraryInitTerm holder;
        EXPECT_EQ(media::VideoCodecTypeFromString(L"H264AVC"), VideoCodecType::H264AVC);
    }
    EXPECT_EQ(media::VideoCodecTypeFromString(L"H264AVC"), VideoCodecType::Undefined);
}

// One row per raw format, written out from the memory layouts the formats
// are known by: packed RGB, three planes, packed 4:2:2 pairs, semi-planar.
struct PlaneRow
{
    PixelComponent content;
    uint32_t bytesPerUnit, unitWidth, unitHeight;
};
struct ComponentRow
{
    PixelComponent component;
    uint32_t plane, offset, size;
};
struct DescriptorRow
{
    VideoCodecType type;
    ChromaSubsampling subsampling;
    VideoComponentLayout layout;
    std::vector<PlaneRow> planes;
    std::vector<ComponentRow> components;
};

TEST(PixelFormatDescriptors, TableOfRawFormats)
{
    using C = PixelComponent;
    using S = ChromaSubsampling;
    using L = VideoComponentLayout;
    const std::vector<PlaneRow> yuv444 = {{C::Y, 1, 1, 1}, {C::Cb, 1, 1, 1}, {C::Cr, 1, 1, 1}};
    const std::vector<ComponentRow> threePlanes = {{C::Y, 0, 0, 1}, {C::Cb, 1, 0, 1}, {C::Cr, 2, 0, 1}};
    const std::vector<DescriptorRow> rows = {
        {VideoCodecType::BGR24,
         S::Undefined,
         L::Single,
         {{C::RGB, 3, 1, 1}},
         {{C::B, 0, 0, 1}, {C::G, 0, 1, 1}, {C::R, 0, 2, 1}}},
        {VideoCodecType::RGB24,
         S::Undefined,
         L::Single,
         {{C::RGB, 3, 1, 1}},
         {{C::R, 0, 0, 1}, {C::G, 0, 1, 1}, {C::B, 0, 2, 1}}},
        {VideoCodecType::BGRA32,
         S::Undefined,
         L::Single,
         {{C::RGB, 4, 1, 1}},
         {{C::B, 0, 0, 1}, {C::G, 0, 1, 1}, {C::R, 0, 2, 1}, {C::A, 0, 3, 1}}},
        {VideoCodecType::RGBA32,
         S::Undefined,
         L::Single,
         {{C::RGB, 4, 1, 1}},
         {{C::R, 0, 0, 1}, {C::G, 0, 1, 1}, {C::B, 0, 2, 1}, {C::A, 0, 3, 1}}},
        {VideoCodecType::YUV444P, S::S444, L::Planar, yuv444, threePlanes},
        {VideoCodecType::YUYV422, S::S422, L::Single, {{C::YCbCrY, 4, 2, 1}}, {{C::YCbCrY, 0, 0, 4}}},
        {VideoCodecType::YUV422P,
         S::S422,
         L::Planar,
         {{C::Y, 1, 1, 1}, {C::Cb, 1, 2, 1}, {C::Cr, 1, 2, 1}},
         threePlanes},
        {VideoCodecType::YUV420P,
         S::S420,
         L::Planar,
         {{C::Y, 1, 1, 1}, {C::Cb, 1, 2, 2}, {C::Cr, 1, 2, 2}},
         threePlanes},
        {VideoCodecType::YUV411P,
         S::S411,
         L::Planar,
         {{C::Y, 1, 1, 1}, {C::Cb, 1, 4, 1}, {C::Cr, 1, 4, 1}},
         threePlanes},
        {VideoCodecType::YUV410P,
         S::S410,
         L::Planar,
         {{C::Y, 1, 1, 1}, {C::Cb, 1, 4, 2}, {C::Cr, 1, 4, 2}},
         threePlanes},
        {VideoCodecType::YUV420NV12,
         S::S420,
         L::Planar,
         {{C::Y, 1, 1, 1}, {C::CbCr, 2, 2, 2}},
         {{C::Y, 0, 0, 1}, {C::Cb, 1, 0, 1}, {C::Cr, 1, 1, 1}}},
        {VideoCodecType::YUV420NV21,
         S::S420,
         L::Planar,
         {{C::Y, 1, 1, 1}, {C::CbCr, 2, 2, 2}},
         {{C::Y, 0, 0, 1}, {C::Cb, 1, 1, 1}, {C::Cr, 1, 0, 1}}},
    };
    for (const DescriptorRow& row : rows)
    {
        SCOPED_TRACE(static_cast<uint32_t>(row.type));
        const media::PixelFormatDescriptor& d = media::GetPixelFormatDescriptor(row.type);
        EXPECT_EQ(d.ChromaSubsampling, row.subsampling);
        EXPECT_EQ(d.ComponentLayout, row.layout);
        ASSERT_EQ(d.PlaneCount, row.planes.size());
        ASSERT_EQ(d.ComponentCount, row.components.size());
        for (uint32_t p = 0; p < media::PixelFormatDescriptor::kMaxPlanes; ++p)
        {
            const media::PixelPlaneDescriptor& plane = d.Planes[p];
            if (p >= d.PlaneCount)
            {
                EXPECT_EQ(plane.BytesPerUnit, 0u) << "unused plane " << p;
                continue;
            }
            EXPECT_EQ(plane.Content, row.planes[p].content) << p;
            EXPECT_EQ(plane.BytesPerUnit, row.planes[p].bytesPerUnit) << p;
            EXPECT_EQ(plane.UnitWidth, row.planes[p].unitWidth) << p;
            EXPECT_EQ(plane.UnitHeight, row.planes[p].unitHeight) << p;
            EXPECT_EQ(plane.LineAlignment, 1u) << p;
        }
        for (uint32_t c = 0; c < d.ComponentCount; ++c)
        {
            const media::PixelComponentDescriptor& component = d.Components[c];
            EXPECT_EQ(component.Component, row.components[c].component) << c;
            EXPECT_EQ(component.Plane, row.components[c].plane) << c;
            EXPECT_EQ(component.ByteOffset, row.components[c].offset) << c;
            EXPECT_EQ(component.ByteSize, row.components[c].size) << c;
            // Every component lies inside a unit of a plane in use.
            ASSERT_LT(component.Plane, d.PlaneCount) << c;
            EXPECT_LE(component.ByteOffset + component.ByteSize, d.Planes[component.Plane].BytesPerUnit) << c;
        }
    }
}

TEST(PixelFormatDescriptors, FormatsWithoutRasterGetTheZeroDescriptor)
{
    for (const uint32_t value : {0u, 13u, 15u, 17u, 18u, 200u, UINT32_MAX})
    {
        SCOPED_TRACE(value);
        const media::PixelFormatDescriptor& d = media::GetPixelFormatDescriptor(VideoTypeOf(value));
        EXPECT_EQ(d.PlaneCount, 0u);
        EXPECT_EQ(d.ComponentCount, 0u);
        EXPECT_EQ(d.ChromaSubsampling, ChromaSubsampling::Undefined);
        EXPECT_EQ(d.ComponentLayout, VideoComponentLayout::Unused);
        for (const auto& plane : d.Planes)
            EXPECT_EQ(plane.BytesPerUnit + plane.UnitWidth + plane.UnitHeight + plane.LineAlignment, 0u);
        for (const auto& component : d.Components)
            EXPECT_EQ(component.ByteSize, 0u);
    }
}
} // namespace
