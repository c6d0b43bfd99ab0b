#pragma once
// Tagged channel transport between a routing driver and its sound device.
// The N channels of the driver's frame travel over a device of N / 4
// channels at four times the sample rate, as signed 32-bit samples whose top
// 24 bits carry the sample and whose low byte carries a tag: twice the
// channel index. The receiver puts every sample where its tag says, so the
// channels keep their places whatever the device does to the sample order.

#include <cstdint>

namespace media
{
// True when N channels can travel tagged: a power of two of at least 4
// (fewer than 4 leave the device without a channel, and the tag arithmetic
// names channels only for powers of two).
bool IsTaggedChannelCount(uint32_t numChannels);

// Encodes `count` samples of interleaved frames of `numChannels` channels:
// each sample scaled by 2^31, truncated toward zero and held within
// +-2147483647, keeps its top 24 bits; the low byte is the tag, 0 for the
// first sample and advancing by 2 modulo 2N after every sample. A NaN sample
// is sent as 0. `numChannels` must pass IsTaggedChannelCount.
void EncodeTaggedChannels(int32_t* device, const float* frames, uint64_t count, uint32_t numChannels);

// Decodes `frameCount` frames of `numChannels` device samples: a sample
// tagged 2c writes channel c of its frame with its top 24 bits scaled back
// by 2^-23 (a hair above it, as the peer expects). A channel whose tag does
// not occur in a frame keeps its value. `numChannels` must pass
// IsTaggedChannelCount.
void DecodeTaggedChannels(float* frames, const int32_t* device, uint64_t frameCount, uint32_t numChannels);
} // namespace media
