#pragma once
// The enumerations that describe a video frame: its codec type (a raw pixel
// format or a coded format), its colour space, and the chroma subsampling,
// component layout and component kinds of the pixel-format descriptors
// (VideoPixelFormats.h). The codec type and the colour space travel in the
// video format's JSON as their names.
//
// The name functions answer from the media library's static tables: while
// no media object holds them, to-text gives the fall-back text named below
// and from-text gives 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace media
{
enum class VideoCodecType : uint32_t
{
    Undefined = 0,
    // Raw RGB pixel formats.
    BGR24 = 1,
    RGB24 = 2,
    BGRA32 = 3,
    RGBA32 = 4,
    // Raw YUV pixel formats.
    YUV444P = 5,
    YUYV422 = 6,
    YUV422P = 7,
    YUV420P = 8,
    YUV411P = 9,
    YUV410P = 10,
    YUV420NV12 = 11,
    YUV420NV21 = 12,
    // Coded formats; VC_OTHER stands for any other video codec.
    MPEG2 = 13,
    MPEG4P2 = 14,
    H264AVC = 15,
    H265HEVC = 16,
    VC_OTHER = 17,
};

enum class ColorSpace : uint32_t
{
    Undefined = 0,
    RGB = 1,
    BT_601 = 2,
    BT_709 = 3,
    BT_2020 = 4,
    FCC = 5,
    SMPTE240 = 6,
    JPEG = 7,
};

enum class ChromaSubsampling : uint32_t
{
    Undefined = 0,
    S444 = 1, // "4:4:4"
    S422 = 2, // "4:2:2"
    S420 = 3, // "4:2:0"
    S411 = 4, // "4:1:1"
    S410 = 5, // "4:1:0"
};

enum class VideoComponentLayout : uint32_t
{
    Unused = 0,
    Single = 1, // all components in one plane
    TwoLines = 2,
    Planar = 3, // components in separate planes
};

// What a plane or a component record holds.
enum class PixelComponent : uint32_t
{
    Unused = 0,
    A = 1, // alpha
    Y = 2,
    Cb = 3,
    Cr = 4,
    CbCr = 5,   // interleaved chroma pair
    YCbCrY = 6, // a packed 4:2:2 group
    R = 7,
    G = 8,
    B = 9,
    RGB = 10,
    RGBA = 11,
};

// The highest value that names a video codec.
inline constexpr uint32_t kMaxVideoCodecType = 17;
// The highest raw pixel format.
inline constexpr uint32_t kMaxRawVideoCodecType = 12;

// 1 <= t <= 17.
bool IsValidVideoCodecType(VideoCodecType t);
// 1 <= t <= 12.
bool IsRawVideoCodecType(VideoCodecType t);
// 1 <= t <= 4.
bool IsRgbVideoCodecType(VideoCodecType t);
// 5 <= t <= 12.
bool IsYuvVideoCodecType(VideoCodecType t);
// 13 <= t <= 17.
bool IsCodedVideoCodecType(VideoCodecType t);

// Names; the empty text for a value without a name. Fall-back while the
// static tables are not built: "Undefined" ("Unused" for the layout and the
// component).
std::wstring VideoCodecTypeToString(VideoCodecType t);
std::wstring ColorSpaceToString(ColorSpace c);
std::wstring ChromaSubsamplingToString(ChromaSubsampling s);
std::wstring VideoComponentLayoutToString(VideoComponentLayout l);
std::wstring PixelComponentToString(PixelComponent c);

// Exact, case-sensitive; 0 for a text that is no name or while the static
// tables are not built.
VideoCodecType VideoCodecTypeFromString(std::wstring_view text);
ColorSpace ColorSpaceFromString(std::wstring_view text);
} // namespace media
