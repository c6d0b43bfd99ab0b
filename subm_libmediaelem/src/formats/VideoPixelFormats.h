#pragma once
// How each raw pixel format lies in memory. A frame is one to four planes;
// a plane is a grid of units, one unit covering UnitWidth x UnitHeight
// pixels in BytesPerUnit bytes, each line of units padded to a multiple of
// LineAlignment bytes (1: no padding). UnitWidth and UnitHeight are the
// plane's horizontal and vertical subsampling factors. The component
// records say where each colour component sits within a unit.
//
// The table is constant data: it needs no building and any thread may read
// it at any time.

#include <cstdint>

#include "formats/VideoTypes.h"

namespace media
{
struct PixelPlaneDescriptor
{
    media::PixelComponent Content = media::PixelComponent::Unused;
    uint32_t BytesPerUnit = 0;
    uint32_t UnitWidth = 0;
    uint32_t UnitHeight = 0;
    uint32_t LineAlignment = 0;
};

struct PixelComponentDescriptor
{
    media::PixelComponent Component = media::PixelComponent::Unused;
    uint32_t Plane = 0;      // index of the plane holding it
    uint32_t ByteOffset = 0; // within a unit of that plane
    uint32_t ByteSize = 0;
};

struct PixelFormatDescriptor
{
    static constexpr uint32_t kMaxPlanes = 4;
    static constexpr uint32_t kMaxComponents = 4;

    media::ChromaSubsampling ChromaSubsampling = media::ChromaSubsampling::Undefined;
    media::VideoComponentLayout ComponentLayout = media::VideoComponentLayout::Unused;
    uint32_t PlaneCount = 0;     // planes in use, 0 to 4
    uint32_t ComponentCount = 0; // component records in use, 0 to 4
    PixelPlaneDescriptor Planes[kMaxPlanes] = {};
    PixelComponentDescriptor Components[kMaxComponents] = {};
};

// The descriptor of a raw pixel format (0 to 12); the all-zero descriptor of
// Undefined for every other value (coded formats have no raster).
const PixelFormatDescriptor& GetPixelFormatDescriptor(VideoCodecType t);
} // namespace media
