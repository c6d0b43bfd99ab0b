#pragma once
// Hand-vectorised forms of the hottest conversions: float to 16 and 24 bits,
// 24 bits to float, and the stereo interleave and deinterleave between 16-bit
// and float. The compiler's own vectoriser (at -O2) does not reach these: the
// 24-bit groups need shuffles, the saturating float paths compare-and-blend
// and a narrowing pack, and a stride of two defeats it altogether.
//
// Each function converts a prefix of its run (or frames) and returns how many
// samples (or frames) it did; the caller finishes the rest with the scalar
// rule. Every converted sample equals ConvertSample<D, S> bit for bit, NaN
// included (zero level), so the split point never shows in the result. On a
// processor without a vector form the functions do nothing and return 0.
// Source and destination must not overlap.

#include <cstdint>

namespace dsp::detail
{
// Runs of n consecutive samples.
std::uint64_t VectorRunS16FromF32(void* dst, const void* src, std::uint64_t n);
std::uint64_t VectorRunS24FromF32(void* dst, const void* src, std::uint64_t n);
std::uint64_t VectorRunF32FromS24(void* dst, const void* src, std::uint64_t n);

// Two planes (s0, s1) into interleaved stereo frames, and back.
std::uint64_t VectorInterleave2S16FromF32(void* dst, const void* s0, const void* s1, std::uint64_t frames);
std::uint64_t VectorDeinterleave2S16FromF32(void* d0, void* d1, const void* src, std::uint64_t frames);
std::uint64_t VectorDeinterleave2F32FromS16(void* d0, void* d1, const void* src, std::uint64_t frames);
} // namespace dsp::detail
