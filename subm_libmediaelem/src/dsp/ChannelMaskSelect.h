#pragma once
// Channel-mask selection: copies the channels that a mask chooses out of a
// block of N channels into a packed block that holds only those K channels,
// in ascending channel order, converting each sample by ConvertSample.
//
// Mask rules shared with insertion (ChannelMaskInsert.h) and the masked mix:
// bit c of the mask selects channel c; with N channels only bits 0 to N - 1
// count (all 32 for N = 32); at most 32 channels can be masked, and blocks of
// more channels are left alone. Planar blocks hold their planes one after
// another, `count` samples each. The caller provides blocks of the right
// sizes that do not overlap; nothing is checked or allocated.
//
// Dispatcher arguments: destination, its bits and float flag, source, count
// (frames), N, mask, source bits and float flag. The result is false only for
// an unsupported destination type; an unsupported source type writes nothing.

#include "dsp/SampleRules.h"

#include <cstdint>

namespace dsp
{
// The mask limited to the channels that exist. Only meaningful for
// 1 <= n <= 32.
constexpr std::uint32_t EffectiveChannelMask(std::uint32_t n, std::uint32_t mask)
{
    return n >= 32 ? mask : mask & ((std::uint32_t{1} << n) - 1u);
}

// Interleaved N channels into interleaved K channels.
template <SampleTag D, SampleTag S>
void SelectChannelsKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask);

// Interleaved N channels into K planes.
template <SampleTag D, SampleTag S>
void SelectChannelsToPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,
                                  std::uint32_t mask);

// N planes into interleaved K channels.
template <SampleTag D, SampleTag S>
void SelectChannelsFromPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,
                                    std::uint32_t mask);

// N planes into K planes, source type chosen at run time. False (nothing
// written) for an unsupported source type once there is something to select.
template <SampleTag D>
bool SelectChannelsPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask,
                                std::int32_t srcBits, bool srcFloat);

bool SelectChannels(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                    std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
bool SelectChannelsToPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                            std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
bool SelectChannelsFromPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                              std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
bool SelectChannelsPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                          std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
} // namespace dsp
