#pragma once
// An inclusive range of device channel numbers, counted from 0. Devices with
// many channels take a list of ranges that names the device channels
// carrying the stream's channels, in order; an empty list means channels 0
// upwards, one per stream channel.

#include <cstdint>

namespace media
{
struct AudioChannelRange
{
    uint32_t First = 0;
    uint32_t Last = 0;

    bool operator==(const AudioChannelRange&) const = default;
};
} // namespace media
