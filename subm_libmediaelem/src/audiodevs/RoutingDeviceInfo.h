#pragma once
// The record of one route: a named virtual device of `NumChannels` channels
// whose channel map ties its channels to channels of the routing driver's
// frame. The links are applied in the order given; several links may meet
// the same channel on either side, and their contributions add up.

#include <cstdint>
#include <string>
#include <vector>

#include "audiodevs/RouteChannelLink.h"

namespace media
{
struct RoutingDeviceInfo
{
    std::wstring Name;
    std::vector<RouteChannelLink> ChannelMap;
    uint32_t NumChannels = 0;

    bool operator==(const RoutingDeviceInfo&) const = default;
};
} // namespace media
