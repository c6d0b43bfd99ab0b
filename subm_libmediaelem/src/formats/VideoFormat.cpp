/*
 * Describes a video stream and, for raw pixel formats, works out how one frame is split into
 * planes. The value constructor, Set and FromJson store their input and finish with ComputeRaster,
 * which looks up the pixel format's descriptor, may round the stored size up and fills the plane
 * fields. The raster is thus derived from codec type and size, and code that changes either must
 * run ComputeRaster again. Text and JSON output show the size after rounding, and take their names
 * from lookups that work only while the static tables are built.
 */
#include "formats/VideoFormat.h"

#include <algorithm>
#include <iomanip>
#include <ios>
#include <limits>
#include <sstream>
#include <utility>

#include "formats/CodecParameters.h"
#include "formats/VideoPixelFormats.h"
#include "json/FractionJson.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace media
{
namespace
{
// No video codec has settings of its own: a format read with parameters
// carries this object, which only says that parameters were given.
class PlainVideoCodecParameters : public CodecParameters
{
public:
    std::shared_ptr<CodecParameters> Clone() const override
    {
        return std::make_shared<PlainVideoCodecParameters>(*this);
    }
};

// `value` rounded up to a multiple of `unit` (above 0); false when that
// does not fit in 32 bits.
bool RoundUp32(uint32_t value, uint32_t unit, uint32_t& rounded)
{
    // The sum is formed in 64 bits so that it cannot wrap: 4294967295 with unit 2 gives
    // 4294967296, which the check below rejects, while 1919 gives 1920.
    const uint64_t result = (uint64_t{value} + unit - 1) / unit * unit;
    if (result > std::numeric_limits<uint32_t>::max())
        return false;
    rounded = static_cast<uint32_t>(result);
    return true;
}

uint32_t DivideRoundingUp(uint32_t value, uint32_t divisor)
{
    // A divisor of 0 or 1 returns the value as it is, which also keeps a zero unit size from
    // dividing by zero.
    return divisor > 1 ? static_cast<uint32_t>((uint64_t{value} + divisor - 1) / divisor) : value;
}

// `value` rounded up to a multiple of `unit`; false on overflow.
bool RoundUp64(uint64_t value, uint64_t unit, uint64_t& rounded)
{
    // Units 0 and 1 both mean no padding; 0 must not reach the division below.
    if (unit <= 1)
    {
        rounded = value;
        return true;
    }
    uint64_t sum = 0;
    // Adding unit - 1 before the division does the rounding: 10 with unit 4 gives 13, then 13 / 4
    // * 4 = 12... so only a sum that wraps is refused.
    if (__builtin_add_overflow(value, unit - 1, &sum))
        return false;
    rounded = sum / unit * unit;
    return true;
}

// The rate is held as seconds per frame, so the fraction is turned over to get Hz: 1/25 gives
// "25Hz ". The trailing space separates it from what ToString appends next.
std::wstring FrameRateText(const Fraction& rate)
{
    if (rate.numerator == 0 || rate.denominator == 0)
        return L"*invalid* FPS ";
    std::wostringstream text;
    if (rate.numerator == 1)
        text << rate.denominator;
    else
        text << std::setprecision(2) << std::showpoint
             << static_cast<double>(rate.denominator) / static_cast<double>(rate.numerator);
    text << L"Hz ";
    return text.str();
}
} // namespace

// The raster needs no computing here: without a codec type and size it is empty, as the member
// initialisers leave it.
VideoFormat::VideoFormat() : MediaFormat(MediaType::Video) {}

VideoFormat::VideoFormat(VideoCodecType codecType, Fraction frameRate, uint32_t width, uint32_t height,
                         ColorSpace colorSpace, std::shared_ptr<CodecParameters> codecParameters)
    : MediaFormat(MediaType::Video), m_codecType(codecType), m_frameRate(frameRate), m_width(width), m_height(height),
      m_colorSpace(colorSpace), m_codecParameters(std::move(codecParameters))
{
    // Runs last because it reads the members set above and may replace the size with a rounded
    // one.
    ComputeRaster();
}

// Memberwise: the raster is copied rather than computed again, and both formats then point to the
// same codec parameters.
VideoFormat::VideoFormat(const VideoFormat& other) = default;

VideoFormat& VideoFormat::operator=(const VideoFormat& other) = default;

VideoFormat::~VideoFormat()
{
    // The parameters go before the base's table reference.
    m_codecParameters.reset();
}

// Unlike the constructor it does not touch the codec parameters, so those of the previous codec
// type stay until SetCodecParameters is called.
void VideoFormat::Set(VideoCodecType codecType, Fraction frameRate, uint32_t width, uint32_t height,
                      ColorSpace colorSpace)
{
    m_codecType = codecType;
    m_frameRate = frameRate;
    m_width = width;
    m_height = height;
    m_colorSpace = colorSpace;
    ComputeRaster();
}

void VideoFormat::SetCodecParameters(std::shared_ptr<CodecParameters> codecParameters)
{
    m_codecParameters = std::move(codecParameters);
}

VideoFormat::Plane VideoFormat::GetPlane(uint32_t index) const
{
    // Testing against the planes in use also covers indexes past the end of the array, since
    // m_planeCount is at most kMaxPlanes.
    return index < m_planeCount ? m_planes[index] : Plane{};
}

bool VideoFormat::IsCodedVideo() const
{
    return m_mediaType == MediaType::Video && IsCodedVideoCodecType(m_codecType);
}

bool VideoFormat::IsRawVideo() const
{
    return m_mediaType == MediaType::Video && IsRawVideoCodecType(m_codecType);
}

// The raster is not considered: a raw format too large to have one can still be valid, with
// GetFrameBytes at 0. Callers that size buffers need to look at both.
bool VideoFormat::IsValid() const
{
    return m_mediaType == MediaType::Video && IsValidVideoCodecType(m_codecType) && m_width != 0 && m_height != 0 &&
           m_frameRate.numerator != 0 && m_frameRate.denominator != 0;
}

// Leaves width and height alone, so a format whose raster cannot be computed keeps the size it was
// given.
void VideoFormat::ClearRaster()
{
    m_frameBytes = 0;
    m_planeCount = 0;
    std::fill(std::begin(m_planes), std::end(m_planes), Plane{});
}

void VideoFormat::ComputeRaster()
{
    // Clearing first means that each early return below leaves an empty raster instead of the one
    // of the previous format or size.
    ClearRaster();
    if (!IsRawVideo() || m_width == 0 || m_height == 0)
        return;
    const PixelFormatDescriptor& descriptor = GetPixelFormatDescriptor(m_codecType);
    const uint32_t planeCount = std::min(descriptor.PlaneCount, kMaxPlanes);
    if (planeCount == 0)
        return;

    // Starting at 1 keeps the rounding unit above 0, as RoundUp32 requires. YUV410P ends with 4
    // and 2, from its chroma planes.
    uint32_t hmax = 1;
    uint32_t vmax = 1;
    for (uint32_t p = 0; p < planeCount; ++p)
    {
        hmax = std::max(hmax, descriptor.Planes[p].UnitWidth);
        vmax = std::max(vmax, descriptor.Planes[p].UnitHeight);
    }

    // Everything is worked out first and stored only when it all fits: a
    // size near the 32-bit limit cannot be rounded up, and huge pictures
    // have frames beyond 64 bits; such formats get no raster rather than a
    // wrapped one that would under-allocate their buffers.
    uint32_t width = m_width;
    uint32_t height = m_height;
    if (!RoundUp32(m_width, hmax, width) || !RoundUp32(m_height, vmax, height))
        return;
    Plane planes[kMaxPlanes] = {};
    uint64_t frameBytes = 0;
    for (uint32_t p = 0; p < planeCount; ++p)
    {
        // Example: YUV420P at 1919x1079 has been rounded to 1920x1080. Luma takes 1920 * 1080 =
        // 2073600 bytes, each chroma plane 960 * 540 = 518400, and the frame 3110400.
        const PixelPlaneDescriptor& source = descriptor.Planes[p];
        Plane& plane = planes[p];
        plane.width = DivideRoundingUp(width, source.UnitWidth);
        plane.height = DivideRoundingUp(height, source.UnitHeight);
        uint64_t stride = 0;
        // The order matters: the stride is padded before it is multiplied by the line count, so
        // the plane's bytes include the padding of each line.
        if (__builtin_mul_overflow(uint64_t{plane.width}, uint64_t{source.BytesPerUnit}, &stride) ||
            !RoundUp64(stride, source.LineAlignment, plane.stride) ||
            __builtin_mul_overflow(plane.stride, uint64_t{plane.height}, &plane.bytes) ||
            __builtin_add_overflow(frameBytes, plane.bytes, &frameBytes))
            return;
    }
    // The rounded size replaces the given one so that it agrees with the planes; computing again
    // from it changes nothing.
    m_width = width;
    m_height = height;
    std::copy(std::begin(planes), std::end(planes), std::begin(m_planes));
    m_planeCount = planeCount;
    m_frameBytes = frameBytes;
}

// Example, with the static tables built: YUV420P, 640x480, 1/25 and BT_601 give "YUV420P 640x480
// 25Hz YUV raster 4:2:0 BT_601 Planar 3planes 3components ".
std::wstring VideoFormat::ToString() const
{
    if (!IsValidVideoCodecType(m_codecType))
        return {};
    std::wstring text = VideoCodecTypeToString(m_codecType);
    text += L" ";
    text += std::to_wstring(m_width);
    text += L"x";
    text += std::to_wstring(m_height);
    text += L" ";
    text += FrameRateText(m_frameRate);

    // Coded formats get the all-zero descriptor here; their branch below does not use the counts.
    const PixelFormatDescriptor& descriptor = GetPixelFormatDescriptor(m_codecType);
    const std::wstring counts = std::to_wstring(descriptor.PlaneCount) + L"planes " +
                                std::to_wstring(descriptor.ComponentCount) + L"components ";
    if (IsRgbVideoCodecType(m_codecType))
    {
        text += L"RGB raster ";
        text += counts;
    }
    else if (IsYuvVideoCodecType(m_codecType))
    {
        text += L"YUV raster ";
        text += ChromaSubsamplingToString(descriptor.ChromaSubsampling);
        text += L" ";
        text += ColorSpaceToString(m_colorSpace);
        text += L" ";
        text += VideoComponentLayoutToString(descriptor.ComponentLayout);
        text += L" ";
        text += counts;
    }
    else if (m_codecParameters)
    {
        const std::wstring parameters = m_codecParameters->ToString();
        if (!parameters.empty())
        {
            text += L": ";
            text += parameters;
        }
    }
    return text;
}

void VideoFormat::ToJson(JSON::Value& value) const
{
    value.Item(L"CodecType").SetString(VideoCodecTypeToString(m_codecType));
    WriteJson(m_frameRate, value.Item(L"FrameRate"));
    value.Item(L"Width").SetUInt32(m_width);
    value.Item(L"Height").SetUInt32(m_height);
    value.Item(L"ColorsSp").SetString(ColorSpaceToString(m_colorSpace));
    if (m_codecParameters)
        m_codecParameters->ToJson(value.Item(L"CodecPars"));
}

bool VideoFormat::FromJson(const JSON::Value& value)
{
    // A missing or unknown name becomes Undefined, which is not raw video, so ComputeRaster then
    // leaves the raster empty.
    m_codecType = VideoCodecTypeFromString(JSON::GetWStringOr(value, L"CodecType", L"Undefined"));
    // Outside input: a value that is no object has no members, rather than
    // raising from the member lookups below.
    const bool isObject = value.GetType() == JSON::Value::kObject;
    // Reset first, so that an object read a second time does not keep its old rate when the member
    // is missing.
    m_frameRate = Fraction{};
    if (const JSON::Value* rate = isObject ? value.FindItem(L"FrameRate") : nullptr)
        (void)ReadJson(*rate, m_frameRate); // a malformed rate stays unset
    m_width = JSON::GetUInt32Or(value, L"Width", 0);
    m_height = JSON::GetUInt32Or(value, L"Height", 0);
    m_colorSpace = ColorSpaceFromString(JSON::GetWStringOr(value, L"ColorsSp", L"Undefined"));
    m_codecParameters.reset();
    if (isObject && value.FindItem(L"_CodecPars") != nullptr)
        m_codecParameters = std::make_shared<PlainVideoCodecParameters>();
    // Has to follow the codec type and both sizes; the stored size may differ from the one in the
    // JSON after rounding.
    ComputeRaster();
    return true;
}

std::shared_ptr<VideoFormat> MakeSharedVideoFormat(const VideoFormat& format)
{
    return std::make_shared<VideoFormat>(format);
}
} // namespace media
