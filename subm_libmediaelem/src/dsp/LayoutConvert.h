#pragma once
// Float wrappers of interleave and deinterleave (for the audio buffer's float
// access and the ASIO devices) and the per-destination routers from a planar
// block or interleaved data into separate channel arrays. All return false,
// writing nothing, for an undefined sample type, and true otherwise.

#include <cstdint>

#include "dsp/LayoutKernels.h"
#include "dsp/SampleRules.h"

namespace dsp
{
// Interleaved source of the given type into a planar float block (plane c at
// c x frames).
bool DeinterleaveToFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t channels, int srcBits,
                         bool srcFloat);
// Interleaved float source into a planar block of the given type.
bool DeinterleaveFromFloat(void* dst, int dstBits, bool dstFloat, const float* src, std::uint64_t frames,
                           std::uint32_t channels);
// Planar source of the given type (plane c at c x frames) into interleaved float.
bool InterleaveToFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t channels, int srcBits,
                       bool srcFloat);
// Planar float source into interleaved samples of the given type.
bool InterleaveFromFloat(void* dst, int dstBits, bool dstFloat, const float* src, std::uint64_t frames,
                         std::uint32_t channels);

// Planar block (C planes of count samples from element srcOffset) into the
// non-null channel arrays of destination type D, from sample dstOffset on.
template <SampleTag D>
bool BlockToPlanesBySource(void* const* dst, std::uint64_t dstOffset, const void* src, int srcBits, bool srcFloat,
                           std::uint64_t srcOffset, std::uint64_t count, std::uint32_t channels)
{
    return DispatchSampleType(srcBits, srcFloat, [&](auto s) {
        BlockToPlanes<D, decltype(s)>(dst, dstOffset, src, srcOffset, count, channels);
    });
}

// Interleaved frames srcOffset ... srcOffset + count - 1 into the non-null
// channel arrays of destination type D, from sample dstOffset on.
template <SampleTag D>
bool InterleavedToPlanesBySource(void* const* dst, std::uint64_t dstOffset, const void* src, int srcBits,
                                 bool srcFloat, std::uint64_t srcOffset, std::uint64_t count, std::uint32_t channels)
{
    return DispatchSampleType(srcBits, srcFloat, [&](auto s) {
        ReadSamplesInterleavedKernel<D, decltype(s)>(dst, dstOffset, src, srcOffset, count, channels);
    });
}
} // namespace dsp
