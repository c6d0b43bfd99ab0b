#pragma once
// The capture device of driver type Router: opens a capture route of a
// routing driver by its name and hands its client one period of the route's
// channels (interleaved 32-bit float) whenever the driver's period thread
// distributes a period. It reports no state changes.

#include <cstdint>

#include "audiodevs/routers/AudioRoutingDevice.h"

namespace media
{
class AudioCaptureRoutingDevice final : public AudioRoutingDevice<AudioCaptureRouter, AudioCaptureRoutingDevice>
{
public:
    explicit AudioCaptureRoutingDevice(IAudioSystemInternal* system);
    ~AudioCaptureRoutingDevice() override;

    void SetBufferCallback(AudioCaptureBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioCaptureDataCallback callback) override { m_dataCallback = std::move(callback); }

    // From the router, on the driver's period thread: one period of the
    // route's interleaved channels. False when not started or given nothing;
    // otherwise the client gets it (buffer callback first) and the position
    // moves on.
    bool PushSamples(float* buffer, uint32_t frames);

private:
    AudioCaptureDataCallback m_dataCallback;
    AudioCaptureBufferCallback m_bufferCallback;
};
} // namespace media
