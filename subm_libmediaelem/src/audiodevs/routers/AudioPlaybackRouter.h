#pragma once
// The playback router of a routing driver: its routes are virtual playback
// devices, and once per period it mixes what their started devices deliver
// into the driver's frame (Mix).

#include "audiodevs/routers/AudioRouter.h"

namespace media
{
class AudioPlaybackRoutingDevice;

class AudioPlaybackRouter : public AudioRouter<AudioPlaybackRoutingDevice>
{
public:
    AudioPlaybackRouter(const std::wstring& driverName, uint32_t numChannels, uint32_t sampleRate,
                        uint32_t periodSizeSamples, const AudioRoutesSettings& settings)
        : AudioRouter(AudioDeviceType::Playback, driverName, numChannels, sampleRate, periodSizeSamples, settings)
    {
    }
};
} // namespace media
