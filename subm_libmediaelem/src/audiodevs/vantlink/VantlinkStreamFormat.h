#pragma once
// The stream of one Vantlink capture or playback device: its format and the
// device channels that carry it.

#include "audiodevs/AudioChannelRange.h"

#include <cstdint>
#include <vector>

namespace media
{
struct VantlinkStreamFormat
{
    std::uint32_t SampleFreq = 0;
    std::uint32_t CodecType = 0;
    std::uint32_t NumChans = 0;
    // Bit i: device channel i carries a stream channel; the stream channels
    // take the set bits in increasing order.
    std::uint32_t ChannelMask = 0;

    // Picks NumChans of the `deviceChannels` channels: the lowest ones
    // without ranges, else those the ranges name (a channel named twice
    // counts once). False when the ranges do not name exactly NumChans
    // channels of the device, or NumChans does not fit.
    bool BuildChannelMask(std::uint32_t deviceChannels, const std::vector<AudioChannelRange>& ranges);
};
} // namespace media
