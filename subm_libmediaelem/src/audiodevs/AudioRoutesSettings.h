#pragma once
// The routes of one router as the routing driver's settings describe them:
// which families of built-in routes exist over the driver's channels, and the
// custom routes added after them.

#include <vector>

#include "audiodevs/RoutingDeviceInfo.h"

namespace media
{
struct AudioRoutesSettings
{
    // One route over all channels of the driver, channel i to channel i.
    bool Bypass = false;
    // One route per driver channel.
    bool Mono = false;
    // One two-channel route per complete pair of consecutive driver channels
    // (1 and 2, 3 and 4, ...).
    bool Stereo = false;
    // Taken unchanged, in this order, after the built-in routes; a custom
    // route named like an earlier route replaces it.
    std::vector<RoutingDeviceInfo> CustomRoutes;
};
} // namespace media
