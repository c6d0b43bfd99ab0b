#pragma once
// Scatter and gather: the names under which the audio buffer moves the
// channels that a mask chooses between a full block and a compact one. They
// are the selection and insertion kernels under other names (gather =
// selection, scatter = insertion), so both name sets give the same samples.

#include "dsp/ChannelMaskInsert.h"
#include "dsp/ChannelMaskSelect.h"
#include "dsp/SampleRules.h"

#include <cstdint>

namespace dsp
{
// Compact planar source (one plane per selected channel) into the selected
// planes of an N-plane destination of type D.
template <SampleTag D>
inline bool ScatterChannels(void* dst, const void* src, std::uint64_t frames, std::uint32_t n, std::uint32_t mask,
                            std::int32_t srcBits, bool srcFloat)
{
    return InsertChannelsPlanarKernel<D>(dst, src, frames, n, mask, srcBits, srcFloat);
}

// The selected planes of an N-plane source into a compact planar destination
// of type D.
template <SampleTag D>
inline bool GatherChannels(void* dst, const void* src, std::uint64_t frames, std::uint32_t n, std::uint32_t mask,
                           std::int32_t srcBits, bool srcFloat)
{
    return SelectChannelsPlanarKernel<D>(dst, src, frames, n, mask, srcBits, srcFloat);
}

// The selected channels as 32-bit floats, source type chosen at run time:
// interleaved to interleaved, interleaved to planar, planar to interleaved.
// False, with nothing written, for an unsupported source type.
bool GatherInterleavedToFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t n, std::uint32_t mask,
                              std::int32_t srcBits, bool srcFloat);
bool GatherInterleavedToPlanarFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t n,
                                    std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
bool GatherPlanarToInterleavedFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t n,
                                    std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
} // namespace dsp
