#pragma once
// Plain conversion entry points: a block of count x C samples from one
// sample type to another in the same layout, and planar to interleaved.
// Each dispatches once per call (destination type, then source type) to one
// kernel of the pair. A dispatcher returns false only for an unsupported
// destination type; an unsupported source type writes nothing.

#include <cstdint>

#include "dsp/SampleRules.h"

namespace dsp
{
// Converts count x C consecutive samples (interleaved blocks, or planar
// blocks whose planes are count long). False, nothing written, for an
// unsupported destination type; true otherwise, also when the source type is
// unsupported (then nothing is written).
bool ConvertSamples(void* dst, int dstBits, bool dstFloat, const void* src, int srcBits, bool srcFloat,
                    std::uint64_t count, std::uint32_t C);

// The kernel of destination type D: converts count x C samples of the given
// source type; false, nothing written, for an unsupported source type.
template <SampleTag D>
bool ConvertSamplesKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t C, int srcBits,
                          bool srcFloat)
{
    return DispatchSampleType(srcBits, srcFloat,
                              [&](auto s) { ConvertRun<D, decltype(s)>(dst, src, count * std::uint64_t{C}); });
}

// The 32-bit float destination's kernel, used to read any block as float.
bool ConvertToFloat(float* dst, const void* src, std::uint64_t count, std::uint32_t C, int srcBits, bool srcFloat);

// count x C 32-bit float samples into the destination type; false, nothing
// written, for an unsupported destination type.
bool ConvertFromFloat(void* dst, int dstBits, bool dstFloat, const float* src, std::uint64_t count, std::uint32_t C);

// Planar source (C planes of count samples) into an interleaved destination:
// destination element f x C + c is source element c x count + f. Result as
// for ConvertSamples.
bool InterleaveSamples(void* dst, int dstBits, bool dstFloat, const void* src, std::uint64_t count, std::uint32_t C,
                       int srcBits, bool srcFloat);

// The conversion of `n` consecutive samples of one sample type into another
// (ConvertRun of the pair): what a caller that converts block after block of
// the same two types picks once, instead of dispatching on both types per
// block.
using ConvertRunFn = void (*)(void* dst, const void* src, std::uint64_t n);
// The run conversion of the (destination, source) pair; null when either
// type is unsupported.
ConvertRunFn GetConvertRun(int dstBits, bool dstFloat, int srcBits, bool srcFloat);

// Names under which the audio buffer and the channel-mask kernels call the
// same operations.
template <SampleTag D>
bool ConvertBlockBySource(void* dst, const void* src, std::uint64_t frames, std::uint32_t channels, int srcBits,
                          bool srcFloat)
{
    return ConvertSamplesKernel<D>(dst, src, frames, channels, srcBits, srcFloat);
}
inline bool ConvertBlockFromFloat(void* dst, int dstBits, bool dstFloat, const float* src, std::uint64_t frames,
                                  std::uint32_t channels)
{
    return ConvertFromFloat(dst, dstBits, dstFloat, src, frames, channels);
}
} // namespace dsp
