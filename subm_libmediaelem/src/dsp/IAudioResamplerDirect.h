#pragma once
// A resampler that works directly on the caller's buffers of interleaved
// 32-bit float frames at an io ratio (input frames per output frame) set by
// the caller and changeable while the stream runs. It follows the clock drift
// between a network audio stream and a local audio device, so the ratio stays
// close to 1.

#include <cstdint>

#include "dsp/ResamplerType.h"

namespace dsp
{

class IAudioResamplerDirect
{
public:
    virtual ~IAudioResamplerDirect() = default;

    // Prepares the resampler for `channels` interleaved channels. Engines that
    // take their ratio from SetIoRatio only ignore the rates and `quality` and
    // return `variableRate` (a caller treats false as failure).
    virtual bool Init(double inputRate, double outputRate, std::uint64_t channels, bool variableRate,
                      std::uint64_t quality) = 0;

    // Consumes up to `inFrames` frames of `in` and writes up to `outFrames`
    // frames to `out`; the counts actually consumed and produced are stored
    // in `inDone` and `outDone`. Frames not consumed must be offered again in
    // the next call. Does not allocate.
    virtual bool Process(const float* in, std::uint64_t inFrames, std::uint64_t& inDone, float* out,
                         std::uint64_t outFrames, std::uint64_t& outDone) = 0;

    // Sets the io ratio at once (`rampFrames` 0) or as a linear ramp over
    // `rampFrames` output frames.
    virtual void SetIoRatio(double ratio, std::uint64_t rampFrames) = 0;

    // Restarts the stream position and clears the histories.
    virtual void Reset() = 0;
};

} // namespace dsp
