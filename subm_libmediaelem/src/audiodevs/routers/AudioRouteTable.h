#pragma once
// The route table of a router: every route of one direction of a routing
// driver under its name, built once from the driver's settings.

#include <cstdint>
#include <map>
#include <string>

#include "audiodevs/AudioRoutesSettings.h"
#include "audiodevs/RoutingDeviceInfo.h"

namespace media
{
// Ordered by name; each record's `Name` equals its key.
using AudioRouteTable = std::map<std::wstring, RoutingDeviceInfo>;

// Builds the routes of a driver named `driverName` with `numChannels`
// channels, in this order (a later route replaces an earlier one of the same
// name; channel numbers in names count from 1, at least two digits):
//   - Bypass: "<driver>:bypass", channel i to channel i for every channel
//     (also for 0 channels: then without links);
//   - Stereo: "<driver>:stereo(01:02)", "<driver>:stereo(03:04)", ... for
//     every complete pair, route channels 0 and 1 to the pair;
//   - Mono: "<driver>:mono(01)", ... for every channel, route channel 0 to it;
//   - the custom routes as given.
// All built-in links have the gain 1.0.
AudioRouteTable BuildAudioRouteTable(const std::wstring& driverName, uint32_t numChannels,
                                     const AudioRoutesSettings& settings);
} // namespace media
