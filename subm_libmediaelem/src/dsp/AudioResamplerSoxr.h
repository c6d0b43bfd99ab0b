#pragma once
// The direct resampler that hands the work to libsoxr: interleaved 32-bit
// float frames on both sides, variable-rate mode for following clock drift
// (the io ratio is then set with SetIoRatio; inputRate / outputRate given to
// Init is the largest io ratio it accepts). libsoxr buffers internally, so a
// call may consume input without producing output and produce it later.

#include "dsp/IAudioResamplerDirect.h"

#include <cstdint>

struct soxr; // libsoxr's resampler, kept out of this header

namespace dsp
{
class AudioResamplerSoxr final : public IAudioResamplerDirect
{
public:
    AudioResamplerSoxr() = default;
    ~AudioResamplerSoxr() override;
    AudioResamplerSoxr(const AudioResamplerSoxr&) = delete;
    AudioResamplerSoxr& operator=(const AudioResamplerSoxr&) = delete;

    // Replaces the libsoxr resampler: recipe `quality` (at most 7, libsoxr's
    // recipes from quick cubic to 32-bit precision), one thread, and in
    // variable-rate mode an io ratio of 1 to start with. False, with no
    // resampler left, when libsoxr creates none or a rate or the channel
    // count is unusable.
    bool Init(double inputRate, double outputRate, std::uint64_t channels, bool variableRate,
              std::uint64_t quality) override;
    // One libsoxr call; false when it reports an error or there is no
    // resampler (both counts 0 then).
    bool Process(const float* in, std::uint64_t inFrames, std::uint64_t& inDone, float* out, std::uint64_t outFrames,
                 std::uint64_t& outDone) override;
    // The ramp is libsoxr's slew length in output frames.
    void SetIoRatio(double ratio, std::uint64_t rampFrames) override;
    // Restarts the stream. The io ratio stays as it was set (a running ramp
    // ends at its target): libsoxr's own restart would fall back to the
    // ratio of the rates given to Init, the largest allowed.
    void Reset() override;

private:
    soxr* m_handle = nullptr;
    bool m_variableRate = false;
    double m_ioRatio = 1.0; // the last io ratio set, in variable-rate mode
};
} // namespace dsp
