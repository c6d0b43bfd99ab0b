#pragma once
// Init settings of the devices of an audio-interface unit: the base settings
// plus the local ports of the unit's link and the device channels that carry
// the stream's channels.

#include <cstdint>
#include <vector>

#include "audiodevs/AudioChannelRange.h"
#include "audiodevs/AudioDeviceInitSettings.h"

namespace media
{
class AudioDeviceInitSettingsVantlink : public AudioDeviceInitSettings
{
public:
    AudioDeviceInitSettingsVantlink* AsVantlink() override { return this; }
    const AudioDeviceInitSettingsVantlink* AsVantlink() const override { return this; }

    // Local UDP port of the link's control connection; 0: the link picks one.
    uint16_t LocalJsonPort = 0;
    // Local base port of the link's audio streams; 0: the control port + 2.
    uint16_t LocalRtpPort = 0;
    // Empty: channels 0 upwards, one per stream channel.
    std::vector<AudioChannelRange> Channels;
};
} // namespace media
