#pragma once
// Moving samples between a route's frames and the routing driver's frames
// through the route's channel map. Both sides are interleaved 32-bit float
// frames: the route's of `route.NumChannels` channels, the driver's of
// `driverChannels` channels.
//
// A map is used only when every link fits: its route channel below the
// route's channel count and its driver channel below the driver's. A map
// that does not fit moves nothing at all (no partial routing), so a route
// configured against the wrong driver stays silent instead of writing
// outside its frames.
//
// Per frame, each link in map order adds its source sample times its gain to
// its destination sample, in single precision; links that meet on one
// channel add up.

#include <cstdint>

#include "audiodevs/RoutingDeviceInfo.h"

namespace media
{
// True when every link of the map fits the route and the driver.
bool RouteChannelMapFits(const RoutingDeviceInfo& route, uint32_t driverChannels);

// Playback direction: driver[DriverChannel] += route[RouteChannel] x Gain
// over `frames` frames. False, with the driver frames unchanged, when the map
// does not fit.
bool MixRouteIntoDriverFrames(float* driverFrames, uint32_t driverChannels, const float* routeFrames,
                              const RoutingDeviceInfo& route, uint64_t frames);

// Capture direction: route[RouteChannel] += driver[DriverChannel] x Gain
// over `frames` frames. False, with the route frames unchanged, when the map
// does not fit.
bool MixDriverIntoRouteFrames(float* routeFrames, const RoutingDeviceInfo& route, const float* driverFrames,
                              uint32_t driverChannels, uint64_t frames);
} // namespace media
