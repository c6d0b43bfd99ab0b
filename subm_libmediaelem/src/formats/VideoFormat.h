#pragma once
// What a stream of video is: codec or pixel format, frame period, picture
// size and colour space, and for raw pixel formats the raster of one frame
// (planes with their sample widths, line counts, strides and byte sizes).
// Its JSON form is {"CodecType", "FrameRate", "Width", "Height", "ColorsSp"}
// plus "CodecPars" when parameters are set.
//
// A plain value without locking. Copies share the codec-parameters object
// (no video codec defines parameters of its own).

#include <cstdint>
#include <memory>
#include <string>

#include "core/Fraction.h"
#include "formats/MediaFormat.h"
#include "formats/VideoTypes.h"

namespace media
{
class CodecParameters;

class VideoFormat : public MediaFormat
{
public:
    static constexpr uint32_t kMaxPlanes = 4;

    // The raster of one plane of a raw frame.
    struct Plane
    {
        uint32_t width = 0;  // samples (units) per line
        uint32_t height = 0; // lines
        uint64_t stride = 0; // bytes per line
        uint64_t bytes = 0;
    };

    VideoFormat();
    // Stores the values and computes the raster (which may round the size up
    // to whole chroma units).
    VideoFormat(VideoCodecType codecType, Fraction frameRate, uint32_t width, uint32_t height,
                ColorSpace colorSpace = ColorSpace::Undefined,
                std::shared_ptr<CodecParameters> codecParameters = nullptr);
    VideoFormat(const VideoFormat& other);
    VideoFormat& operator=(const VideoFormat& other);
    ~VideoFormat() override;

    // As the value constructor.
    void Set(VideoCodecType codecType, Fraction frameRate, uint32_t width, uint32_t height, ColorSpace colorSpace);
    void SetFrameRate(Fraction frameRate) { m_frameRate = frameRate; }
    void SetColorSpace(ColorSpace colorSpace) { m_colorSpace = colorSpace; }
    void SetCodecParameters(std::shared_ptr<CodecParameters> codecParameters);

    VideoCodecType GetCodecType() const { return m_codecType; }
    // Seconds per frame (num/den); a zero term means unset.
    Fraction GetFrameRate() const { return m_frameRate; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    ColorSpace GetColorSpace() const { return m_colorSpace; }
    std::shared_ptr<CodecParameters> GetCodecParameters() const { return m_codecParameters; }

    // Bytes of one raw frame; 0 for formats without a raster.
    uint64_t GetFrameBytes() const { return m_frameBytes; }
    uint32_t GetPlaneCount() const { return m_planeCount; }
    // Plane `index`; an all-zero plane beyond the planes in use.
    Plane GetPlane(uint32_t index) const;

    // Video, a coded format (13 to 17).
    bool IsCodedVideo() const;
    // Video, a raw pixel format (1 to 12).
    bool IsRawVideo() const;
    // Video, codec type 1 to 17, a picture size and both frame-rate terms.
    bool IsValid() const;

    // Recomputes the raster of a raw format: the size is rounded up to whole
    // units of the most subsampled plane, then every plane is laid out. A
    // format that is not raw video or has no size gets an empty raster, and
    // so does one whose rounded size or frame bytes would not fit the
    // fields (its size then stays as it was).
    void ComputeRaster();

    // e.g. "RGB24 640x480 25Hz RGB raster 1planes 3components "; empty for
    // a codec type that is not 1 to 17.
    std::wstring ToString() const;

    // Writes "CodecType", "FrameRate", "Width", "Height", "ColorsSp" and,
    // with parameters, "CodecPars" into the object `value`.
    void ToJson(JSON::Value& value) const override;
    // Reads the members written by ToJson; missing or malformed members read
    // as their defaults (a bad "FrameRate" leaves the rate unset). A value
    // that is not an object reads as an empty one. Ends with ComputeRaster;
    // always true, never throws for the value's contents.
    bool FromJson(const JSON::Value& value) override;
    VideoFormat* AsVideoFormat() override { return this; }

private:
    void ClearRaster();

    VideoCodecType m_codecType = VideoCodecType::Undefined;
    Fraction m_frameRate;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    ColorSpace m_colorSpace = ColorSpace::Undefined;
    std::shared_ptr<CodecParameters> m_codecParameters;
    uint64_t m_frameBytes = 0;
    Plane m_planes[kMaxPlanes] = {};
    uint32_t m_planeCount = 0;
};

// A new shared format holding a copy of `format`, the raster included; the
// codec parameters are shared.
std::shared_ptr<VideoFormat> MakeSharedVideoFormat(const VideoFormat& format);
} // namespace media
