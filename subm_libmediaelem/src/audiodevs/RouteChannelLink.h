#pragma once
// One entry of a route's channel map: which channel of the route's own frame
// meets which channel of the routing driver's frame, and the factor applied
// when the sample is added on the way. Channels count from 0.

#include <cstdint>

namespace media
{
struct RouteChannelLink
{
    uint32_t RouteChannel = 0;
    uint32_t DriverChannel = 0;
    // The built-in routes all use 1.0; custom routes may scale or invert.
    float Gain = 1.0f;

    bool operator==(const RouteChannelLink&) const = default;
};
} // namespace media
