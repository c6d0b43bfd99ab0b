#include "audiodevs/routers/RouteChannelMap.h"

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

bool MixRouteIntoDriverFrames(float* driverFrames, uint32_t driverChannels, const float* routeFrames,
                              const RoutingDeviceInfo& route, uint64_t frames)
{
    if (!RouteChannelMapFits(route, driverChannels))
        return false;
    const size_t routeStride = route.NumChannels;
    const size_t driverStride = driverChannels;
    for (uint64_t f = 0; f < frames; ++f)
    {
        for (const RouteChannelLink& link : route.ChannelMap)
            driverFrames[link.DriverChannel] += routeFrames[link.RouteChannel] * link.Gain;
        driverFrames += driverStride;
        routeFrames += routeStride;
    }
    return true;
}

bool MixDriverIntoRouteFrames(float* routeFrames, const RoutingDeviceInfo& route, const float* driverFrames,
                              uint32_t driverChannels, uint64_t frames)
{
    if (!RouteChannelMapFits(route, driverChannels))
        return false;
    const size_t routeStride = route.NumChannels;
    const size_t driverStride = driverChannels;
    for (uint64_t f = 0; f < frames; ++f)
    {
        for (const RouteChannelLink& link : route.ChannelMap)
            routeFrames[link.RouteChannel] += driverFrames[link.DriverChannel] * link.Gain;
        driverFrames += driverStride;
        routeFrames += routeStride;
    }
    return true;
}
} // namespace media
