#pragma once
// The capture router of a routing driver: its routes are virtual capture
// devices, and once per period it hands each started device its channels of
// the driver's frame (Distribute).

#include "audiodevs/routers/AudioRouter.h"

namespace media
{
class AudioCaptureRoutingDevice;

class AudioCaptureRouter : public AudioRouter<AudioCaptureRoutingDevice>
{
public:
    AudioCaptureRouter(const std::wstring& driverName, uint32_t numChannels, uint32_t sampleRate,
                       uint32_t periodSizeSamples, const AudioRoutesSettings& settings)
        : AudioRouter(AudioDeviceType::Capture, driverName, numChannels, sampleRate, periodSizeSamples, settings)
    {
    }
};
} // namespace media
