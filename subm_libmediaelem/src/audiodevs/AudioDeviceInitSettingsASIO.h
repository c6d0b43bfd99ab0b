#pragma once
// Init settings of the devices of an ASIO driver: the base settings plus the
// device channels that carry the stream's channels.

#include <vector>

#include "audiodevs/AudioChannelRange.h"
#include "audiodevs/AudioDeviceInitSettings.h"

namespace media
{
class AudioDeviceInitSettingsASIO : public AudioDeviceInitSettings
{
public:
    AudioDeviceInitSettingsASIO* AsASIO() override { return this; }
    const AudioDeviceInitSettingsASIO* AsASIO() const override { return this; }

    // Empty: channels 0 upwards, one per stream channel.
    std::vector<AudioChannelRange> Channels;
};
} // namespace media
