#pragma once
// What the audio system is configured with (SetSettings) and what its
// devices read back (GetSettings).

#include <vector>

#include "audiodevs/AudioRoutingDriverSettings.h"
#include "audiodevs/SinGenInfo.h"

namespace media
{
struct AudioSystemSettings
{
    // One routing driver per element.
    std::vector<AudioRoutingDriverSettings> RoutingDrivers;
    // The tone of emulated capture devices whose init settings name none.
    SinGenInfo SinGen;
};
} // namespace media
