/*
 * Converts the video enumerations to text, turns codec type and colour space names back into
 * values, and sorts codec types into groups by number. The text functions pass a function-local
 * table to NameOr or ValueOf, which consult it only while the library's static tables are built;
 * otherwise they return a fallback. Callers therefore need a static table reference for meaningful
 * names. The group tests depend on the numbering alone and work at any time.
 */
#include "formats/VideoTypes.h"

#include "core/EnumStringMap.h"
#include "formats/StaticTables.h"

namespace media
{
namespace
{
// Constant once built, so any thread may read them; function-local so that
// a lookup during another unit's static initialisation finds them built.
const EnumStringMap<VideoCodecType>& VideoCodecTypeNames()
{
    // VideoFormat writes these texts to JSON as "CodecType" and reads them back, so changing one
    // affects data already saved.
    static const EnumStringMap<VideoCodecType> table{
        {VideoCodecType::Undefined, L"Undefined"},   {VideoCodecType::BGR24, L"BGR24"},
        {VideoCodecType::RGB24, L"RGB24"},           {VideoCodecType::BGRA32, L"BGRA32"},
        {VideoCodecType::RGBA32, L"RGBA32"},         {VideoCodecType::YUV444P, L"YUV444P"},
        {VideoCodecType::YUYV422, L"YUYV422"},       {VideoCodecType::YUV422P, L"YUV422P"},
        {VideoCodecType::YUV420P, L"YUV420P"},       {VideoCodecType::YUV411P, L"YUV411P"},
        {VideoCodecType::YUV410P, L"YUV410P"},       {VideoCodecType::YUV420NV12, L"YUV420NV12"},
        {VideoCodecType::YUV420NV21, L"YUV420NV21"}, {VideoCodecType::MPEG2, L"MPEG2"},
        {VideoCodecType::MPEG4P2, L"MPEG4P2"},       {VideoCodecType::H264AVC, L"H264AVC"},
        {VideoCodecType::H265HEVC, L"H265HEVC"},     {VideoCodecType::VC_OTHER, L"VC_OTHER"},
    };
    return table;
}

const EnumStringMap<ColorSpace>& ColorSpaceNames()
{
    // Also the texts of the "ColorsSp" member in a video format's JSON.
    static const EnumStringMap<ColorSpace> table{
        {ColorSpace::Undefined, L"Undefined"}, {ColorSpace::RGB, L"RGB"},         {ColorSpace::BT_601, L"BT_601"},
        {ColorSpace::BT_709, L"BT_709"},       {ColorSpace::BT_2020, L"BT_2020"}, {ColorSpace::FCC, L"FCC"},
        {ColorSpace::SMPTE240, L"SMPTE240"},   {ColorSpace::JPEG, L"JPEG"},
    };
    return table;
}

const EnumStringMap<ChromaSubsampling>& ChromaSubsamplingNames()
{
    // Used for output only: no function here turns these texts back into a value.
    static const EnumStringMap<ChromaSubsampling> table{
        {ChromaSubsampling::Undefined, L"Undefined"}, {ChromaSubsampling::S444, L"4:4:4"},
        {ChromaSubsampling::S422, L"4:2:2"},          {ChromaSubsampling::S420, L"4:2:0"},
        {ChromaSubsampling::S411, L"4:1:1"},          {ChromaSubsampling::S410, L"4:1:0"},
    };
    return table;
}

const EnumStringMap<VideoComponentLayout>& VideoComponentLayoutNames()
{
    static const EnumStringMap<VideoComponentLayout> table{
        {VideoComponentLayout::Unused, L"Unused"},
        {VideoComponentLayout::Single, L"Single"},
        {VideoComponentLayout::TwoLines, L"TwoLines"},
        {VideoComponentLayout::Planar, L"Planar"},
    };
    return table;
}

const EnumStringMap<PixelComponent>& PixelComponentNames()
{
    static const EnumStringMap<PixelComponent> table{
        {PixelComponent::Unused, L"Unused"}, {PixelComponent::A, L"A"},     {PixelComponent::Y, L"Y"},
        {PixelComponent::Cb, L"Cb"},         {PixelComponent::Cr, L"Cr"},   {PixelComponent::CbCr, L"CbCr"},
        {PixelComponent::YCbCrY, L"YCbCrY"}, {PixelComponent::R, L"R"},     {PixelComponent::G, L"G"},
        {PixelComponent::B, L"B"},           {PixelComponent::RGB, L"RGB"}, {PixelComponent::RGBA, L"RGBA"},
    };
    return table;
}

// The caller's argument has already constructed `table` by the time of the check, which asks about
// the library's shared tables, not this one. `notBuilt` is "Undefined" or "Unused", according to
// the enumeration.
template <class E> std::wstring NameOr(const EnumStringMap<E>& table, E value, const wchar_t* notBuilt)
{
    if (!AreStaticTablesBuilt())
        return notBuilt;
    return table.ToStr(value);
}

// Unknown text and tables that are not built both give the zero value, so a caller cannot tell the
// two apart from the result.
template <class E> E ValueOf(const EnumStringMap<E>& table, std::wstring_view text)
{
    if (!AreStaticTablesBuilt())
        return E{};
    return table.FindEnum(text).value_or(E{});
}

// Unsigned, so a negative value would become a large number and fail the upper bounds below.
uint32_t Number(VideoCodecType t)
{
    return static_cast<uint32_t>(t);
}
} // namespace

bool IsValidVideoCodecType(VideoCodecType t)
{
    // Zero is Undefined and does not count as valid.
    return Number(t) >= 1 && Number(t) <= kMaxVideoCodecType;
}

bool IsRawVideoCodecType(VideoCodecType t)
{
    return Number(t) >= 1 && Number(t) <= kMaxRawVideoCodecType;
}

bool IsRgbVideoCodecType(VideoCodecType t)
{
    // The 4 here and the 5 in IsYuvVideoCodecType split the raw range 1 to 12 without gap or
    // overlap. A change to the numbering has to adjust both, and the descriptor table too.
    return Number(t) >= 1 && Number(t) <= 4;
}

bool IsYuvVideoCodecType(VideoCodecType t)
{
    return Number(t) >= 5 && Number(t) <= kMaxRawVideoCodecType;
}

bool IsCodedVideoCodecType(VideoCodecType t)
{
    // Begins right after the raw range: 12 is raw, 13 is coded, and 18 is neither.
    return Number(t) > kMaxRawVideoCodecType && Number(t) <= kMaxVideoCodecType;
}

std::wstring VideoCodecTypeToString(VideoCodecType t)
{
    return NameOr(VideoCodecTypeNames(), t, L"Undefined");
}

std::wstring ColorSpaceToString(ColorSpace c)
{
    return NameOr(ColorSpaceNames(), c, L"Undefined");
}

std::wstring ChromaSubsamplingToString(ChromaSubsampling s)
{
    return NameOr(ChromaSubsamplingNames(), s, L"Undefined");
}

std::wstring VideoComponentLayoutToString(VideoComponentLayout l)
{
    // This enumeration and PixelComponent name their empty value "Unused", hence the different
    // fallback.
    return NameOr(VideoComponentLayoutNames(), l, L"Unused");
}

std::wstring PixelComponentToString(PixelComponent c)
{
    return NameOr(PixelComponentNames(), c, L"Unused");
}

VideoCodecType VideoCodecTypeFromString(std::wstring_view text)
{
    // VideoFormat::FromJson relies on unknown text giving Undefined instead of an error.
    return ValueOf(VideoCodecTypeNames(), text);
}

ColorSpace ColorSpaceFromString(std::wstring_view text)
{
    return ValueOf(ColorSpaceNames(), text);
}
} // namespace media
