#pragma once
// A device that asks its owner's source for each period. When both a buffer
// and a data callback are set, only the buffer callback is asked. A source
// that delivers less than a period has run out: the device drains. The
// setters take no lock: set callbacks while the device is not started.

#include <cstdint>

#include "audiodevs/AudioDeviceCallbacks.h"
#include "audiodevs/IAudioDevice.h"

namespace media
{
class IAudioPlaybackDevice : public IAudioDevice
{
public:
    // The source in buffer form; an empty function clears it.
    virtual void SetBufferCallback(AudioPlaybackBufferCallback callback) = 0;
    // The source in byte form.
    virtual void SetDataCallback(AudioPlaybackDataCallback callback) = 0;
    // Devices without draining accept and ignore it.
    virtual void SetDrainedCallback(AudioDrainedCallback callback) = 0;
    // Devices that report nothing accept and ignore it.
    virtual void SetStateCallback(AudioDeviceStateCallback callback) = 0;
    // Frames played since the last Start; each device says how it counts.
    virtual uint64_t GetSamplePosition() const = 0;
};
} // namespace media
