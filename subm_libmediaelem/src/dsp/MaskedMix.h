#pragma once
// Masked channel mixing into a float block: for every channel that the mask
// selects, new = old x destination gain + source x source gain. The channel
// mixer builds its output this way, each input stream into the output
// channels assigned to it.
//
// The destination is interleaved f32 or f64 with C channels; the source is
// interleaved with one sample per selected channel and frame (in ascending
// channel order), of any of the six types. Mask rules are those of
// ChannelMaskSelect.h (at most 32 channels). Gains are not limited, and no
// limit is applied to the sums.
//
// Arithmetic of one mixed sample, in double precision: the destination
// sample (an f32 widened exactly) times the destination gain, plus the
// source term: for an integer source its level (8 bits: less 128) times the
// source gain times the type's power of two; for a float source its value
// times the source gain, an f64 source being first rounded to single
// precision when the destination is f32. An f32 destination stores the sum
// rounded to nearest.

#include "dsp/SampleRules.h"

#include <cstdint>

namespace dsp
{
// D is F32 or F64.
template <SampleTag D, SampleTag S>
void MixSamplesKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t c, std::uint32_t mask,
                      double dstGain, double srcGain);

// The same with every channel selected: one pass over count x C samples.
template <SampleTag D, SampleTag S>
void MixAllChannelsKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t c, double dstGain,
                          double srcGain);

// False, with nothing written, unless the destination is f32 or f64; an
// unsupported source type writes nothing.
bool MixSamples(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::int32_t srcBits, bool srcFloat,
                std::uint64_t count, std::uint32_t c, std::uint32_t mask, double dstGain, double srcGain);

// The name under which the audio buffer mixes another buffer into itself.
inline bool MixSelectedChannels(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::int32_t srcBits,
                                bool srcFloat, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                double dstGain, double srcGain)
{
    return MixSamples(dst, dstBits, dstFloat, src, srcBits, srcFloat, frames, channels, mask, dstGain, srcGain);
}
} // namespace dsp
