#pragma once
// Downmix to mono: each output sample is the mean of the normalised samples
// of one interleaved frame of C channels, in f32 or f64.
//
// The arithmetic is that of the destination's precision throughout: the raw
// source values (integer levels, 8 bits less 128; float values) are each
// converted to the destination type and added from channel 0 upwards, and
// the sum is multiplied once by k = (the source type's 2^-(bits-1), or 1.0
// for float sources) / C, itself divided in the destination's precision. One
// channel is a plain run conversion. No limit is applied.

#include "dsp/SampleRules.h"

#include <cstdint>

namespace dsp
{
// D is F32 or F64.
template <SampleTag D, SampleTag S>
void DownmixToMonoKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t c);

// Destination, its bits and float flag, source, source bits and float flag,
// count (frames), C. False, with nothing written, unless the destination is
// f32 or f64; an unsupported source type writes nothing.
bool DownmixToMono(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::int32_t srcBits,
                   bool srcFloat, std::uint64_t count, std::uint32_t c);
} // namespace dsp
