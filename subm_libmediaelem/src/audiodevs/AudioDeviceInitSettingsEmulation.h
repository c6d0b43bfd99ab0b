#pragma once
// Init settings of the emulated devices: the base settings plus the tone
// that the emulated capture device plays.

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/SinGenInfo.h"

namespace media
{
class AudioDeviceInitSettingsEmulation : public AudioDeviceInitSettings
{
public:
    AudioDeviceInitSettingsEmulation* AsEmulation() override { return this; }
    const AudioDeviceInitSettingsEmulation* AsEmulation() const override { return this; }

    // Qualified: the member has its type's name.
    media::SinGenInfo SinGenInfo;
};
} // namespace media
