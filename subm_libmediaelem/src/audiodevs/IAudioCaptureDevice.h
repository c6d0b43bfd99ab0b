#pragma once
// A device that delivers captured audio to its owner, one period per
// callback. When both a buffer and a data callback are set, only the buffer
// callback is called. The setters take no lock: set callbacks while the
// device is not started.

#include <cstdint>

#include "audiodevs/AudioDeviceCallbacks.h"
#include "audiodevs/IAudioDevice.h"

namespace media
{
class IAudioCaptureDevice : public IAudioDevice
{
public:
    // An empty function clears the callback.
    virtual void SetBufferCallback(AudioCaptureBufferCallback callback) = 0;
    virtual void SetDataCallback(AudioCaptureDataCallback callback) = 0;
    // Devices that report nothing accept and ignore it.
    virtual void SetStateCallback(AudioDeviceStateCallback callback) = 0;
    // Frames delivered to the callbacks since the last Start.
    virtual uint64_t GetSamplePosition() const = 0;
};
} // namespace media
