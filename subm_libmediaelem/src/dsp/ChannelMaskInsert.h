#pragma once
// Channel-mask insertion, the mirror of selection (ChannelMaskSelect.h): a
// packed block of the K channels that a mask chooses is written into those
// channels of a block of N channels, converting each sample by
// ConvertSample. Packed channel j goes to the j-th selected channel; the
// other channels are neither read nor written, so they keep whatever they
// held (a caller that wants silence there zeroes them itself).
//
// Mask rules, arguments, dispatch and result are those of selection; here
// the source is the packed side and the destination has the N channels.

#include "dsp/ChannelMaskSelect.h"
#include "dsp/SampleRules.h"

#include <cstdint>

namespace dsp
{
// Interleaved K channels into interleaved N channels.
template <SampleTag D, SampleTag S>
void InsertChannelsKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask);

// Interleaved K channels into N planes.
template <SampleTag D, SampleTag S>
void InsertChannelsToPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,
                                  std::uint32_t mask);

// K planes into interleaved N channels.
template <SampleTag D, SampleTag S>
void InsertChannelsFromPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,
                                    std::uint32_t mask);

// K planes into N planes, source type chosen at run time. False (nothing
// written) for an unsupported source type once there is something to insert.
template <SampleTag D>
bool InsertChannelsPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask,
                                std::int32_t srcBits, bool srcFloat);

bool InsertChannels(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                    std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
bool InsertChannelsToPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                            std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
bool InsertChannelsFromPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                              std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
bool InsertChannelsPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                          std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat);
} // namespace dsp
