#include "audiodevs/routers/RouteChannelMap.h"

#include <vector>

#include <cstddef>

namespace media
{
bool RouteChannelMapFits(const RoutingDeviceInfo& route, uint32_t driverChannels)
{
    for (const RouteChannelLink& link : route.ChannelMap)
    {
        if (link.RouteChannel >= route.NumChannels || link.DriverChannel >= driverChannels)
            return false;
    }
    return true;
}

namespace
{
// Adds `src` frames into `dst` frames through the route's links, link by
// link in map order; `ToDriver` tells which side of a link is written.
template <bool ToDriver>
void AddThroughLinks(float* dst, size_t dstStride, const float* src, size_t srcStride,
                     const std::vector<RouteChannelLink>& links, uint64_t frames)
{
    for (uint64_t f = 0; f < frames; ++f)
    {
        for (const RouteChannelLink& link : links)
        {
            const uint32_t to = ToDriver ? link.DriverChannel : link.RouteChannel;
            const uint32_t from = ToDriver ? link.RouteChannel : link.DriverChannel;
            dst[to] += src[from] * link.Gain;
        }
        dst += dstStride;
        src += srcStride;
    }
}
} // namespace

bool MixRouteIntoDriverFrames(float* driverFrames, uint32_t driverChannels, const float* routeFrames,
                              const RoutingDeviceInfo& route, uint64_t frames)
{
    if (!RouteChannelMapFits(route, driverChannels))
        return false;
    AddThroughLinks<true>(driverFrames, driverChannels, routeFrames, route.NumChannels, route.ChannelMap, frames);
    return true;
}

bool MixDriverIntoRouteFrames(float* routeFrames, const RoutingDeviceInfo& route, const float* driverFrames,
                              uint32_t driverChannels, uint64_t frames)
{
    if (!RouteChannelMapFits(route, driverChannels))
        return false;
    AddThroughLinks<false>(routeFrames, route.NumChannels, driverFrames, driverChannels, route.ChannelMap, frames);
    return true;
}
} // namespace media
