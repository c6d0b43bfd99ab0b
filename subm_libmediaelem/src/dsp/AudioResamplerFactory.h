#pragma once
// Creation of direct resamplers: by resampler type for the stretch buffers,
// and by the stretch sender's kind. The caller owns the new resampler and
// calls Init next.

#include "dsp/IAudioResamplerDirect.h"

#include <cstdint>
#include <memory>

namespace dsp
{
// A new resampler of resampler type `type` (0 to 7, see ResamplerType);
// null for any other value, "None" (-1) included.
std::unique_ptr<IAudioResamplerDirect> CreateAudioResamplerDirect(std::int32_t type);

// The stretch sender's resampler: kind 1 Bez3, 2 Bez6, 3 Bez3f, 10 libsoxr;
// any other kind gives Bez6. Never null.
std::unique_ptr<IAudioResamplerDirect> CreateStretchSenderResampler(std::uint64_t kind);
} // namespace dsp
