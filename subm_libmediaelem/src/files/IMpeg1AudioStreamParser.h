#pragma once
// A range of a file holding MPEG audio frames (MPEG-1, 2 or 2.5, layer I,
// II or III) as a stream that can be measured, positioned and read frame by
// frame: one coded frame per audio buffer, positioned at its first sample.
// Frame headers are found and checked by the MPEG decoder; the parser
// decides which frames belong to the stream, measures it (from samples of
// frames at both ends, or by indexing every frame) and describes it.
// One thread at a time.

#include "buffers/AudioBufferHandle.h"
#include "buffers/SampleCounter.h"
#include "formats/CodecType.h"

#include <cstdint>
#include <memory>

namespace MPEG
{
class Decoder;
}

namespace media
{
class CodecParameters;
class IFileByteReader;

enum class Mpeg1ScanMode : int32_t
{
    // Measure from frames at both ends; a changing bit rate is refused.
    EstimateOnly = 0,
    // Measure from frames at both ends; index every frame when the bit rate
    // changes or the end cannot be found.
    EstimateOrIndex = 1,
    // Always index every frame.
    FullIndex = 2,
};

enum class Mpeg1StreamKind : int32_t
{
    Unknown = 0,
    CbrVaryingLength = 1,  // constant bit rate, padded and unpadded frames
    FixedLengthPadded = 2, // every frame equally long, padded
    FixedLength = 3,       // every frame equally long, no padding
    VariableBitrate = 4,
};

class IMpeg1AudioStreamParser
{
public:
    virtual ~IMpeg1AudioStreamParser() = default;

    // Analyses the stream; false when no usable stream was found.
    [[nodiscard]] virtual bool Open(Mpeg1ScanMode mode) = 0;
    // Forgets the analysis and every position.
    virtual void Reset() = 0;
    // Positions reading at the frame holding `sample` (clamped to the
    // stream); false when the stream cannot be positioned there.
    [[nodiscard]] virtual bool Seek(int64_t sample) = 0;
    // The first sample of the next frame.
    virtual SampleCounter GetPosition() const = 0;
    // The stream position of the next byte to copy.
    virtual int64_t GetBytePosition() const = 0;
    // The next frame; empty at the end or when reading failed.
    virtual AudioBufferHandle ReadFrame() = 0;
    // MP2 for layer II, MP3 for layer III, Undefined otherwise.
    virtual CodecType GetCodecType() const = 0;
    virtual SampleCounter GetTotalSamples() const = 0;
    virtual uint32_t GetNumChans() const = 0;
    virtual uint32_t GetSampleFreq() const = 0;
    // Kbit/s of the first frame; 1 for a changing bit rate.
    virtual uint32_t GetBitRate() const = 0;
    virtual uint32_t GetSamplesPerFrame() const = 0;
    // Samples the decoder needs before a target to deliver it correctly; 0
    // once reading has ended.
    virtual uint32_t GetPrerollSamples() const = 0;
    virtual std::shared_ptr<CodecParameters> GetCodecParameters() const = 0;
    virtual Mpeg1StreamKind GetStreamKind() const = 0;
    // Bytes before the first frame within the range.
    virtual int64_t GetFirstFrameOffset() const = 0;
    // The frames are read through a complete frame index.
    virtual bool HasFrameIndex() const = 0;
};

// A parser over `length` bytes of `reader`'s file from `start`. The reader
// must outlive the parser.
std::shared_ptr<IMpeg1AudioStreamParser> CreateMpeg1AudioStreamParser(IFileByteReader* reader, int64_t start,
                                                                      int64_t length);
namespace impl
{
// The same with the decoder given (tests drive the parser with decoders of
// their own).
std::shared_ptr<IMpeg1AudioStreamParser> CreateMpeg1AudioStreamParser(IFileByteReader* reader, int64_t start,
                                                                      int64_t length,
                                                                      std::unique_ptr<MPEG::Decoder> decoder);
} // namespace impl
} // namespace media
