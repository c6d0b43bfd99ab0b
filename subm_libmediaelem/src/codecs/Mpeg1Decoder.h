#pragma once
// MPEG audio decoding (Layers I, II and III of MPEG-1, MPEG-2 and MPEG-2.5)
// for the media files' stream parser and the decoder elements.
//
// The decoder finds and checks frame headers itself, describes every frame
// it reads in a FrameInfo record, reads the VBR (Xing/Info) header of a
// stream's first frame and hands whole frames to LAME's decoder, which
// synthesises 16-bit samples. Those are delivered in one of four sample types
// (chosen by the first decode call until the next Reset) through a leftover
// queue, so a caller may ask for any number of samples per call.
//
// Operations return one of the result codes below; no exception leaves them.
// One thread at a time: a call that overlaps another call on the same object
// stops the program.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace MPEG
{
// Result codes of the decoder operations.
constexpr uint32_t kResultFailed = 0;      // decoder error, out of memory, or another output type
constexpr uint32_t kResultDamaged = 1;     // synchronisation lost; the decoder searches again
constexpr uint32_t kResultNeedMore = 2;    // more input is needed
constexpr uint32_t kResultOk = 3;          // a frame was decoded (or the request was served)
constexpr uint32_t kResultVbrSkipped = 4;  // a frame carrying only a VBR header was skipped
constexpr uint32_t kResultFirstHeader = 5; // the first frame after a reset was read

// Flags of FrameInfo::flags.
constexpr uint32_t kFlagCopyright = 1;
constexpr uint32_t kFlagOriginal = 2;
constexpr uint32_t kFlagCrc = 4;

// The header of the most recently read frame. Zero after construction and
// after a Reset without a preset.
struct FrameInfo
{
    int32_t sampleRate = 0;
    int32_t sampleRateIndex = 0; // 0-2 MPEG-1, 3-5 MPEG-2, 6-8 MPEG-2.5
    int32_t channels = 0;
    int32_t frameBytes = 0; // the 4 header bytes included
    int32_t samplesPerFrame = 0;
    uint16_t version = 0; // 1 MPEG-1, 2 MPEG-2, 3 MPEG-2.5
    uint16_t layer = 0;
    uint16_t mode = 0; // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    uint16_t modeExtension = 0;
    uint32_t flags = 0;
    int32_t bitrate = 0; // kbit/s
    int32_t bitrateIndex = 0;
    int32_t extension = 0; // the private bit
    uint16_t emphasis = 0;
    uint16_t paddingBytes = 0;
    int64_t firstFramePosition = 0; // positions count the bytes fed since the last reset
    int64_t framePosition = 0;
    // From the stream's VBR header; written only when the stream has one.
    int64_t vbrFrames = 0;
    int32_t encoderDelay = 0;
    int32_t encoderPadding = 0;
};

// Flags of VbrInfo::flags (the fields the header carries).
constexpr int32_t kVbrFramesFlag = 1;
constexpr int32_t kVbrBytesFlag = 2;
constexpr int32_t kVbrTocFlag = 4;
constexpr int32_t kVbrScaleFlag = 8;

// The stream's VBR header record. encoderDelay/encoderPadding are -1 when the
// header carries no plausible value (above 3,000 samples or missing).
struct VbrInfo
{
    int32_t id = 0; // 1 MPEG-1, 0 MPEG-2 and MPEG-2.5
    int32_t sampleRate = 0;
    int32_t flags = 0;
    int32_t frames = 0;
    int32_t bytes = 0;
    int32_t vbrScale = 0;
    std::array<uint8_t, 100> toc{};
    int32_t headerSize = 0; // bytes of the frame that carries the header
    int32_t encoderDelay = 0;
    int32_t encoderPadding = 0;
};

class Decoder
{
public:
    virtual ~Decoder() = default;

    // Appends a copy of the bytes to the input queue: kResultOk, or
    // kResultFailed when memory runs out. Null or empty input changes nothing.
    virtual uint32_t Feed(const uint8_t* data, size_t length) = 0;

    // Decode new input (may be null/0) and queued input into interleaved
    // samples in the stream's channel layout. capacity and written count
    // samples of all channels. Float types have full scale 1.0.
    virtual uint32_t DecodeToDouble(const uint8_t* data, size_t length, double* output, size_t capacity,
                                    size_t& written) = 0;
    virtual uint32_t DecodeToFloat(const uint8_t* data, size_t length, float* output, size_t capacity,
                                   size_t& written) = 0;
    // clipped counts the written samples that sit at full scale.
    virtual uint32_t DecodeToInt32(const uint8_t* data, size_t length, int32_t* output, size_t capacity,
                                   size_t& written, size_t& clipped) = 0;
    virtual uint32_t DecodeToInt16(const uint8_t* data, size_t length, int16_t* output, size_t capacity,
                                   size_t& written, size_t& clipped) = 0;
    // As above, always two channels (a single-channel stream is duplicated);
    // capacity and written count sample pairs.
    virtual uint32_t DecodeToDoubleStereo(const uint8_t* data, size_t length, double* output, size_t capacity,
                                          size_t& written) = 0;
    virtual uint32_t DecodeToFloatStereo(const uint8_t* data, size_t length, float* output, size_t capacity,
                                         size_t& written) = 0;
    virtual uint32_t DecodeToInt32Stereo(const uint8_t* data, size_t length, int32_t* output, size_t capacity,
                                         size_t& written, size_t& clipped) = 0;
    virtual uint32_t DecodeToInt16Stereo(const uint8_t* data, size_t length, int16_t* output, size_t capacity,
                                         size_t& written, size_t& clipped) = 0;

    // Queues the data and advances over the next frame without synthesising
    // it; GetFrameInfo describes that frame.
    virtual uint32_t ParseFrame(const uint8_t* data, size_t length) = 0;

    // Searches `data` for the first position from which `count` frames follow
    // one another (a count below 2 means 3): kResultOk with `offset` set,
    // kResultNeedMore when the data ends first (also for empty data). The
    // decoder is reset before and after.
    virtual uint32_t FindStreamStart(const uint8_t* data, size_t length, size_t& offset, int32_t count) = 0;

    // Layer III: how many whole frames the bit reservoir of the current frame
    // reaches back, rounded up; 0 for the other layers.
    virtual int32_t GetReservoirFrames() const = 0;

    // Starts a new stream: drops queued input, leftover samples and the
    // chosen output type. keepFormat keeps FrameInfo and expects the next
    // frames in its format; otherwise FrameInfo and VbrInfo are cleared.
    virtual void Reset(bool keepFormat) = 0;

    virtual const FrameInfo& GetFrameInfo() const = 0;
    virtual const VbrInfo& GetVbrInfo() const = 0;

    // A new decoder, optionally preset with a known format (as after
    // Reset(true)); null when memory runs out.
    static std::unique_ptr<Decoder> Create(const FrameInfo* preset = nullptr);
};

// A reference on the decoder library's tables held for the program's whole
// run (taken by start-up code, dropped at exit without clean-up).
void AcquireDecoderStaticInit();
void ReleaseDecoderStaticInit();
} // namespace MPEG
