/*
 * Holds the memory layout of each raw pixel format in a table computed at compile time. Small
 * builder functions, one per family of layouts, produce the records, and GetPixelFormatDescriptor
 * picks one by codec number. The order of the table entries must therefore match the numbering of
 * the codec types.
 */
#include "formats/VideoPixelFormats.h"

#include <array>

namespace media
{
namespace
{
using C = PixelComponent;
using P = PixelPlaneDescriptor;
using K = PixelComponentDescriptor;

constexpr P kPlane8(C content, uint32_t unitWidth = 1, uint32_t unitHeight = 1)
{
    // One byte per unit and no line padding; the defaults give a plane at full resolution.
    return P{content, 1, unitWidth, unitHeight, 1};
}

constexpr PixelFormatDescriptor Packed(uint32_t bytesPerPixel, K c0, K c1, K c2, K c3 = K{})
{
    PixelFormatDescriptor d{};
    d.ComponentLayout = VideoComponentLayout::Single;
    d.PlaneCount = 1;
    // An omitted c3 has ByteSize 0, so the 24-bit formats count three components and the 32-bit
    // ones four.
    d.ComponentCount = c3.ByteSize != 0 ? 4 : 3;
    d.Planes[0] = P{C::RGB, bytesPerPixel, 1, 1, 1};
    d.Components[0] = c0;
    d.Components[1] = c1;
    d.Components[2] = c2;
    d.Components[3] = c3;
    return d;
}

// Three planes of one byte per sample; chroma subsampled by (h, v).
constexpr PixelFormatDescriptor ThreePlanes(ChromaSubsampling subsampling, uint32_t h, uint32_t v)
{
    PixelFormatDescriptor d{};
    d.ChromaSubsampling = subsampling;
    d.ComponentLayout = VideoComponentLayout::Planar;
    d.PlaneCount = 3;
    d.ComponentCount = 3;
    d.Planes[0] = kPlane8(C::Y);
    // With h and v both 2, a 640x480 picture has two chroma planes of 320x240 bytes.
    d.Planes[1] = kPlane8(C::Cb, h, v);
    d.Planes[2] = kPlane8(C::Cr, h, v);
    d.Components[0] = K{C::Y, 0, 0, 1};
    d.Components[1] = K{C::Cb, 1, 0, 1};
    d.Components[2] = K{C::Cr, 2, 0, 1};
    return d;
}

// A luma plane and one plane of interleaved 4:2:0 chroma pairs.
constexpr PixelFormatDescriptor SemiPlanar(uint32_t cbOffset, uint32_t crOffset)
{
    PixelFormatDescriptor d{};
    d.ChromaSubsampling = ChromaSubsampling::S420;
    d.ComponentLayout = VideoComponentLayout::Planar;
    d.PlaneCount = 2;
    d.ComponentCount = 3;
    d.Planes[0] = kPlane8(C::Y);
    // One unit is a Cb and a Cr byte shared by 2x2 pixels: at 640x480 a line is 320 units or 640
    // bytes, and there are 240 lines.
    d.Planes[1] = P{C::CbCr, 2, 2, 2, 1};
    d.Components[0] = K{C::Y, 0, 0, 1};
    // The offsets are the order within the pair: (0, 1) puts Cb first, (1, 0) puts Cr first.
    d.Components[1] = K{C::Cb, 1, cbOffset, 1};
    d.Components[2] = K{C::Cr, 1, crOffset, 1};
    return d;
}

constexpr PixelFormatDescriptor PackedYuyv()
{
    PixelFormatDescriptor d{};
    d.ChromaSubsampling = ChromaSubsampling::S422;
    d.ComponentLayout = VideoComponentLayout::Single;
    d.PlaneCount = 1;
    d.ComponentCount = 1;
    // Four bytes cover two pixels of one line, so a width of 641 is rounded to 642 and gives 321
    // units, or 1284 bytes.
    d.Planes[0] = P{C::YCbCrY, 4, 2, 1, 1};
    // A single record spans the whole unit; the luma and chroma bytes are not listed separately.
    d.Components[0] = K{C::YCbCrY, 0, 0, 4};
    return d;
}

// Indexed by the video codec type. The packed RGB planes hold "RGB" also for
// the four-byte formats; alpha is the fourth byte of each pixel.
constexpr std::array<PixelFormatDescriptor, kMaxRawVideoCodecType + 1> kDescriptors = {
    PixelFormatDescriptor{},
    Packed(3, K{C::B, 0, 0, 1}, K{C::G, 0, 1, 1}, K{C::R, 0, 2, 1}),
    Packed(3, K{C::R, 0, 0, 1}, K{C::G, 0, 1, 1}, K{C::B, 0, 2, 1}),
    Packed(4, K{C::B, 0, 0, 1}, K{C::G, 0, 1, 1}, K{C::R, 0, 2, 1}, K{C::A, 0, 3, 1}),
    Packed(4, K{C::R, 0, 0, 1}, K{C::G, 0, 1, 1}, K{C::B, 0, 2, 1}, K{C::A, 0, 3, 1}),
    ThreePlanes(ChromaSubsampling::S444, 1, 1),
    PackedYuyv(),
    ThreePlanes(ChromaSubsampling::S422, 2, 1),
    ThreePlanes(ChromaSubsampling::S420, 2, 2),
    ThreePlanes(ChromaSubsampling::S411, 4, 1),
    ThreePlanes(ChromaSubsampling::S410, 4, 2),
    SemiPlanar(0, 1),
    SemiPlanar(1, 0),
};
} // namespace

const PixelFormatDescriptor& GetPixelFormatDescriptor(VideoCodecType t)
{
    const auto index = static_cast<uint32_t>(t);
    // Compared as unsigned, so a negative value would also fall back to record 0. The reference
    // stays valid for the whole run.
    return index < kDescriptors.size() ? kDescriptors[index] : kDescriptors[0];
}
} // namespace media
