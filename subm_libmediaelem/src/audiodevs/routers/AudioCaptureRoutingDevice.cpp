/*
 * Passes one period from the capture router to the client callback, wrapping the router's scratch
 * memory without a copy, so the samples must be used before the callback returns.
 */
#include "audiodevs/routers/AudioCaptureRoutingDevice.h"

namespace media
{
AudioCaptureRoutingDevice::AudioCaptureRoutingDevice(IAudioSystemInternal* system) : AudioRoutingDevice(system) {}

AudioCaptureRoutingDevice::~AudioCaptureRoutingDevice()
{
    CloseRoute();
}

bool AudioCaptureRoutingDevice::PushSamples(float* buffer, uint32_t frames)
{
    if (!IsStarted() || buffer == nullptr || frames == 0)
        return false;
    const uint64_t bytes = uint64_t{frames} * Settings().Format.GetNumChans() * sizeof(float);
    if (m_bufferCallback)
    {
        if (WrapClientBuffer(buffer, frames, bytes) != nullptr)
            m_bufferCallback(ClientBuffer());
    }
    else if (m_dataCallback)
        m_dataCallback(reinterpret_cast<uint8_t*>(buffer), bytes);
    // Follows the callback, so the client buffer carries the position of the period's first frame.
    Advance(frames);
    return true;
}
} // namespace media
